#pragma once

#include <functional>

namespace lunaveil {

/// Maps the share of a tween's time that has passed to the share of its way; 0 gives 0 and 1 gives 1.
using Ease = std::function<double(double)>;

namespace ease {

double linear(double t);
double quadIn(double t);
/// What a tween uses unless told otherwise.
double quadOut(double t);
double quadInOut(double t);
double cubicIn(double t);
double cubicOut(double t);
double cubicInOut(double t);
/// Draws back by about a tenth of the way before it sets off.
double backIn(double t);
/// Overshoots by about a tenth of the way before it settles.
double backOut(double t);

/// `backIn` with another overshoot than its 1.70158.
Ease backInBy(double overshoot);
Ease backOutBy(double overshoot);

} // namespace ease

} // namespace lunaveil
