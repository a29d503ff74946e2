/*
 * Shows one saloon's card with its mode buttons, and checks whether the player may start the mode
 * tapped. `open` selects the saloon, plays the entrance and triggers the tutorial;
 * `_currentEnvironmentIndex` then decides which card shows and which room the buttons mean. Each
 * tap goes through `admit`, and on success the selector hides itself and a panel or the game
 * screen takes over. The object is kept between uses, so closing only hides it.
 */
#include "multi/view/screens/lobby/RoomSelector.h"

#include "core/events/ScreenEvent.h"
#include "core/managers/LayoutManager.h"
#include "core/utils/AlignUtil.h"
#include "multi/controller/Context.h"
#include "multi/controller/SoundsMap.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/events/LobbyEvent.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/events/PanelInputs.h"
#include "multi/events/TutorialEvent.h"
#include "multi/model/GameModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/TutorialsModel.h"
#include "multi/model/UserModel.h"
#include "multi/view/alerts/Alerts.h"
#include "multi/view/components/LobbyCard.h"
#include "multi/view/screens/lobby/LobbyModeButton.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

namespace lunaveil {

namespace {

constexpr float DIM_ALPHA = 0.7f;
constexpr Seconds ENTRANCE_DURATION = 0.3s;
constexpr float ENTRANCE_DISTANCE = 10;
constexpr Seconds BONUS_GAME_DELAY = 500ms;

} // namespace

// The dim starts as a black square of 1 by 1, which `layOut` stretches over the stage.
RoomSelector::RoomSelector() : _screen(addChild(make<Quad>(1, 1, 0))), _design(addChild(make<View>()))
{
    _screen->setAlpha(DIM_ALPHA);
    for (const std::string& name : Context::lobbyModel().environments())
        _cards.push_back(_design->add("RoomSelector.currentCard", make<LobbyCard>(name)));
    _txtLocked = _design->addText("RoomSelector.txtLocked");
    _design->addImage("RoomSelector.closeSupport", "panels/closeSupport");
    _design->addButton("RoomSelector.closeButton", "panels/closeButton", [this] { close(); });
    _modeButtons = {_design->addChild(make<LobbyModeButton>(RoomVO::BONUS_TYPE, [this] { onBonus(); })),
                    _design->addChild(make<LobbyModeButton>(RoomVO::DUEL_TYPE, [this] { onDuel(); })),
                    _design->addChild(make<LobbyModeButton>(RoomVO::TOURNEY_4_TYPE, [this] { onTourney(); }))};
    // Decided once: if the bonus is still cooling down now, this selector never gets an arrow. One
    // that exists is shown and hidden by `updateButtons`.
    if (ENABLE_BONUS_ARROW && Context::lobbyModel().bonusTime() == 0)
        createBonusArrow();
    layOut();
    setVisible(false);
}

void RoomSelector::createBonusArrow()
{
    _bonusArrow = _design->add("RoomSelector.bonusArrow", make<View>());
    _bonusArrow->addChild(make<Image>(texture("bonusArrow")));
    _bonusArrow->addText("RoomSelector.bonusArrow.label", lang("bonusArrow"));
    // Swings the arrow along x only, so the fade in `playEntrance` can run beside it.
    tween(_bonusArrow, 1s).xBy(-10).forever().yoyo();
}

void RoomSelector::open(std::string_view environment)
{
    // A second match must not begin while the bonus game is about to show.
    if (_cards.empty() || _bonusGameStart.active())
        return;
    // The saloon must be set before the entrance, which animates the card of the current index.
    setEnvironment(environment);
    setVisible(true);
    playEntrance();
    // In a locked saloon the mode buttons are hidden, so the tutorial is triggered only for an
    // unlocked one.
    if (Context::lobbyModel().isEnvironmentUnlocked(this->environment())) {
        Context::dispatch(TutorialEvent(TutorialEvent::TRIGGER_TUTORIAL,
                                        {.trigger = TutorialsModel::TUTORIAL_TRIGGER_ROOM_SELECTOR_OPEN}));
    }
    Context::soundsMap().updateMusic();
}

void RoomSelector::playEntrance()
{
    const Ref<LobbyCard>& card = _cards[_currentEnvironmentIndex];
    // An entrance still running has to end first, because `tweenFrom` takes the card's present
    // state as its goal.
    Tween::killTweensOf(card, true);
    tweenFrom(card, ENTRANCE_DURATION).yBy(-ENTRANCE_DISTANCE).alpha(0);
    for (const auto& button : _modeButtons)
        button->enter();
    if (_bonusArrow) {
        // Set at once, since the tween waits half a second and the arrow would be seen until then.
        _bonusArrow->setAlpha(0);
        tween(_bonusArrow, ENTRANCE_DURATION).alpha(1).delay(0.5s);
    }
}

void RoomSelector::close(bool advance)
{
    setVisible(false);
    // When the player goes on into a match, the music is left to what comes next.
    if (!advance)
        Context::soundsMap().updateMusic();
}

std::string RoomSelector::environment() const
{
    // Empty when the lobby has no environments, where there is no card to index.
    return _cards.empty() ? "" : _cards[_currentEnvironmentIndex]->environment();
}

void RoomSelector::setEnvironment(std::string_view name)
{
    // Even when the name is unknown, the steps below run again for the saloon already selected,
    // and the event reports that one rather than `name`.
    if (const auto named = std::ranges::find(_cards, name, &LobbyCard::environment); named != _cards.end())
        _currentEnvironmentIndex = named - _cards.begin();
    for (const auto& card : _cards)
        card->setVisible(card == _cards[_currentEnvironmentIndex]);
    updateButtons();
    Context::dispatch(LobbyEvent(LobbyEvent::SELECT_ENVIRONMENT, {.environment = environment()}));
}

void RoomSelector::updateButtons()
{
    const LobbyModel& lobby = Context::lobbyModel();
    const std::string saloon = environment();
    const bool unlocked = lobby.isEnvironmentUnlocked(saloon);
    // A mode shows only if the saloon is unlocked and the lobby has a room for it, so an open
    // saloon may show fewer than three.
    for (const auto& button : _modeButtons)
        button->setVisible(unlocked && lobby.getRoom(saloon, button->type()));
    if (_bonusArrow)
        _bonusArrow->setVisible(unlocked && lobby.bonusTime() == 0);

    // The level for the locked text comes from the duel room. A locked saloon without one shows
    // neither buttons nor text.
    const RoomVO* duelRoom = lobby.getRoom(saloon, RoomVO::DUEL_TYPE);
    _txtLocked->setVisible(!unlocked && duelRoom);
    if (duelRoom)
        _txtLocked->setText(lang("tooltip_lockedRoom", duelRoom->minLevel));
}

void RoomSelector::layOut()
{
    _screen->setNaturalSize(AlignUtil::stageRect().size());
    // Half of what the screen has beyond the layout: 1200 by 700 around 1000 by 600 gives 100 and
    // 50. The result is cut to whole units, so 12.5 becomes 12, and it is negative on a screen
    // smaller than the layout.
    const Point margin = (AlignUtil::screenSize() - LayoutManager::getDefaultLayoutSize()) * 0.5f;
    _design->setPosition(std::trunc(margin.x), std::trunc(margin.y));
}

// The tests run from the connection through the cooldown to the bet, and the first that fails ends
// the check, so at most one of these obstacles is reported. `retry` is the handler that called,
// for the cooldown panel to run later.
const RoomVO* RoomSelector::admit(std::string_view type, void (RoomSelector::*retry)())
{
    // A bonus game is played on this device.
    if (type != RoomVO::BONUS_TYPE && !Context::isOnlineAndConnected()) {
        alerts::offline();
        return nullptr;
    }
    const LobbyModel& lobby = Context::lobbyModel();
    if (lobby.getCoolDownTime(type) != 0) {
        // The retry passes through the selector's scope because the panel may outlast it. It
        // enters `admit` from the top, so the connection and the bet are tested anew.
        const CoolDownPanelInput wait{std::string(type), scope().guard(std::bind_front(retry, this))};
        Context::dispatch(OpenPanelEvent(OpenPanelEvent::COOLDOWN_PANEL, {.initObj = wait}));
        return nullptr;
    }
    const RoomVO* room = lobby.getRoom(environment(), type);
    // A missing room gives null without any alert; `updateButtons` hides the button of such a
    // mode.
    return room && alerts::requireBet(room->bet) ? room : nullptr;
}

void RoomSelector::onBonus()
{
    const RoomVO* room = admit(RoomVO::BONUS_TYPE, &RoomSelector::onBonus);
    // The search runs only for an admitted room, and an empty result leaves the selector open.
    const std::optional<MatchVO> match = room ? Context::gameModel().searchMatch(*room) : std::nullopt;
    if (!match)
        return;
    // Runs in the context's scope, so it doesn't depend on this view. The environment and the
    // match are copied now, as the selection may change before the delay ends. While the handle is
    // active, `open` does nothing.
    _bonusGameStart = Context::scope().after(BONUS_GAME_DELAY, [game = GameScreenInput{environment(), *match}] {
        Context::dispatch(ScreenEvent(ScreenEvent::CHANGE_SCREEN,
                                      {.screenName = std::string(IGameApp::GAME_SCREEN), .initObj = game}));
    });
    close(true);
}

void RoomSelector::onTourney()
{
    // Before the tests, or the tutorial that points here would hold a player who is turned away.
    Context::dispatch(TutorialEvent(TutorialEvent::CLOSE_TUTORIAL));
    // Only the verdict is used, here and in `onDuel`: the panel is given the environment, not the
    // room.
    if (!admit(RoomVO::TOURNEY_4_TYPE, &RoomSelector::onTourney))
        return;
    Context::dispatch(
        OpenPanelEvent(OpenPanelEvent::TOURNEY_TYPE_PANEL, {.initObj = TourneyTypePanelInput{environment()}}));
    close(true);
}

void RoomSelector::onDuel()
{
    if (!admit(RoomVO::DUEL_TYPE, &RoomSelector::onDuel))
        return;
    const DuelTypePanelInput duel{.environment = environment(), .player1 = Context::userModel().user()};
    Context::dispatch(OpenPanelEvent(OpenPanelEvent::DUEL_TYPE_PANEL, {.initObj = duel}));
    close(true);
}

} // namespace lunaveil
