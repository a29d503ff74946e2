/*
 * Drives the whole game on a virtual clock and collects the times of its frames, with one frame of
 * the reference scene for every three of the game's. measureFrame fills the series, and report
 * prints and empties it, so a report covers the frames since the last one. The two pollers made in
 * the constructor time those that run between them, which lets one figure leave that share out.
 */
#include "GameFrames.h"

#include "Bench.h"
#include "core/events/ScreenEvent.h"
#include "driver/game/RegularPlayer.h"
#include "multi/controller/Context.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/controller/interfaces/IStartScreen.h"

#include <fmt/format.h>

namespace lunaveil::bench {

namespace {

constexpr Seconds PATIENCE = 30s;
constexpr Seconds LOOK_INTERVAL = 50ms;
/// The reference scene's frames are all alike, so a sample of them tells the load.
constexpr size_t FRAMES_A_REFERENCE = 3;

} // namespace

GameFrames::GameFrames()
{
    // Pollers run in the order of their making, so these two bracket all of the game's.
    _loop.addPoller(_stopwatch, [this] {
        _pollStart = std::chrono::steady_clock::now();
        return Activity::idle;
    });
    _game = std::make_unique<DrivenGame>(GameOptions{.dataFolder = _folder.path(), .size = ReferenceScene::SCREEN});
    RegularPlayer(driver()).arrive();
    _loop.addPoller(_stopwatch, [this] {
        _polling += std::chrono::steady_clock::now() - _pollStart;
        return Activity::idle;
    });
}

void GameFrames::waitForScreen(std::string_view name)
{
    Scope scope;
    bool ready = false;
    // Registered before the loop advances, so that an event sent meanwhile isn't missed. Each
    // event sets the flag anew, and another screen's clears it. The listener refers to locals, so
    // its scope has to end with this method.
    Context::dispatcher().on<ScreenEvent>(scope, ScreenEvent::SCREEN_READY,
                                          [&](ScreenEvent& event) { ready = event.screenName == name; });
    if (!_loop.advanceUntil([&] { return ready; }, PATIENCE, LOOK_INTERVAL))
        throw std::runtime_error(fmt::format("{} did not show", name));
    // Sends the screen's pictures to the graphics card, which is part of loading it.
    _game->window().paint();
}

void GameFrames::enterLobby()
{
    // Posted, so that the move begins inside waitForScreen, once its listener is in place.
    Context::scope().post([] { Context::app().startScreen()->moveToLobby(); });
    waitForScreen(IGameApp::LOBBY_SCREEN);
}

void GameFrames::measureFrame(const Callback& input)
{
    Window& window = _game->window();
    // Holds for frames 1, 4, 7 and so on, so a series with a measured frame has a reference time
    // too.
    if (_series.whole.size() % FRAMES_A_REFERENCE == 0)
        _series.reference.push_back(_reference.frameMilliseconds());
    // The closing poller adds up all the polls of a frame, so the sum has to start from zero each
    // time.
    _polling = {};
    const double work = millisecondsOf([&] {
        if (input)
            input();
        _loop.advance(Seconds(1.0 / window.clock().frameRate()));
    });
    _series.work.push_back(work);
    _series.workOffNetwork.push_back(work - _polling.count());
    _series.whole.push_back(work + millisecondsOf([&] { window.paint(); }));
    _series.drawCalls = std::max(_series.drawCalls, window.stats().drawCalls);
}

void GameFrames::report(std::string_view name)
{
    // Needs at least one measured frame, as percentile throws on an empty series.
    const Series series = std::exchange(_series, {});
    const auto figure = [&](std::string_view what, double value, std::string_view unit) {
        bench::report(fmt::format("frames.{}_{}", name, what), value, unit);
    };
    figure("ms", percentile(series.whole, 0.5), "ms");
    figure("ratio", percentile(series.whole, 0.5) / percentile(series.reference, 0.5), "x");
    figure("p99_ms", percentile(series.whole, 0.99), "ms");
    figure("reference_p99_ms", percentile(series.reference, 0.99), "ms");
    figure("p99_ratio", percentile(series.whole, 0.99) / percentile(series.reference, 0.99), "x");
    figure("work_p99_ms", percentile(series.work, 0.99), "ms");
    figure("work_most_ms", std::ranges::max(series.work), "ms");
    figure("work_off_network_p99_ms", percentile(series.workOffNetwork, 0.99), "ms");
    figure("draw_calls", series.drawCalls, "calls");
}

} // namespace lunaveil::bench
