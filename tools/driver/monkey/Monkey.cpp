/*
 * Draws one deed per step from its own dice and carries it out through the game's driver, then
 * waits a random time. A step is a trick with the window, part of a fit of wild touches, or a
 * sensible move at the table or in the menus. Since the choices come from the seeded dice, the
 * same seed and mischief against a game that behaves the same repeat the same deeds. Deeds are
 * noted before they are done, so a trace that breaks off ends with the one that was under way.
 */
#include "driver/monkey/Monkey.h"

#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "driver/game/TablePlayer.h"
#include "driver/monkey/TouchTargets.h"
#include "multi/controller/Context.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/controller/interfaces/ITable.h"
#include "multi/model/GameModel.h"
#include "multi/model/TutorialsModel.h"
#include "platform/base/Loop.h"

namespace lunaveil {
namespace {

constexpr size_t STEPS_BETWEEN_FITS = 40;
constexpr size_t LONGEST_FIT = 12;
constexpr size_t STEPS_BETWEEN_WINDOW_TRICKS = 120;
constexpr int SECOND_FINGER = Touch::MOUSE + 2;

constexpr PixelSize WINDOW_SIZES[]{{1024, 768}, {1280, 720}, {1680, 720}, {800, 600}, {600, 800}, {320, 240}};
constexpr std::string_view KEYS[]{"enter", "escape", "tab", "backspace", "delete", "left",
                                  "right", "home",   "end", "space",     "ctrl+c", "ctrl+v"};
constexpr std::string_view WORDS[]{"well played", " ",       "<b>{0}</b> %s",
                                   "Καλή τύχη",   "مرحبا 🌙", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"};

bool isAtTable()
{
    return Context::gameModel().playing() && ITable::instance;
}

} // namespace

Monkey::Monkey(uint64_t seed, Mischief mischief, Trace trace)
    : _chance(seed), _mischief(mischief), _trace(std::move(trace))
{
}

void Monkey::step(DrivenGame& game)
{
    _game = &game;
    // The dice are thrown only if the conditions before them hold, so switching a kind of mischief
    // off also changes the later draws of the same seed. A fit lasts 1 to 12 steps.
    if (_mischief.touches && _fit == 0 && _chance.oneIn(STEPS_BETWEEN_FITS))
        _fit = 1 + _chance.index(LONGEST_FIT);

    // A window trick may fall within a fit without using up any of its steps.
    if (_mischief.window && _chance.oneIn(STEPS_BETWEEN_WINDOW_TRICKS))
        meddleWithWindow();
    else if (_fit > 0)
        misbehave();
    else if (isAtTable())
        playTable();
    else if (Context::popUpManager().getPanel("SignInPanel") && _chance.oneIn(3))
        signIn();
    else
        useMenus();
    _game = nullptr;
}

void Monkey::playTable()
{
    const bool isAsked = Context::popUpManager().panelsNo() > 0;
    const auto touch = TablePlayer(_game->driver()).nextTouch();
    // With a panel open over the table, the menus get the step if the table offers no touch, and
    // half of the time otherwise. This way the panel is answered sooner or later, yet play behind
    // it is tried too.
    if (isAsked && (!touch || _chance.oneIn(2)))
        return useMenus();
    if (touch)
        tap(*touch, "the table");
    wait(_mischief.touches ? 0ms : 200ms, 500ms);
}

void Monkey::useMenus()
{
    const std::string& screen = Context::screensManager().currentScreenName();
    const bool isBare = Context::popUpManager().panelsNo() == 0 && !Context::tutorialsModel().isTutorialDisplayed();
    // A bare game screen gets no touch here, just the wait below.
    if (isBare && screen == IGameApp::GAME_SCREEN)
        note("watch");
    else if (isBare && screen == IGameApp::LOBBY_SCREEN && _chance.oneIn(6))
        drag(anywhere(), anywhere());
    else if (const auto target = TouchTargets(_game->window().stage()).sensibleOne(_chance))
        tap(target->point, target->name);
    wait(_mischief.touches ? 0ms : 400ms, 900ms);
}

/// Always as the same person.
void Monkey::signIn()
{
    note("sign in");
    Driver& driver = _game->driver();
    for (const std::string_view text : {"Monkey", "ripe bananas"}) {
        // If a field doesn't show, the rest of the typing is skipped, but enter is still pressed.
        if (!TablePlayer(driver).tapNode(text == "Monkey" ? "SignInPanel.name.support"
                                                          : "SignInPanel.passphrase.support"))
            break;
        driver.key("end");
        // As many characters are deleted as are about to be typed, 6 for the name and 12 for the
        // passphrase, which clears what an earlier attempt left in the field. Counting bytes is
        // right because both texts are plain ASCII.
        for (size_t left = text.size(); left > 0; --left)
            driver.key("backspace");
        driver.type(std::string(text));
    }
    driver.key("enter");
    wait(0s, 1s);
}

void Monkey::misbehave()
{
    --_fit;
    // Four of the ten numbers have a deed of their own, and the other six fall to wild taps.
    switch (_chance.index(10)) {
    case 0:
        drag(somewhereLively(), anywhere());
        break;
    case 1:
        useTwoFingers();
        break;
    case 2:
        useKeyboard();
        break;
    case 3:
        note("hover and wheel");
        _game->driver().move(somewhereLively());
        Loop::current().guarded(
            [this] { _game->window().stage().wheel(anywhere(), static_cast<float>(_chance.between(-5, 5))); });
        break;
    default:
        tapWildly();
    }
    // One wait in 30 may last up to 20 s, long enough for timers to run out; the others are brief,
    // so that touches land in the middle of animations.
    wait(0s, _chance.oneIn(30) ? 20s : _chance.oneIn(2) ? 20ms : 300ms);
}

void Monkey::meddleWithWindow()
{
    Driver& driver = _game->driver();
    // Half of the tricks are resizes, 1 in 16 loses the context, and the remaining 7 in 16 suspend
    // the game.
    if (_chance.oneIn(2)) {
        const PixelSize size = _chance.anyOf(WINDOW_SIZES);
        note(fmt::format("resize {} {}", size.width, size.height));
        driver.resize(size);
    } else if (_chance.oneIn(8)) {
        note("lose the context and paint");
        _game->window().loseContext();
        _game->window().paint();
    } else {
        note("suspend");
        driver.setSuspended(true);
        // One suspension in 20 may last up to half an hour, and a quarter of the others up to a
        // minute. The window may close meanwhile, hence the check before resuming.
        wait(0s, _chance.oneIn(20) ? 30min : _chance.oneIn(4) ? 60s : 3s);
        note("resume");
        if (!_game->window().isClosed())
            driver.setSuspended(false);
    }
    wait(0s, 200ms);
}

void Monkey::tap(Point point, std::string_view what)
{
    note(fmt::format("tap {:.0f} {:.0f}: {}", point.x, point.y, what));
    _game->driver().tap(point);
}

void Monkey::tapWildly()
{
    const Point point = somewhereLively();
    do {
        // The point stays the same through the repeats, but the name is looked up anew, because
        // the previous tap may have put something else there.
        tap(point, TouchTargets::nameAt(_game->window().stage(), point));
        wait(0s, 60ms);
    } while (_chance.oneIn(3));
}

void Monkey::drag(Point from, Point to)
{
    note(fmt::format("drag {:.0f} {:.0f} to {:.0f} {:.0f}", from.x, from.y, to.x, to.y));
    Driver& driver = _game->driver();
    driver.down(from);
    // The finger travels in three moves: from x = 100 to x = 300 it passes 160 and 240 and arrives
    // at 300 before it is lifted. Time passes before each move, so the game can react while the
    // finger is down.
    for (const float share : {0.3f, 0.7f, 1.f}) {
        wait(0s, 120ms);
        driver.move(from + (to - from) * share);
    }
    driver.up(to);
}

/// The second presses before the first lets go, and so holds a thing that the first may have taken away.
void Monkey::useTwoFingers()
{
    Stage& stage = _game->window().stage();
    const Point first = somewhereLively();
    const Point second = somewhereLively();
    const auto moveSecond = [&](TouchPhase phase) {
        // This is asked anew for each touch, since the first finger or the wait may have ended the
        // game.
        if (_game->window().isStarted())
            Loop::current().guarded([&] { stage.touch(SECOND_FINGER, phase, second); });
    };
    note(
        fmt::format("two fingers: {} and {}", TouchTargets::nameAt(stage, first), TouchTargets::nameAt(stage, second)));
    _game->driver().down(first);
    moveSecond(TouchPhase::began);
    _game->driver().up(first);
    wait(0s, _chance.oneIn(2) ? 20ms : 2s);
    moveSecond(TouchPhase::ended);
}

void Monkey::useKeyboard()
{
    // A chance name and passphrase would make it somebody else.
    if (Context::popUpManager().getPanel("SignInPanel"))
        return;
    if (_chance.oneIn(2)) {
        const std::string_view words = _chance.anyOf(WORDS);
        note(fmt::format("type {}", words));
        _game->driver().type(std::string(words));
    }
    const std::string_view key = _chance.anyOf(KEYS);
    note(fmt::format("key {}", key));
    _game->driver().key(key);
}

Point Monkey::anywhere()
{
    const Size stage = _game->window().stage().stageSize();
    return {static_cast<float>(_chance.between(0, stage.width)), static_cast<float>(_chance.between(0, stage.height))};
}

Point Monkey::somewhereLively()
{
    // Half of the points at the table are slots picked blindly, playable or not. Of the other
    // points, three in four aim at a touch target, and anywhere on the stage serves when there is
    // none.
    if (isAtTable() && _chance.oneIn(2)) {
        const Value slots = ITable::instance->describe()["slots"];
        const Value& slot = slots[_chance.index(slots.size())];
        return {slot["x"].toFloat(), slot["y"].toFloat()};
    }
    const auto target = _chance.oneIn(4) ? std::nullopt : TouchTargets(_game->window().stage()).anyOne(_chance);
    return target ? target->point : anywhere();
}

void Monkey::wait(Seconds least, Seconds most)
{
    _game->driver().wait(_chance.time(least, most));
}

void Monkey::note(const std::string& deed) const
{
    if (_trace)
        _trace(deed);
}

} // namespace lunaveil
