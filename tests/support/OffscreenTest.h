/*
 * Gives drawing tests an offscreen window with a virtual clock, and matchers that forgive small
 * errors. Objects are put on the stage, then the window is captured and single pixels are
 * compared.
 */
#pragma once

#include "platform/base/Diagnostics.h"
#include "platform/base/Loop.h"
#include "platform/display/Window.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace lunaveil {

/// A stage of 200 by 100 units, a pixel each, on the virtual clock.
class OffscreenTest : public testing::Test {
protected:
    // The body runs after the members are built, so it also clears problems recorded while the
    // window was set up.
    OffscreenTest() { problems::clear(); }

    template <class T, class... Args>
    Ref<T> show(Point at, Args&&... args)
    {
        Ref<T> object = stage.addChild(make<T>(std::forward<Args>(args)...));
        object->setPosition(at);
        return object;
    }

    Color colorAt(int x, int y) { return window.capture().colorAt(x, y); }

    // The order of these members matters: the loop exists before the window and outlives it, and
    // the scope goes first of all.
    Loop loop{Loop::Clock::virtual_, 1};
    Window window{{.size = {200, 100}, .offscreen = true}};
    Stage& stage = window.stage();
    Scope scope;
};

/// Allows each channel the rounding of a renderer.
MATCHER_P(IsColor, expected, fmt::format("is about {:06X}", expected))
{
    *result_listener << fmt::format("which is {:06X}", arg);
    // Bits above the lowest 24 are ignored. 0x102030 passes for 0x132333, where each channel is 3
    // off, but not for 0x102034. The casts to int keep a negative difference from wrapping.
    return std::ranges::all_of(std::array{0, 8, 16}, [&](int shift) {
        return std::abs(static_cast<int>(arg >> shift & 0xFF) - static_cast<int>(expected >> shift & 0xFF)) <= 3;
    });
}

MATCHER_P4(IsRect, x, y, width, height, "")
{
    *result_listener << fmt::format("which is {} {} {} {}", arg.x, arg.y, arg.width, arg.height);
    // The four deviations are added up, so together they must stay below 0.01.
    return std::abs(arg.x - x) + std::abs(arg.y - y) + std::abs(arg.width - width) + std::abs(arg.height - height) <
           0.01;
}

} // namespace lunaveil
