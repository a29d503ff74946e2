/*
 * Fixes the order in which the loop runs timers, posted calls, background results and event
 * listeners, and what happens when a scope or dispatcher goes away in the middle. Callbacks from
 * `note` write their name and virtual time to `trace`, so a single string shows both what ran and
 * when.
 */
#include "platform/base/Loop.h"
#include "platform/base/EventDispatcher.h"

#include <gtest/gtest.h>

#include <thread>

namespace lunaveil {
namespace {

struct LoopTest : testing::Test {
    Loop loop{Loop::Clock::virtual_, 1};
    Scope scope;
    std::string trace;

    Callback note(std::string text)
    {
        return [this, text] { trace += fmt::format("{}@{} ", text, loop.now() / 1ms); };
    }
};

TEST_F(LoopTest, TimersRunAtTheirMomentInTheOrderSet)
{
    // The timers for 30 ms run in the order they were set, and the tick at 40 ms still belongs to
    // an advance of 40 ms.
    scope.after(30ms, note("a"));
    scope.every(20ms, note("tick"));
    scope.after(30ms, note("b"));
    scope.after(10ms, [&] { scope.post(note("posted")); });
    scope.after(35ms, note("cancelled")).cancel();
    loop.advance(40ms);
    EXPECT_EQ(trace, "posted@10 tick@20 a@30 b@30 tick@40 ");
}

TEST_F(LoopTest, ACallbackMayDestroyItsOwnScope)
{
    auto owner = std::make_unique<Scope>();
    const auto guarded = owner->guard(note("guarded"));
    // The text is too long to be kept inside the string object, so a closure freed along with its
    // scope would show as a read of freed memory. "late" is due at the same moment and must no
    // longer run.
    owner->every(10ms, [&, text = std::string(100, 'x')] {
        owner.reset();
        trace += text.substr(0, 1);
    });
    owner->after(10ms, note("late"));
    loop.advance(1s);
    Callback{guarded}();
    EXPECT_EQ(trace, "x");
    EXPECT_EQ(loop.timerCount(), 0u);
}

TEST_F(LoopTest, BackgroundResultsArriveInOrderBeforeVirtualTimePasses)
{
    Scope dropped;
    // "quick" finishes first but waits its turn behind "slow". Both arrive at 0, as the virtual
    // clock stands still until they are in.
    loop.background(
        scope, [] { std::this_thread::sleep_for(20ms); }, note("slow"));
    loop.background(
        dropped, [] {}, note("dropped"));
    loop.background(
        scope, [] {}, note("quick"));
    dropped.clear();
    loop.advance(1s);
    EXPECT_EQ(trace, "slow@0 quick@0 ");
}

TEST_F(LoopTest, SettlingGivesUpOnAnAnswerThatNeverComes)
{
    // This poller says `waiting` for ever; both calls below must return all the same.
    loop.addPoller(scope, [] { return Activity::waiting; });
    scope.every(1s, note("tick"));
    loop.settle(1ms);
    loop.advance(2s);
    EXPECT_EQ(trace, "tick@1000 tick@2000 ");
}

TEST_F(LoopTest, AnExceptionReachesTheHandlerAndTheLoopGoesOn)
{
    loop.setErrorHandler([&](const std::string& message) { trace += message + ' '; });
    scope.post([] { throw std::runtime_error("broken"); });
    scope.post(note("next"));
    // Runs what has been posted without moving the clock.
    loop.advance(0s);
    EXPECT_EQ(trace, "broken next@0 ");
}

TEST_F(LoopTest, ListenersMayComeAndGoDuringADispatch)
{
    auto dispatcher = make<EventDispatcher>();
    Handle removed;
    // This listener drops the last outside reference to the dispatcher, yet the dispatch goes on:
    // "kept" still runs, "removed" is skipped, and "added" came too late for this round.
    dispatcher->on(scope, "ping", [&] {
        dispatcher->on(scope, "ping", note("added"));
        removed.cancel();
        dispatcher.reset();
    });
    removed = dispatcher->on(scope, "ping", note("removed"));
    dispatcher->on(scope, "ping", note("kept"));
    dispatcher->on(scope, "other", note("other"));
    dispatcher->dispatchEventWith("ping");
    EXPECT_EQ(trace, "kept@0 ");
    EXPECT_EQ(EventDispatcher::listenerCount(), 0u);
}

TEST_F(LoopTest, EventsBubbleUntilStopped)
{
    struct Node : EventDispatcher {
        Node* parent = nullptr;
        EventDispatcher* bubbleParent() const override { return parent; }
    } top, middle, leaf;
    leaf.parent = &middle;
    middle.parent = &top;
    top.on(scope, "ping", note("top"));
    middle.on(scope, "ping", [&](Event& event) {
        EXPECT_EQ(event.target(), &leaf);
        if (event.data())
            event.stopPropagation();
    });
    middle.on(scope, "ping", note("middle"));

    // Without the bubbling flag the event stays at the leaf, which has no listeners.
    leaf.dispatchEventWith("ping");
    leaf.dispatchEventWith("ping", true);
    // Stopping spares the parent but not the other listener on the same node, so "middle" appears
    // once more and "top" does not.
    leaf.dispatchEventWith("ping", true, "stop");
    EXPECT_EQ(trace, "middle@0 top@0 middle@0 ");
}

} // namespace
} // namespace lunaveil
