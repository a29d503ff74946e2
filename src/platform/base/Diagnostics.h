#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lunaveil {

/// The console: standard error, unless a sink takes the lines instead.
namespace console {

void print(std::string_view line);
/// An empty sink restores standard error.
void setSink(std::function<void(std::string_view)> sink);
/// Says that a field of what came from outside, such as "init reply", is missing or can't be used. Returns false,
/// for a check to pass on.
bool unusable(std::string_view source, std::string_view field);

} // namespace console

/// Defects that the game survives but a player would notice: a missing texture, clip, sound, layout entry
/// or text, a clipped text, an uncaught error. The driver shows them, and a journey fails on any.
namespace problems {

/// Prints and keeps each distinct description once.
void report(std::string description);
const std::vector<std::string>& all();
void clear();

} // namespace problems

} // namespace lunaveil
