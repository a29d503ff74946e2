/*
 * Collects what happened during play, and on the lobby's show turns it into a queue of events that
 * open panels, trigger an ad or start a tutorial. The register methods only leave marks;
 * showAutoPopElements() uses them up, asks the rules about the other panels and starts the queue.
 * The queue then runs on a timer and moves on only while the lobby shows and no panel is open. All
 * state is static, so reset() has to clear it between runs.
 */
#include "multi/controller/AutoPopController.h"

#include "core/managers/PopUpManager.h"
#include "core/managers/StorageManager.h"
#include "multi/controller/Context.h"
#include "multi/controller/SetupMap.h"
#include "multi/events/AdEvent.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/events/PanelInputs.h"
#include "multi/events/TutorialEvent.h"
#include "multi/model/AdsModel.h"
#include "multi/model/CrossPromotionModel.h"
#include "multi/model/FriendsModel.h"
#include "multi/model/GameModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/TutorialsModel.h"
#include "multi/model/UserModel.h"
#include "platform/base/Loop.h"

#include <cmath>
#include <deque>

namespace lunaveil {
namespace {

constexpr Seconds QUEUE_INTERVAL = 500ms;
constexpr Millis ONE_DAY = 24h;

using PendingEvents = AutoPopController::PendingEvents;

Ref<Event> openPanel(std::string_view name, InitObj input = {})
{
    return make<OpenPanelEvent>(name, OpenPanelEventFields{.initObj = std::move(input)});
}

/// Takes the key's show of the day, unless it is taken.
bool claimDailyShow(std::string_view key)
{
    const Millis now = Loop::current().wallTime();
    Value record = Context::storageManager().userData();
    // A rolling day, not a calendar one: after a show at 10:00, the key is refused until just past
    // 10:00 the next day.
    if (now - Millis(record["autoPopTimeStamps"][key].toInt64()) <= ONE_DAY)
        return false;
    record.editMembers()["autoPopTimeStamps"].set(key, now.count());
    Context::storageManager().flushData();
    return true;
}

bool areAllModesLocked()
{
    // One mode with a zero time is enough to make this false.
    const LobbyModel& lobby = Context::lobbyModel();
    return lobby.bonusTime() != 0 && lobby.tourneyTime() != 0 && lobby.duelTime() != 0;
}

void addGameEndEvents(PendingEvents& events)
{
    constexpr std::string_view slot = CrossPromotionModel::MODES_LOCKED_SLOT;
    // The rule is asked last, because asking may use up the day's show even if another condition
    // then kept the panel shut.
    if (!SetupMap::FIRST_RUN && Context::crossPromotionModel().hasPromoGames(slot) && areAllModesLocked() &&
        AutoPopController::showAutoPopupPanel("crossPromotion", false))
        events.push_back(openPanel(OpenPanelEvent::CROSS_PROMOTION_PANEL, CrossPromotionPanelInput{std::string(slot)}));

    if (const auto games = Context::gameModel().gameSessionsCounter(); !SetupMap::FIRST_RUN && games > 0)
        events.push_back(
            make<AdEvent>(AdEvent::TRIGGER_AD, AdEventFields{std::string(AdsModel::GAME_END_TRIGGER), games}));

    // Queued after the promotion and the ad, so it is dispatched once those have had their turn.
    events.push_back(make<TutorialEvent>(TutorialEvent::TRIGGER_TUTORIAL,
                                         TutorialEventFields{TutorialsModel::TUTORIAL_TRIGGER_RETURN_TO_MAP}));
}

} // namespace

void AutoPopController::registerLevelUp(int32_t newLevel)
{
    // A mark, not a count: two level-ups before the lobby shows open one panel.
    _levelUpMade = true;
    Context::adsModel().trackEvent("levelUp", Value::object({{"xpLevel", newLevel}}));
}

void AutoPopController::registerUnlockedSaloon(std::string_view environment)
{
    // A second unlock before the lobby shows replaces the first.
    _saloonUnlocked = environment;
}

void AutoPopController::registerGameEndData()
{
    _gameEnded = true;
}

void AutoPopController::showAutoPopElements()
{
    PendingEvents events;
    if (Context::isRegisteredGuest() && !SetupMap::FIRST_RUN && showAutoPopupPanel("welcomePanel", false))
        events.push_back(openPanel(OpenPanelEvent::WELCOME_PANEL));
    // The exchange clears the mark as it reads it, so the next lobby show doesn't open the panel
    // again.
    if (std::exchange(_levelUpMade, false))
        events.push_back(openPanel(OpenPanelEvent::LEVEL_UP_PANEL));
    if (const std::string saloon = std::exchange(_saloonUnlocked, {}); !saloon.empty())
        events.push_back(openPanel(OpenPanelEvent::SALOON_UNLOCKED_PANEL, SaloonUnlockedPanelInput{saloon}));
    if (!SetupMap::FIRST_RUN && !Context::userModel().hasRated() && showAutoPopupPanel("rateGame", false))
        events.push_back(openPanel(OpenPanelEvent::RATE_PANEL));
    if (!Context::friendsModel().invitableFriends().empty() && showAutoPopupPanel("inviteFriends"))
        events.push_back(openPanel(OpenPanelEvent::INVITE_FRIENDS_PANEL));
    if (std::exchange(_gameEnded, false))
        addGameEndEvents(events);
    _lobbyShows = true;
    executePendingEvents(std::move(events));
}

void AutoPopController::holdPendingEvents()
{
    _lobbyShows = false;
}

void AutoPopController::executePendingEvents(PendingEvents events)
{
    if (events.empty())
        return;
    // At most one event goes out per round. If the first opens a panel, the second waits until a
    // round finds no panel open.
    if (_lobbyShows && Context::popUpManager().panelsNo() == 0) {
        Context::dispatcher().dispatchEvent(*events.front());
        events.pop_front();
    }
    // The rest travels on in the timer's own copy. While the lobby is away the rounds go on
    // without dispatching, so the queue is kept, not dropped.
    Context::scope().after(QUEUE_INTERVAL, [events] { executePendingEvents(events); });
}

void AutoPopController::clearJustLaunched()
{
    // With no set left, isDue() skips its launch branch.
    _launchTimeFlags.reset();
}

bool AutoPopController::showAutoPopupPanel(std::string_view key, bool needsFacebook)
{
    const Value& rule = AUTO_POP[key];
    if (!Context::isOnline() || (needsFacebook && !Context::isFBConnected()))
        return false;
    if (!rule["showAtLaunch"] && !rule["showAfterGames"] && !rule["showChance"])
        return false;

    const double chance = rule["showChance"] ? rule["showChance"].toReal() : 1;
    // The order matters: the daily show is claimed only after the rule is due and the chance has
    // come up, so a lost roll doesn't cost the day. The launch chance, though, is spent in isDue()
    // before the roll.
    return isDue(key, rule) && Loop::current().random().next() <= chance &&
           (!rule["showOncePerDay"] || claimDailyShow(key));
}

bool AutoPopController::isDue(std::string_view key, const Value& rule)
{
    // The emplace succeeds once per key, so a second question during the launch falls through to
    // the count of games.
    if (rule["showAtLaunch"] && _launchTimeFlags && _launchTimeFlags->emplace(key).second)
        return true;
    if (!rule["showAfterGames"])
        return true;
    const double games = Context::gameModel().gameSessionsCounter();
    // With showFirstAfter 3 and showAfterGames 5, the pop-up is due after 3, 8 and 13 games. The
    // check for more than zero keeps it shut before the first game.
    return games > 0 && std::fmod(games - rule["showFirstAfter"].toReal(), rule["showAfterGames"].toReal()) == 0;
}

void AutoPopController::reset()
{
    AUTO_POP = {};
    _levelUpMade = _gameEnded = _lobbyShows = false;
    _saloonUnlocked.clear();
    // Makes a new, empty set, so launch chances count again even after clearJustLaunched().
    _launchTimeFlags.emplace();
}

} // namespace lunaveil
