#pragma once

#include "driver/game/DrivenGame.h"
#include "platform/base/Loop.h"

namespace lunaveil {

/// Plays the whole game as a person would, by the names of what shows, on a virtual clock with a fixed seed.
///
/// A node is named by its layout key or name, or else by its class, texture or text; of several, the topmost counts.
/// What waits or needs a node throws when it doesn't come, and says what was on the screen.
class Playthrough {
public:
    /// Ends the run under way, if any, and begins another on the same data folder; no time passes.
    void launch(bool online = true);
    /// The same, and waits until loading has finished or an alert has opened.
    void start(bool online = true);
    /// That wait alone, after a `launch`.
    void awaitLoading();
    void quit();

    bool isRunning() const { return _game != nullptr; }
    DrivenGame& game() { return *_game; }
    Driver& driver() { return _game->driver(); }

    void wait(Seconds time) { driver().wait(time); }
    void waitUntil(std::string_view what, const std::function<bool()>& condition, Seconds limit = 30s);
    TreeNode waitFor(std::string_view node, Seconds limit = 30s);
    void waitForScreen(std::string_view name, Seconds limit = 30s);
    /// By class name; also waits out its opening.
    void waitForPanel(std::string_view className, Seconds limit = 30s);

    std::optional<TreeNode> find(std::string_view node);
    bool shows(std::string_view node) { return find(node).has_value(); }
    std::string textOf(std::string_view node) { return waitFor(node, 0s).text.value_or(""); }
    /// Of all the nodes of that name, in drawing order.
    std::vector<std::string> textsOf(std::string_view name);
    /// Waits for the node to be there and to stand still, taps its middle and lets a few frames pass.
    void tap(std::string_view node);

    Value state() { return driver().state(); }
    std::string screen() { return state()["screen"].text(); }
    std::vector<std::string> panels();

    Loop loop{Loop::Clock::virtual_, 1};
    /// For the next `start`.
    GameOptions options;

private:
    std::unique_ptr<DrivenGame> _game;
};

} // namespace lunaveil
