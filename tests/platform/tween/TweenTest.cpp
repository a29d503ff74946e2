/*
 * Moves a quad with tweens and timelines on a virtual clock and checks where it stands after exact
 * spans of time. The loop drives the animations, so values change as it is advanced, except where
 * a from, seek or similar call applies them at once. Each tween belongs to a scope and a target,
 * and several tests end one or the other midway to see that callbacks stay silent and nothing
 * stays behind.
 */
#include "platform/base/Loop.h"
#include "platform/display/FrameClock.h"
#include "platform/display/Quad.h"
#include "platform/tween/TweenTimeline.h"

#include <gtest/gtest.h>

namespace lunaveil {
namespace {

class TweenTest : public testing::Test {
protected:
    Loop loop{Loop::Clock::virtual_, 1};
    FrameClock clock{100};
    Scope scope;
    Ref<Quad> box = make<Quad>(10, 10);
    int calls = 0;
    Callback count = [this] { ++calls; };
};

TEST_F(TweenTest, EasesFromWhereTheTargetStandsAfterItsDelay)
{
    Tween::to(scope, box, 1s).x(110).yBy(40).delay(0.5s).then(count);
    loop.advance(0.4s);
    // Moved during the delay, so the tween must start from (10, 5) and not from where the box
    // stood when it was made.
    box->setPosition(10, 5);

    loop.advance(0.6s);
    // Half a second after the delay the default easing has covered 0.75 of the way: 10 + 0.75 *
    // 100 = 85 and 5 + 0.75 * 40 = 35.
    EXPECT_NEAR(box->x(), 85, 0.01);
    EXPECT_NEAR(box->y(), 35, 0.01);
    EXPECT_EQ(calls, 0);

    loop.advance(0.5s);
    EXPECT_EQ(box->position(), (Point{110, 45}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(clock.listenerCount(), 0u);
    EXPECT_EQ(Animation::count(), 0u);
}

TEST_F(TweenTest, EasingsHaveTheirShapes)
{
    // The back easings first swing below the start, hence the negative values: for 1.8 it is
    // 0.0625 * (2.8 * 0.25 - 1.8) = -0.06875.
    const std::pair<Ease, double> atAQuarter[] = {
        {ease::linear, 0.25},       {ease::quadIn, 0.0625},
        {ease::quadOut, 0.4375},    {ease::quadInOut, 0.125},
        {ease::cubicIn, 0.015625},  {ease::cubicOut, 0.578125},
        {ease::cubicInOut, 0.0625}, {ease::backIn, -0.06414},
        {ease::backOut, 0.81741},   {ease::backInBy(1.8), -0.06875},
    };
    for (const auto& [easing, expected] : atAQuarter) {
        EXPECT_NEAR(easing(0.25), expected, 1e-4);
        EXPECT_NEAR(easing(1), 1, 1e-9);
    }
}

TEST_F(TweenTest, FromShowsItsValuesAtOnceAndCanBePlayedBack)
{
    box->setY(100);
    Tween slide = Tween::from(scope, box, 1s).y(500).linear().onReverseComplete(count);
    EXPECT_EQ(box->y(), 500);
    loop.advance(0.25s);
    slide.pause();
    loop.advance(5s);
    // A quarter of the way from 500 to 100 is 400, and the 5 s spent paused add nothing.
    EXPECT_NEAR(box->y(), 400, 0.01);

    // Seeking to the end must not count as completing, and reverse sets the paused tween going
    // again.
    slide.then([] { FAIL(); }).seek(1s).reverse();
    EXPECT_EQ(box->y(), 100);
    loop.advance(1s);
    EXPECT_EQ(box->y(), 500);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(slide.isPlaying());
}

TEST_F(TweenTest, YoyoRunsEverySecondLegBackwards)
{
    Tween::to(scope, box, 1s).x(100).linear().repeat(3, 0.5s).yoyo().then(count);
    // Four legs of 1 s and three pauses of 0.5 s make 5.5 s, or eleven steps. Values that come
    // twice in a row are the pauses.
    for (const float expected : {50, 100, 100, 50, 0, 0, 50, 100, 100, 50, 0}) {
        EXPECT_EQ(calls, 0);
        loop.advance(0.5s);
        EXPECT_NEAR(box->x(), expected, 0.01);
    }
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, CurvePassesThroughItsPoints)
{
    const Point path[] = {{50, -40}, {100, 0}};
    Tween::to(scope, box, 1s).through(path).linear();
    // The box's own place is the start of the curve. At a quarter y is -30, where a straight line
    // to the first point would give -20.
    for (const Point expected : {Point{25, -30}, {50, -40}, {75, -30}, {100, 0}}) {
        loop.advance(0.25s);
        EXPECT_NEAR((box->position() - expected).length(), 0, 0.01);
    }
}

TEST_F(TweenTest, LaterTweenTakesOverOnlyWhatItMoves)
{
    Tween::to(scope, box, 2s).x(100).y(100).then(count);
    Tween::to(scope, box, 2s).alpha(0).then([] { FAIL(); });
    // Takes x and alpha from the two earlier tweens. The first still has y to move and completes;
    // the second has nothing left and must end without its callback.
    Tween::to(scope, box, 0.5s).x(-7).alpha(1).delay(0.5s);
    loop.advance(3s);
    EXPECT_EQ(box->position(), (Point{-7, 100}));
    EXPECT_EQ(box->alpha(), 1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, EndsWithScopeOrTargetAndLetsGoOfItsCaptures)
{
    const std::function<void()> endings[] = {
        [&] { scope.clear(); },
        [&] { Tween::killTweensOf(box); },
        [&] { box->dispose(); },
        [&] { box = nullptr; },
    };
    for (const auto& end : endings) {
        // Made anew for each pass, since some of the endings destroy the box.
        box = make<Quad>(10, 10);
        const auto captured = make<int>();
        Tween handle = Tween::to(scope, box, 1s).x(100).then([captured] { FAIL(); });
        loop.advance(0.5s);
        EXPECT_TRUE(Tween::isTweening(box));
        end();
        // Restarting through the handle of an ended tween must have no effect.
        handle.restart();
        loop.advance(2s);
        EXPECT_FALSE(handle);
        // A count of 1 shows that the callback and its capture are gone although the handle still
        // exists.
        EXPECT_EQ(captured.use_count(), 1);
    }
}

TEST_F(TweenTest, CallbacksMayDestroyAllThatOwnsThem)
{
    auto owner = std::make_unique<Scope>();
    Tween::to(*owner, box, 1s).x(1).then([] { FAIL(); }).onUpdate([&, text = std::string(64, 'x')] {
        owner = nullptr;
        box = nullptr;
        // Reads the captured text after the scope and the box are gone, so the running callback
        // must be kept alive until it returns. A result of 64 also shows that it ran once.
        calls += static_cast<int>(text.size());
    });
    loop.advance(2s);
    EXPECT_EQ(calls, 64);

    TweenTimeline steps(scope);
    steps.call([&] { scope.clear(); }).call([] { FAIL(); });
    loop.advance(1s);
    EXPECT_EQ(Animation::count(), 0u);
}

TEST_F(TweenTest, TimelinePlaysStepsInTurnAndRepeatsThemFromTheStart)
{
    TweenTimeline steps(scope);
    steps.to(box, 1s).x(100).linear();
    steps.to(box, 1s).xBy(-50).linear().delay(0.5s);
    steps.call(count).at(0.5s).to(box, 0.5s).y(8);
    steps.repeat(1, 0.5s).delay(0.5s);
    // One pass is 1 + 0.5 + 1 = 2.5 s, with the y move lying inside it. Two passes and the pause
    // of 0.5 s make 5.5 s; the delay before the start is not included.
    EXPECT_EQ(steps.totalDuration(), 5.5s);

    loop.advance(0.5s);
    // The 0 is the second pass setting x back to its start, so xBy(-50) again leads from 100 to 50
    // and does not add up.
    for (const float expected : {50, 100, 100, 75, 50, 0, 50, 100, 100, 75, 50}) {
        loop.advance(0.5s);
        EXPECT_NEAR(box->x(), expected, 0.01) << steps.time().count();
    }
    EXPECT_EQ(box->y(), 8);
    EXPECT_EQ(calls, 2);

    steps.seek(0.25s);
    // Seeking back also undoes the y move, which has not begun at 0.25 s.
    EXPECT_EQ(box->position(), (Point{25, 0}));
}

} // namespace
} // namespace lunaveil
