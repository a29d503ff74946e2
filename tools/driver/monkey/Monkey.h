#pragma once

#include "driver/game/DrivenGame.h"
#include "driver/monkey/Chance.h"

namespace lunaveil {

/// A player who gets through games and menus by touch, and between sensible moves does whatever a hand can do.
/// It judges nothing: `MonkeyRun` does that, or the test that calls `step` on a game of its own.
class Monkey {
public:
    struct Mischief {
        /// Taps, drags, second fingers, the wheel and the keyboard, anywhere and at any pace.
        bool touches = true;
        /// Resizing, suspending and losing the graphics context.
        bool window = true;
    };

    /// Hears what is about to be done.
    using Trace = std::function<void(const std::string&)>;

    Monkey(uint64_t seed, Mischief mischief, Trace trace = {});

    /// Does one thing and lets a little time pass. The game may have closed its window afterwards.
    void step(DrivenGame& game);

private:
    void playTable();
    void useMenus();
    void signIn();
    void misbehave();
    void meddleWithWindow();

    void tap(Point point, std::string_view what);
    void tapWildly();
    void drag(Point from, Point to);
    void useTwoFingers();
    void useKeyboard();
    Point anywhere();
    /// Mostly on something that can be touched.
    Point somewhereLively();
    void wait(Seconds least, Seconds most);
    void note(const std::string& deed) const;

    Chance _chance;
    Mischief _mischief;
    Trace _trace;
    /// Steps left of a fit, in which it makes no sensible move.
    size_t _fit = 0;
    /// Null between steps.
    DrivenGame* _game = nullptr;
};

} // namespace lunaveil
