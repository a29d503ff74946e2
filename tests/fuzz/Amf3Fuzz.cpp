/*
 * Checks that an encoded value gives the same bytes after another decoding and encoding.
 */
#include "Fuzz.h"

#include "platform/base/Amf3.h"

void lunaveil::fuzz(ByteView input)
{
    const Bytes once = amf3::encode(amf3::decode(input));
    if (amf3::encode(amf3::decode(once)) != once)
        throw std::logic_error("The value changed on its way through AMF 3");
}
