/*
 * Checks that a parsed value survives being written out and parsed again.
 */
#include "Fuzz.h"

#include "platform/base/Json.h"

void lunaveil::fuzz(ByteView input)
{
    const Value value = json::parse(input);
    if (json::parse(json::stringify(value)) != value)
        throw std::logic_error("The value changed on its way through JSON");
}
