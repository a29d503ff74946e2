/*
 * Translates pile names between text and their parsed form; an unknown pile becomes an empty text,
 * which parses as unknown again.
 */
#include "multi/model/vos/PileName.h"

#include <charconv>

namespace lunaveil {

namespace {

constexpr std::string_view SLOT_PREFIX = "slot-";

} // namespace

PileName PileName::parse(std::string_view text)
{
    if (text == "deck")
        return deck();
    if (text == "main")
        return main();
    if (!text.starts_with(SLOT_PREFIX))
        return {};
    uint32_t index = 0;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data() + SLOT_PREFIX.size(), end, index);
    // The number must fill the whole rest: "slot-12" gives slot 12, while "slot-", "slot-1x" and a
    // number too big for 32 bits give an unknown pile.
    return read.ec == std::errc() && read.ptr == end ? slot(index) : PileName{};
}

std::string PileName::text() const
{
    switch (kind) {
    case Kind::deck:
        return "deck";
    case Kind::main:
        return "main";
    case Kind::slot:
        return std::string(SLOT_PREFIX) + std::to_string(index);
    default:
        return {};
    }
}

} // namespace lunaveil
