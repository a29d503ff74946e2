#include "Readings.h"
#include "apps/DesktopGame.h"
#include "core/events/ScreenEvent.h"
#include "driver/game/DrivenGame.h"
#include "driver/game/LiveCounts.h"
#include "driver/game/RegularPlayer.h"
#include "multi/controller/Context.h"
#include "multi/controller/LoadController.h"
#include "multi/model/LobbyModel.h"
#include "platform/base/Diagnostics.h"
#include "platform/base/Loop.h"
#include "platform/display/render/Renderer.h"

#include <GLES2/gl2.h>
#include <fmt/format.h>

namespace lunaveil {
namespace {

/// The game as `lunaveil` runs it, with a player at hand.
struct Sitting : Driven {
    Sitting(Loop::Clock clock, const files::Path& folder)
        : loop(clock, 1), game({.dataFolder = folder, .size = {readings::WINDOW_WIDTH, readings::WINDOW_HEIGHT}})
    {
        // A window that nobody sees would put its drawing off.
        afterFrame([] { glFinish(); });
    }

    Value state() override { return DrivenGame::currentState(); }
    void setNetwork(bool) override {}

    void afterFrame(Callback callback)
    {
        game.window().clock().afterFrame(scope, [callback = std::move(callback)](Seconds) { callback(); });
    }

    void enterAsVeteran()
    {
        player.arrive();
        RegularPlayer::openAllSaloons();
        player.enterLobby();
    }

    Loop loop;
    DesktopGame game;
    Driver driver{game.window(), *this};
    RegularPlayer player{driver};
    Scope scope;
};

/// Times each change of screen as the player sees it, from the last frame of one screen to the first of the next,
/// and the longest that a frame stood still meanwhile.
class ScreenWatch {
public:
    explicit ScreenWatch(Sitting& sitting)
    {
        EventDispatcher& events = Context::dispatcher();
        events.on<ScreenEvent>(_scope, ScreenEvent::ON_HIDE, [this](ScreenEvent& event) {
            _change = {.name = event.screenName, .start = _lastFrame};
        });
        events.on<ScreenEvent>(_scope, ScreenEvent::SCREEN_READY, [this](ScreenEvent& event) {
            if (_change) {
                _change->name += ">" + event.screenName;
                _change->ready = true;
            }
        });
        sitting.afterFrame(_scope.guard([this] { onFrame(); }));
    }

private:
    struct Change {
        std::string name;
        double start = 0;
        double freeze = 0;
        bool ready = false;
    };

    void onFrame()
    {
        const double now = readings::milliseconds();
        const double gap = now - std::exchange(_lastFrame, now);
        if (!_change)
            return;
        _change->freeze = std::max(_change->freeze, gap);
        if (_change->ready) {
            readings::print(_change->name, now - _change->start);
            readings::print("freeze", _change->freeze);
            _change.reset();
        }
    }

    std::optional<Change> _change;
    double _lastFrame = 0;
    Scope _scope;
};

/// Leaves the folder as that of a returning player.
void firstVisit(const files::Path& folder)
{
    Sitting sitting(Loop::Clock::virtual_, folder);
    sitting.game.window().setPaintsEachFrame(false);
    sitting.player.arrive();
    sitting.player.enterLobby();
    sitting.player.playDuel("greenCastle");
}

void start(const files::Path& folder)
{
    Sitting sitting(Loop::Clock::real, folder);
    sitting.afterFrame([&] {
        if (!Context::loadController().isLoadingFinished())
            return;
        readings::print("ready", readings::milliseconds());
        const std::vector<TreeNode> nodes = sitting.driver.tree();
        if (SetupMap::FIRST_RUN || !std::ranges::count(nodes, "StartScreen.guestButton", &TreeNode::name))
            problems::report("this is no returning player's start screen");
        sitting.game.window().close();
    });
    sitting.game.run();
}

/// In real time, with sound, painting every frame.
void tour(const files::Path& folder)
{
    constexpr int TOUCHES = 12;
    Sitting sitting(Loop::Clock::real, folder);
    const ScreenWatch watch(sitting);
    sitting.enterAsVeteran();
    for (const char* saloon : {"greenCastle", "frozenMountain"}) {
        sitting.player.browseMap();
        sitting.player.playDuel(saloon, TOUCHES);
    }
}

/// Whole games in all saloons in turn. That takes hours, so the clock is virtual and few frames are painted.
void evening(const files::Path& folder)
{
    constexpr size_t EARLY = 10;
    constexpr size_t LATE = 200;
    constexpr Micros FRAMES = 5s;
    Sitting sitting(Loop::Clock::virtual_, folder);
    Window& window = sitting.game.window();
    window.setPaintsEachFrame(false);
    sitting.scope.every(FRAMES, [&] { window.paint(); });
    sitting.enterAsVeteran();

    const std::vector<std::string> saloons = Context::lobbyModel().environments();
    for (size_t games = 1; games <= LATE; ++games) {
        sitting.player.playDuel(saloons[games % saloons.size()]);
        if (games != EARLY && games != LATE)
            continue;
        sitting.player.rest();
        // Longer than the renderer keeps a picture that no frame shows, with frames between, so that only the
        // lobby's are left.
        static_assert(RegularPlayer::REST > Renderer::UNSEEN_LIMIT + 2 * FRAMES);
        readings::print(fmt::format("mb_pictures_after_{}", games), static_cast<double>(window.unpackedBytes()) / 1e6);
        readings::print(fmt::format("mb_after_{}", games), readings::megabytes("VmRSS:"));
        for (const auto& [kind, count] : liveCounts())
            readings::print(fmt::format("{}_after_{}", kind, games), static_cast<double>(count));
    }
}

const std::map<std::string_view, void (*)(const files::Path&)> SCRIPTS{
    {"first-visit", firstVisit}, {"start", start}, {"tour", tour}, {"evening", evening}};

} // namespace
} // namespace lunaveil

int main(int argc, char** argv)
try {
    using namespace lunaveil;
    if (argc != 3 || !SCRIPTS.contains(argv[1]))
        throw std::runtime_error("expected first-visit, start, tour or evening, and a data folder");
    console::setSink([](std::string_view) {});
    SCRIPTS.at(argv[1])(argv[2]);
    if (!problems::all().empty())
        throw std::runtime_error(problems::all().front());
    readings::print("peak", readings::megabytes("VmHWM:"));
} catch (const std::exception& error) {
    fmt::print(stderr, "lunaveil-probe: {}\n", error.what());
    return 1;
}
