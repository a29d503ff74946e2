#pragma once

#include <map>
#include <string_view>

namespace lunaveil {

/// How many display objects, listeners, timers and textures are alive on this thread, by kind. Whatever leaks
/// shows as a difference between two visits to the same place.
std::map<std::string_view, size_t> liveCounts();

} // namespace lunaveil
