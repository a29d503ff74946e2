/*
 * Draws a streak as a progress bar with a text and, on the player's own bar, celebrates and pays
 * when the goal is reached. Every change comes in through setStreak, which also tracks the climb
 * and schedules award after a short delay. The effects exist only on the player's own bar, and
 * their clips may be absent.
 */
#include "multi/view/components/StreakBar.h"

#include "core/managers/LayoutManager.h"
#include "core/ui/LinearProgress.h"
#include "multi/controller/Context.h"
#include "multi/model/GameModel.h"
#include "multi/model/UserModel.h"
#include "multi/view/game/TableKit.h"
#include "platform/clips/Clip.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

namespace lunaveil {
namespace {

int streakAward()
{
    return GameModel::GAME_CONFIG["STREAK_AWARD"].toInt();
}

} // namespace

StreakBar::StreakBar(bool myBar) : _myBar(myBar), _goal(GameModel::GAME_CONFIG["STREAK_GOAL"].toInt())
{
    setTouchable(false);
    _bar = add("StreakBar.streakBar", make<LinearProgress>(texture("bars/streakBar"), texture("bars/streakMeter"),
                                                           LayoutManager::askPoint("StreakBar.streakMeter")));
    // The range starts one below zero, so a streak of 0 already fills a little: with a goal of 5,
    // one part in six.
    _bar->setLimits(-1, _goal);
    _txtStreak = addText("StreakBar.txtStreak");
    if (myBar)
        createEffects();
    setStreak(0);
}

void StreakBar::createEffects()
{
    if ((_spark = addChild(tableKit::makeEffect("StreakBarEffect", "Misc")))) {
        _spark->setLoop(true);
        _spark->play(true);
    }
    _celebrations = {addCelebration("Fireworks", 2.25f), addCelebration("CoinsExplosion", 1)};
    // Animations that could not be made are dropped here, so award can go through the list without
    // null checks.
    std::erase(_celebrations, nullptr);
    _txtAward = addText("StreakBar.txtAward", std::to_string(streakAward()));
    _txtAward->setVisible(false);
}

Ref<Clip> StreakBar::addCelebration(std::string_view animation, float scale)
{
    const auto clip = addChild(tableKit::makeEffect(animation, "Misc"));
    if (clip) {
        clip->setPosition(_bar->width(), _bar->height() / 2);
        clip->setScale(scale);
        clip->setVisible(false);
        // The raw pointer keeps the clip's own handler from holding a reference to the clip.
        clip->on(scope(), Event::COMPLETE, [played = clip.get()] { played->setVisible(false); });
    }
    return clip;
}

void StreakBar::setStreak(int streak)
{
    _streak = streak;
    // Only the next step up counts, so a repeated value can't pay twice. With a goal of 3, the
    // calls 1, 2, 2, 3 take the progress to 1, 2, 2, 3, and only the last one schedules the award.
    const bool climbed = streak == _awardProgress + 1;
    if (climbed)
        _awardProgress = streak;

    const int shown = std::min(std::max(streak, -1), _goal);
    _bar->setValue(shown);
    _txtStreak->setText(fmt::format("{}/{}", shown, _goal));
    if (_spark)
        _spark->setPosition(_bar->currentPosition() + Point{0, _bar->height() / 2 - 4});
    if (_myBar && climbed && _awardProgress == _goal)
        after(100ms, [this] { award(); });
}

void StreakBar::award()
{
    for (const Ref<Clip>& clip : _celebrations) {
        clip->setVisible(true);
        clip->gotoAndPlay(1);
    }
    // The last award left the text 50 higher, so it returns to its place in the layout first. The
    // fade out starts at 0.65 s and ends with the rise, at 0.9 s.
    LayoutManager::position(_txtAward, "StreakBar.txtAward");
    _txtAward->setVisible(true);
    _txtAward->setAlpha(0);
    tween(_txtAward, 0.9s).yBy(-50).then([this] { _txtAward->setVisible(false); });
    tween(_txtAward, 0.25s).alpha(1);
    tween(_txtAward, 0.25s).alpha(0).delay(0.65s);

    Context::userModel().awardPrize(streakAward());
    _awardProgress = 0;
    tableKit::playSound("streakAward");
}

} // namespace lunaveil
