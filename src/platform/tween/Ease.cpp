/*
 * Computes easing curves as plain functions of the share of time that has passed. The in-forms are
 * polynomials, and the out-forms turn them round as 1 - in(1 - t).
 */
#include "platform/tween/Ease.h"

namespace lunaveil::ease {

namespace {

constexpr double USUAL_OVERSHOOT = 1.70158;

// Negative for t between 0 and overshoot / (overshoot + 1), about 0.63 for the usual value; t = 1
// gives 1.
double back(double t, double overshoot)
{
    return t * t * ((overshoot + 1) * t - overshoot);
}

// The halves meet at 0.5. With quadIn, t = 0.75 gives 1 - 0.25 / 2 = 0.875.
double inThenOut(double (*easeIn)(double), double t)
{
    return t < 0.5 ? easeIn(2 * t) / 2 : 1 - easeIn(2 - 2 * t) / 2;
}

} // namespace

double linear(double t)
{
    return t;
}

double quadIn(double t)
{
    return t * t;
}

double quadOut(double t)
{
    return 1 - quadIn(1 - t);
}

double quadInOut(double t)
{
    return inThenOut(quadIn, t);
}

double cubicIn(double t)
{
    return t * t * t;
}

double cubicOut(double t)
{
    return 1 - cubicIn(1 - t);
}

double cubicInOut(double t)
{
    return inThenOut(cubicIn, t);
}

double backIn(double t)
{
    return back(t, USUAL_OVERSHOOT);
}

double backOut(double t)
{
    return 1 - backIn(1 - t);
}

Ease backInBy(double overshoot)
{
    return [overshoot](double t) { return back(t, overshoot); };
}

Ease backOutBy(double overshoot)
{
    return [overshoot](double t) { return 1 - back(1 - t, overshoot); };
}

} // namespace lunaveil::ease
