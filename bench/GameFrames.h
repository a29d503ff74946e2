#pragma once

#include "ReferenceScene.h"
#include "driver/game/DrivenGame.h"
#include "platform/base/Loop.h"
#include "support/TempFolder.h"

namespace lunaveil::bench {

/// Runs the whole game at the reference scene's size, and times its frames in turn with that scene's.
class GameFrames {
public:
    /// Returns on the start screen, as a guest who is past the first run, with tutorials and pop-ups off.
    GameFrames();

    Driver& driver() { return _game->driver(); }
    /// Throws if the screen doesn't come.
    void waitForScreen(std::string_view name);
    void enterLobby();

    /// Times one frame: `input`, the game's own work and the painting.
    void measureFrame(const Callback& input = {});
    /// Prints "frames.NAME_p99_ratio" with the figures behind it, and starts a new series.
    void report(std::string_view name);

private:
    struct Series {
        std::vector<double> reference;
        std::vector<double> whole;
        std::vector<double> work;
        /// Less what the sockets took: both ends of TLS and the embedded server, which share the game's thread.
        /// The virtual clock puts a call's whole round trip into one frame.
        std::vector<double> workOffNetwork;
        int drawCalls = 0;
    };

    Loop _loop{Loop::Clock::virtual_, 1};
    TempFolder _folder;
    ReferenceScene _reference;
    std::unique_ptr<DrivenGame> _game;
    Series _series;
    std::chrono::steady_clock::time_point _pollStart;
    std::chrono::duration<double, std::milli> _polling{};
    Scope _stopwatch;
};

} // namespace lunaveil::bench
