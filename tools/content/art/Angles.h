#pragma once

#include <numbers>

namespace lunaveil::content {

/// Sources give angles in degrees; times this they are radians.
inline constexpr double DEGREE = std::numbers::pi / 180;

} // namespace lunaveil::content
