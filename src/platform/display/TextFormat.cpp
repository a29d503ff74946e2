/*
 * Turns alignment names into enum values by exact comparison, case included, so "Left" gives the
 * centre.
 */
#include "platform/display/TextFormat.h"

namespace lunaveil {

HAlign parseHAlign(std::string_view name)
{
    return name == "left" ? HAlign::left : name == "right" ? HAlign::right : HAlign::center;
}

VAlign parseVAlign(std::string_view name)
{
    return name == "top" ? VAlign::top : name == "bottom" ? VAlign::bottom : VAlign::center;
}

} // namespace lunaveil
