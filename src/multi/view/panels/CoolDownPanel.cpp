/*
 * Follows the cooldown of one mode and offers ways past it: paying, watching an advert or, at
 * zero, simply playing. _type is read first, because the cost, the advert trigger and the time
 * left are all looked up by it. All three buttons are made at the start, and onTick later swaps
 * the first two for the play button.
 */
#include "multi/view/panels/CoolDownPanel.h"

#include "core/managers/LayoutManager.h"
#include "core/managers/SoundsManager.h"
#include "core/ui/Button.h"
#include "core/utils/StringUtil.h"
#include "multi/controller/Context.h"
#include "multi/events/AdEvent.h"
#include "multi/events/LobbyEvent.h"
#include "multi/events/PanelInputs.h"
#include "multi/model/AdsModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/view/alerts/Alerts.h"
#include "multi/view/panels/SkipPrice.h"
#include "platform/display/TextField.h"

namespace lunaveil {

namespace {

std::string_view advertTriggerOf(std::string_view type)
{
    if (type == RoomVO::BONUS_TYPE)
        return AdsModel::SKIP_PRACTICE_COOLDOWN_TRIGGER;
    // Any type other than bonus and duel gets the tourney trigger.
    return type == RoomVO::DUEL_TYPE ? AdsModel::SKIP_DUEL_COOLDOWN_TRIGGER : AdsModel::SKIP_TOURNEY_COOLDOWN_TRIGGER;
}

} // namespace

void CoolDownPanel::createChildren()
{
    _type = input<CoolDownPanelInput>().type;
    createCommonChildren("CoolDownPanel", lang("panel_cooldown_title"));
    addText("CoolDownPanel.txtMessage",
            lang(_type == RoomVO::BONUS_TYPE ? "panel_cooldown_message_bonus" : "panel_cooldown_message"));
    addImage("CoolDownPanel.cooldownTimer", "panels/cooldownTimer");
    _txtTime = addText("CoolDownPanel.txtTime");
    createButtons();

    // Fills in the time without waiting for the next update. It has to follow createButtons, as at
    // zero it changes all three buttons.
    onTick();
    Context::dispatcher().on(scope(), LobbyEvent::UPDATE_LOBBY_TIMERS, [this] { onTick(); });
    announceContentReady();
}

void CoolDownPanel::createButtons()
{
    // A cost of zero means that this cooldown cannot be skipped, which hides the unlock and the
    // advert button alike.
    const bool canSkip = Context::lobbyModel().getCoolDownUnlockCost(_type) != 0;
    const bool hasAdvert = Context::adsModel().isTriggerActive(advertTriggerOf(_type));

    _unlockButton =
        addButton("CoolDownPanel.unlockButton", "panels/unlockButton", lang("button_unlock"), [this] { onUnlock(); });
    // The price is placed by the button's first position, so it is added before the button may be
    // moved.
    skipPrice::addTo(*_unlockButton, _unlockButton->position(), "CoolDownPanel", _type);
    // Without an advert the unlock button takes the play button's place. The two do not meet
    // there, since onTick hides one as it shows the other.
    if (!hasAdvert)
        _unlockButton->setPosition(LayoutManager::askPoint("CoolDownPanel.playButton"));
    _unlockButton->setVisible(canSkip);

    _watchButton = addButton("CoolDownPanel.watchButton", "panels/unlockButton", lang("button_watchToSkip"),
                             [this] { onWatch(); });
    _watchButton->setVisible(canSkip && hasAdvert);

    _playButton = addButton("CoolDownPanel.playButton", "panels/okButton", lang("button_play"), [this] { onPlay(); });
    _playButton->setVisible(false);
}

void CoolDownPanel::onTick()
{
    const int32_t left = Context::lobbyModel().getCoolDownTime(_type);
    _txtTime->setText(StringUtil::formatTime(left));
    // Further updates at zero just set the same state again.
    if (left == 0) {
        _unlockButton->setVisible(false);
        _watchButton->setVisible(false);
        _playButton->setVisible(true);
    }
}

void CoolDownPanel::onUnlock()
{
    // The callback runs only if the skip succeeds; otherwise an alert about the currency appears.
    // The panel closes either way.
    if (!Context::lobbyModel().skipCooldown(_type)) {
        alerts::noCurrency(LobbyModel::COOLDOWN_CURRENCY);
    } else if (const Callback callback = input<CoolDownPanelInput>().callback) {
        callback();
        Context::soundsManager().playSound("buyHelper");
    }
    close();
}

void CoolDownPanel::onWatch()
{
    // The panel does not wait for the advert's outcome, and the input's callback is not run on
    // this path.
    Context::dispatch(AdEvent(AdEvent::TRIGGER_AD, {.trigger = std::string(advertTriggerOf(_type))}));
    close();
}

void CoolDownPanel::onPlay()
{
    if (const Callback callback = input<CoolDownPanelInput>().callback)
        callback();
    close();
}

} // namespace lunaveil
