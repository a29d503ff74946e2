/*
 * Inflates the input under a limit, then checks that deflating and inflating the result gives the
 * same bytes back.
 */
#include "Fuzz.h"

#include "platform/base/Compression.h"

void lunaveil::fuzz(ByteView input)
{
    constexpr size_t LIMIT = 1 << 20;
    const Bytes unpacked = zlib::inflate(input, LIMIT);
    if (unpacked.size() > LIMIT)
        throw std::logic_error("The limit on the size was passed");
    if (zlib::inflate(zlib::deflate(unpacked, 1)) != unpacked)
        throw std::logic_error("The bytes changed on their way through zlib");
}
