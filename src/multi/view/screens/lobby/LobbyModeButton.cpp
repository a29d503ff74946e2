/*
 * Shows one mode's animated button, lifts it under the pointer and runs its action on a tap. The
 * room type picks a fixed look, which names the clip, texts, hover sound and place. Touches on the
 * clip go through `onTouch` to `lift`, `settle` or `onRelease`, with `_hovered` and `_pressed`
 * remembering what came before. The countdown is refreshed apart from this, by the lobby's timer
 * event.
 */
#include "multi/view/screens/lobby/LobbyModeButton.h"

#include "core/managers/SoundsManager.h"
#include "core/utils/StringUtil.h"
#include "core/utils/ViewUtil.h"
#include "multi/controller/Context.h"
#include "multi/events/LobbyEvent.h"
#include "multi/model/LobbyModel.h"
#include "multi/view/alerts/Alerts.h"
#include "platform/clips/Clip.h"
#include "platform/display/Image.h"
#include "platform/display/InputEvents.h"
#include "platform/display/TextField.h"

namespace lunaveil {

namespace {

constexpr float HOVER_LIFT = 5;
constexpr Seconds HOVER_DURATION = 0.5s;
constexpr float ENTRANCE_DISTANCE = 10;

} // namespace

struct LobbyModeButton::Look {
    /// Also the layout key of the button's texts.
    std::string clip;
    std::string_view hoverSound;
    std::string_view labelKey;
    std::string_view placeKey;
};

// The looks are static, so the reference kept in `_look` stays good for the life of the button. A
// type that is neither bonus nor duel gets the tourney look.
const LobbyModeButton::Look& LobbyModeButton::lookOf(std::string_view type)
{
    static const Look bonus{"BonusButton", "practiceButton", "bonusButton", "RoomSelector.bonusButton"};
    static const Look duel{"DuelButton", "duelButton", "duelButton", "RoomSelector.duelButton"};
    static const Look tourney{"TourneyButton", "tourneyButton", "tourneyButton", "RoomSelector.tourneyButton"};
    return type == RoomVO::BONUS_TYPE ? bonus : type == RoomVO::DUEL_TYPE ? duel : tourney;
}

LobbyModeButton::LobbyModeButton(std::string_view type, Callback action)
    : _type(type), _look(lookOf(type)), _action(std::move(action))
{
    place(this, _look.placeKey);
    // Read after `place`, as the height from which the hover and entrance movements are measured.
    _restY = y();

    _clip = addClip(_look.clip + ".clip", _look.clip, "Misc");
    // `lift` and `settle` use the clip unchecked. They are reached only through this handler,
    // which isn't set up without a clip.
    if (_clip) {
        _clip->stop(true);
        _clip->setUseHandCursor(true);
        _clip->on<TouchEvent>(scope(), TouchEvent::TOUCH, [this](TouchEvent& event) { onTouch(event); });
    }
    addText(_look.clip + ".label", lang(_look.labelKey));
    _timerPlate = addImage(_look.clip + ".timerPlate", "cooldownPlate");
    // Stays hidden until a timer update finds a cooldown that is not zero.
    _timerPlate->setVisible(false);
    _txtTimer = addText(_look.clip + ".txtTimer");
    Context::dispatcher().on(scope(), LobbyEvent::UPDATE_LOBBY_TIMERS, [this] { updateTimer(); });
}

void LobbyModeButton::setDisabled(bool disabled)
{
    _disabled = disabled;
    if (disabled)
        ViewUtil::greyOut(_clip);
    else if (_clip)
        _clip->setFilter(nullptr);
}

void LobbyModeButton::enter()
{
    // `tweenFrom` ends at the values it finds. Without this reset, an entrance begun while another
    // stood at alpha 0.4 would stop at 0.4.
    Tween::killTweensOf(this);
    setY(_restY);
    setAlpha(1);
    tweenFrom(this, 0.3s).yBy(ENTRANCE_DISTANCE).alpha(0);
}

void LobbyModeButton::onTouch(const TouchEvent& event)
{
    const Touch* touch = event.getTouch(*_clip);
    if (!touch) {
        if (_hovered && !_disabled)
            settle();
    } else if (touch->phase == TouchPhase::hover) {
        // Hover events repeat while the pointer rests on the button; the flag keeps the sound and
        // the tween from starting again.
        if (!_hovered && !_disabled)
            lift();
    } else if (touch->phase == TouchPhase::began) {
        _pressed = true;
    } else if (touch->phase == TouchPhase::ended && std::exchange(_pressed, false)) {
        // A release counts only after a press on this button, and the exchange uses that press up.
        onRelease();
    }
}

void LobbyModeButton::onRelease()
{
    if (_disabled)
        return alerts::offline();
    settle();
    _action();
}

void LobbyModeButton::lift()
{
    _hovered = true;
    _clip->gotoAndPlay(1);
    tween(this, HOVER_DURATION).y(_restY - HOVER_LIFT);
    Context::soundsManager().playSound(_look.hoverSound);
}

void LobbyModeButton::settle()
{
    _hovered = false;
    _clip->gotoAndStop(1);
    tween(this, HOVER_DURATION).y(_restY);
}

void LobbyModeButton::updateTimer()
{
    const int32_t seconds = Context::lobbyModel().getCoolDownTime(_type);
    _txtTimer->setText(StringUtil::formatTime(seconds));
    // Zero seconds means no cooldown, and hides the text and its plate together.
    _txtTimer->setVisible(seconds != 0);
    _timerPlate->setVisible(seconds != 0);
}

} // namespace lunaveil
