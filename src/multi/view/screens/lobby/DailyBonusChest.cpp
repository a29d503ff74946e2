/*
 * Dresses a button as a chest, keeps its label on the countdown and claims the bonus when it is
 * tapped. A claim runs from `onTap` through `claim` to `onAward`, which opens the lid and floats
 * the amounts. `_awaitingAnswer` allows one request at a time, and `_clip` may be null, in which
 * case the chest works without its animation.
 */
#include "multi/view/screens/lobby/DailyBonusChest.h"

#include "core/ui/Button.h"
#include "core/utils/StringUtil.h"
#include "core/utils/ViewUtil.h"
#include "multi/controller/Context.h"
#include "multi/events/DailyBonusEvent.h"
#include "multi/model/DailyBonusModel.h"
#include "multi/view/alerts/Alerts.h"
#include "platform/clips/Clip.h"
#include "platform/display/TextField.h"

#include <fmt/format.h>

namespace lunaveil {

namespace {

/// The time that the lid takes to open.
constexpr Seconds AMOUNT_DELAY = 2s;
constexpr float AMOUNT_RISE = 100;

} // namespace

DailyBonusChest::DailyBonusChest(Button& button, View& screen) : _screen(screen)
{
    const auto face = make<View>();
    _clip = face->addClip("LobbyScreen.dailyBonusButton.chest", "BonusChest", "Misc");
    if (_clip)
        _clip->setLoop(false);
    face->addImage("LobbyScreen.dailyBonusButton.plate", "featurePlate");
    button.support()->setVisible(false);
    // At index 0 the face lies beneath what the container already holds.
    button.container()->addChildAt(face, 0);

    Context::dispatcher().on<DailyBonusEvent>(
        _scope, DailyBonusEvent::COOLDOWN_UPDATE, [&button](DailyBonusEvent& event) {
            button.setLabel(event.cooldown == 0 ? View::lang("button_dailyBonus")
                                                : StringUtil::formatTime(event.cooldown));
        });
}

void DailyBonusChest::onTap()
{
    if (!Context::isOnline())
        alerts::serverOffline();
    else if (Context::dailyBonusModel().cooldown() == 0)
        claim();
    else if (_clip && _clip->currentFrame() == 1 && !Tween::isTweening(_clip))
        ViewUtil::jiggle(_clip, 1, 1, 0);
}

void DailyBonusChest::claim()
{
    if (std::exchange(_awaitingAnswer, true))
        return;
    // Either answer clears the flag, so a failed claim can be tried again. The callbacks use
    // `this`, so they go through `_scope` in case the chest is gone by then.
    Context::dailyBonusModel().awardDailyBonus(_scope.guard([this](const Value& reply) { onAward(reply["award"]); }),
                                               _scope.guard([this] { _awaitingAnswer = false; }));
}

void DailyBonusChest::onAward(const Value& award)
{
    _awaitingAnswer = false;
    // The server knows better than this device's countdown, and may answer with no more than its own.
    if (!award)
        return;
    if (_clip)
        _clip->gotoAndPlay(1);
    floatAmount("LobbyScreen.txtCoinsBonus", award["coins"].toInt());
    floatAmount("LobbyScreen.txtCashBonus", award["cash"].toInt());
}

// The text is made at once but stays hidden for 2 seconds while the lid opens, then rises by 100
// and fades within 1.2 seconds. An amount of 50 reads "+50".
void DailyBonusChest::floatAmount(std::string_view key, int32_t amount)
{
    const Ref<TextField> text = _screen.addText(key, fmt::format("+{}", amount));
    text->setVisible(false);
    _scope.after(AMOUNT_DELAY, [this, text] {
        text->setVisible(true);
        Tween::to(_scope, text, 1.2s).yBy(-AMOUNT_RISE).alpha(0);
    });
}

} // namespace lunaveil
