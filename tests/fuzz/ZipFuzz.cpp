/*
 * Unpacks a zip and throws if its entries together exceed 1 << 20, or 1,048,576, bytes.
 */
#include "Fuzz.h"

#include "platform/base/Compression.h"

void lunaveil::fuzz(ByteView input)
{
    constexpr size_t LIMIT = 1 << 20;
    size_t total = 0;
    for (const auto& [name, content] : zip::unpack(input, LIMIT))
        total += content.size();
    if (total > LIMIT)
        throw std::logic_error("The limit on the size was passed");
}
