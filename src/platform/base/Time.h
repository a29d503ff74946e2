#pragma once

#include <chrono>

namespace lunaveil {

using namespace std::chrono_literals;

/// Spans of time in interfaces; every chrono duration converts to it.
using Seconds = std::chrono::duration<double>;
using Millis = std::chrono::milliseconds;
/// The loop's own resolution.
using Micros = std::chrono::microseconds;

} // namespace lunaveil
