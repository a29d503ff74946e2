/*
 * Checks a timer that serves many timeouts and intervals from one loop timer ticking every 33 ms.
 * Virtual time makes each run land on an exact millisecond, which the fixture records as
 * name@time.
 */
#include "core/utils/MultiTimer.h"

#include "platform/base/Loop.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

using testing::ElementsAre;

class MultiTimerTest : public testing::Test {
protected:
    Loop loop{Loop::Clock::virtual_, 1};
    // Optional, so that a callback can destroy the timer while it is ticking.
    std::optional<MultiTimer> timer{33ms};
    std::vector<std::string> runs;
    const std::function<void(const char*)> note = [this](const char* name) {
        runs.push_back(fmt::format("{}@{}", name, loop.now() / 1ms));
    };
};

TEST_F(MultiTimerTest, FiresOnTheFirstTickAtOrAfterTheDueTimeAndThenStops)
{
    loop.advance(10ms);
    EXPECT_EQ(timer->setTimeout(note, 100ms, "late"), 1u);
    timer->setTimeout(note, 0ms, "zero");
    // The delay is cut to 66 ms, due at 10 + 66 = 76, just on a tick. Kept whole, it would wait
    // until 109.
    timer->setTimeout(note, 66.9ms, "cut");
    timer->clearTimeout(timer->setTimeout(note, 50ms, "cleared"));
    timer->clearTimeout(99);
    EXPECT_EQ(loop.timerCount(), 1u);

    loop.advance(1s);
    EXPECT_THAT(runs, ElementsAre("zero@43", "cut@76", "late@142"));
    EXPECT_EQ(loop.timerCount(), 0u);
    // Numbers aren't reused: four were handed out before, one of them to the cleared entry.
    EXPECT_EQ(timer->setTimeout(note, 0ms, "next"), 5u);
}

TEST_F(MultiTimerTest, IntervalsKeepTheirScheduleButRunOnceATick)
{
    const uint32_t quick = timer->setInterval(note, 10ms, "quick");
    // Due at 20, 70, 120 and 170, whenever it really ran. Counting from the run at 99 would give
    // 149 and miss the tick at 132.
    const uint32_t slow = timer->setDelayedInterval(note, 20ms, 50ms, "slow");
    loop.advance(70ms);
    timer->clearInterval(quick);
    loop.advance(130ms);
    timer->clearInterval(slow);
    EXPECT_THAT(runs, ElementsAre("quick@33", "slow@33", "quick@66", "slow@99", "slow@132", "slow@198"));
    EXPECT_EQ(loop.timerCount(), 0u);
}

TEST_F(MultiTimerTest, APauseHoldsEveryEntryBackByItsLength)
{
    timer->setTimeout(note, 100ms, "set");
    timer->setInterval(note, 50ms, "every");
    loop.advance(60ms);
    timer->pause();
    // Repeated calls must not count twice: a second shift by 1000 ms would leave nothing to run
    // below.
    timer->pause();
    timer->setTimeout(note, 20ms, "meanwhile");
    loop.advance(1s);
    EXPECT_EQ(loop.timerCount(), 0u);
    timer->resume();
    timer->resume();
    loop.advance(100ms);
    // The pause lasted from 60 to 1060: what was due at 50 and 100 is due at 1050 and 1100, and the delay set
    // meanwhile runs from 1060. The ticks keep their period from the resumption.
    EXPECT_THAT(runs, ElementsAre("every@1066", "meanwhile@1099", "set@1132", "every@1132"));
}

TEST_F(MultiTimerTest, ACallbackMayClearAddAndDestroy)
{
    timer->setInterval(
        [this] {
            timer->clearInterval(1);
            // Entry 2 is due in this very tick and must still be skipped.
            timer->clearTimeout(2);
            timer->setTimeout(note, 0ms, "added");
            // Entries added during a tick wait for the next, at 66. There this one destroys the
            // timer after "added", and "orphan" never runs.
            timer->setTimeout([this] { timer.reset(); }, 0ms);
            timer->setTimeout(note, 0ms, "orphan");
        },
        10ms);
    timer->setTimeout(note, 10ms, "cleared");
    loop.advance(1s);
    EXPECT_THAT(runs, ElementsAre("added@66"));
}

} // namespace
} // namespace lunaveil
