/*
 * Holds the lobby's rooms, bots and cooldowns, restores them from a record and writes them back
 * under the same keys. Calls name a room type, which `modeOf` maps to one of three cooldown slots.
 * A cooldown that is set, loaded or skipped is announced, stored and reflected in a local
 * notification, while the ticker only counts down, announces and now and then stores. The
 * environments are derived from the rooms, and their order gives the saloon numbers.
 */
#include "multi/model/LobbyModel.h"

#include "core/managers/LangManager.h"
#include "core/utils/ArrayUtil.h"
#include "multi/controller/CallsMap.h"
#include "multi/controller/SetupMap.h"
#include "multi/controller/StatsController.h"
#include "multi/controller/server/LevelsModel.h"
#include "multi/controller/server/Settlement.h"
#include "multi/events/LobbyEvent.h"
#include "multi/model/FriendsModel.h"
#include "multi/model/PlayerRecord.h"
#include "multi/model/TutorialsModel.h"
#include "multi/model/UserModel.h"
#include "multi/model/vos/Config.h"
#include "platform/base/Diagnostics.h"
#include "platform/device/Device.h"

#include <fmt/format.h>

namespace lunaveil {

namespace {

/// Where a mode keeps its cooldown and finds its settings.
struct Mode {
    // Slot in `_cooldowns`, so no two modes may share it.
    size_t index;
    const char* storageKey;
    // Pointers to members, so the settings are read from the config at each use and not when this
    // table is built.
    int32_t Config::*cooldown;
    int32_t Config::*unlockCost;
};

constexpr Mode BONUS_MODE{0, "bonusTime", &Config::BONUS_COOLDOWN, &Config::BONUS_UNLOCK_COST};
constexpr Mode DUEL_MODE{1, "duelTime", &Config::DUEL_COOLDOWN, &Config::DUEL_UNLOCK_COST};
constexpr Mode TOURNEY_MODE{2, "tourneyTime", &Config::TOURNEY_COOLDOWN, &Config::TOURNEY_UNLOCK_COST};
constexpr std::array MODES{BONUS_MODE, DUEL_MODE, TOURNEY_MODE};

/// Every store writes the whole file, so running cooldowns are not stored at every tick.
constexpr uint32_t TICKS_PER_STORE = 5;
constexpr Seconds NOTIFICATION_MARGIN = 5s;

const Mode* modeOf(std::string_view roomType)
{
    if (roomType == RoomVO::BONUS_TYPE)
        return &BONUS_MODE;
    if (roomType == RoomVO::DUEL_TYPE)
        return &DUEL_MODE;
    // Both tourney sizes share one slot, so a cooldown started by one holds for the other.
    if (roomType == RoomVO::TOURNEY_4_TYPE || roomType == RoomVO::TOURNEY_8_TYPE)
        return &TOURNEY_MODE;
    return nullptr;
}

/// A bot's id may be "BOT" and the id of the person it was modelled on, whom the player must not recognise.
bool isKnownToPlayer(const UserVO& bot)
{
    const std::string& playerId = Context::userModel().userId();
    // An empty id would be found in every string and strike out all the bots.
    if (!playerId.empty() && bot.userId.find(playerId) != std::string::npos)
        return true;
    // "BOT123" gives "123". The minimum keeps `substr` from throwing on an id shorter than three
    // characters.
    const auto personId = std::string_view(bot.userId).substr(std::min<size_t>(3, bot.userId.size()));
    FriendsModel& friends = Context::friendsModel();
    return friends.getFriendById(personId) || friends.getInvitableFriendById(personId);
}

void announceTimers()
{
    Context::dispatch(LobbyEvent(LobbyEvent::UPDATE_LOBBY_TIMERS));
}

} // namespace

LobbyModel::LobbyModel() : _ticker([this](int32_t elapsed) { onTick(elapsed); }) {}

void LobbyModel::loadLobbyData(const Value& lobby)
{
    if (!lobby)
        return;

    _rooms = fromValue<std::vector<RoomVO>>(lobby["rooms"]);
    _environments.clear();
    // The number is looked up in the list as it grows, so an environment enters once, at its first
    // room: rooms in A, B, A give A, B.
    for (const RoomVO& room : _rooms)
        if (getSaloonNumber(room.environment) == 0)
            _environments.push_back(room.environment);

    _bots = fromValue<std::vector<UserVO>>(lobby["bots"]);
    std::erase_if(_bots, isKnownToPlayer);
    // Comes last because it stores the whole record: called earlier, it would write the old rooms
    // and bots.
    loadCooldowns(lobby);
}

void LobbyModel::loadCooldowns(const Value& lobby)
{
    // A missing or negative time must not leave a slot below 0, since the code tests for exactly 0
    // to tell that a mode is free.
    for (const Mode& mode : MODES)
        _cooldowns[mode.index] = std::max(lobby[mode.storageKey].toInt(), 0);
    onCooldownsChange();
}

void LobbyModel::setCooldown(std::string_view roomType, bool isWinner, bool isGameStart)
{
    // A type without a mode changes no slot, though the announcement and the store still follow.
    if (const Mode* mode = modeOf(roomType))
        _cooldowns[mode->index] = cooldownAfter(roomType, Context::config().*mode->cooldown, isWinner, isGameStart);
    onCooldownsChange();
}

bool LobbyModel::skipCooldown(std::string_view roomType, bool isWinner)
{
    const Mode* mode = modeOf(roomType);
    if (!mode)
        return false;
    if (!isWinner) {
        const int32_t cost = getCoolDownUnlockCost(roomType);
        // A cost of 0 or less marks a cooldown that can't be bought off, not a free one. Both
        // tests come before any change, so a refusal leaves the account and the cooldown as they
        // were.
        if (cost <= 0 || Context::userModel().getCurrency(COOLDOWN_CURRENCY) < cost)
            return false;
        Context::userModel().alterCurrency(-cost, COOLDOWN_CURRENCY);
    }

    _cooldowns[mode->index] = 0;
    store();
    updateNotification();
    // Only a paid skip is reported to the server and the statistics; a winner's stays local.
    if (!isWinner) {
        Context::callsMap().skipCooldown(roomType);
        Context::statsController().setStatsData("ticket_paid", true);
    }
    announceTimers();
    return true;
}

int32_t LobbyModel::getCoolDownTime(std::string_view roomType) const
{
    const Mode* mode = modeOf(roomType);
    return mode ? _cooldowns[mode->index] : 0;
}

int32_t LobbyModel::getCoolDownUnlockCost(std::string_view roomType) const
{
    const Mode* mode = modeOf(roomType);
    return mode ? Context::config().*mode->unlockCost : 0;
}

const RoomVO* LobbyModel::getRoom(std::string_view environment, std::string_view roomType) const
{
    const auto found = std::ranges::find_if(
        _rooms, [&](const RoomVO& room) { return room.environment == environment && room.type == roomType; });
    return found == _rooms.end() ? nullptr : &*found;
}

const RoomVO* LobbyModel::getRoomById(std::string_view id) const
{
    const auto found = std::ranges::find(_rooms, id, &RoomVO::id);
    return found == _rooms.end() ? nullptr : &*found;
}

std::vector<std::string> LobbyModel::getEnvironmentsByXP(int32_t xpLevel) const
{
    return LevelsModel::environmentsOpenAt(_rooms, xpLevel);
}

bool LobbyModel::isEnvironmentUnlocked(std::string_view environment) const
{
    // The duel room's level stands for the whole environment; one without a duel room counts as
    // locked.
    const RoomVO* room = getRoom(environment, DUEL_TYPE);
    return room && room->minLevel <= Context::userModel().xpLevel();
}

std::string LobbyModel::highestUnlockedEnvironment() const
{
    const RoomVO* highest = nullptr;
    // The strict comparison keeps the first among equals: with minimum levels 1, 5 and 5, a player
    // at level 6 gets the second room.
    for (const RoomVO& room : _rooms)
        if (room.minLevel <= Context::userModel().xpLevel() && (!highest || room.minLevel > highest->minLevel))
            highest = &room;
    if (highest)
        return highest->environment;
    return _environments.empty() ? "" : _environments.front();
}

const RoomVO* LobbyModel::getChallengeRoom(const UserVO& user, const FriendVO& friend_) const
{
    // The lower of the two levels decides: players at 12 and 7 get what is open at 7.
    const auto open = getEnvironmentsByXP(std::min(user.xpLevel, friend_.xpLevel));
    const RoomVO* room = nullptr;
    // Walks back from the end of the list. If no bet suits both purses, `room` stays at the list's
    // first environment, so the result may be a room that one of them can't pay for. It is null
    // when nothing is open.
    for (auto environment = open.rbegin(); environment != open.rend(); ++environment) {
        room = getRoom(*environment, DUEL_TYPE);
        if (user.balance().covers(room->bet) && Price{friend_.coins, friend_.cash}.covers(room->bet))
            break;
    }
    return room;
}

std::string LobbyModel::getPreselectedLevel(std::string_view environment, bool firstRun) const
{
    if (!TutorialsModel::TUTORIALS_ENABLED)
        return {};
    if (firstRun)
        return "tutor_1";
    for (const auto& [levelId, obstacle] : Context::config().TUTORIAL_LEVELS) {
        const TutorialVO* tutorial = Context::tutorialsModel().getTutorial("tutor_" + obstacle);
        // A level belongs to an environment when its id contains the environment's name. A level
        // whose tutorial isn't found is passed over.
        if (levelId.find(environment) != std::string::npos && tutorial && !tutorial->viewed)
            return levelId;
    }
    return {};
}

std::vector<UserVO> LobbyModel::getBots(size_t count) const
{
    std::vector<UserVO> drawn;
    // The tutor sits at the first duel. A first run can come to a tourney too, when the server learns of it only
    // after the lobby has shown, and a bracket with empty places would never begin.
    if (SetupMap::FIRST_RUN && count > 0)
        drawn.emplace_back(
            Value::object({{"userId", "BOT_TUTOR"}, {"username", "Tutor"}, {"photoPath", "portraits/tutor"}}));

    // Drawn from a copy, so that `_bots` keeps every account for the next call.
    std::vector<UserVO> left = _bots;
    while (drawn.size() < count && !left.empty())
        drawn.push_back(*ArrayUtil::getRandomElement(left, true));
    return drawn;
}

bool LobbyModel::hasBots(size_t count) const
{
    // Mirrors `getBots`, where the tutor takes one of the places: on a first run two bots are
    // enough for a count of three. Change both together.
    const size_t tutor = SetupMap::FIRST_RUN && count > 0 ? 1 : 0;
    return tutor + _bots.size() >= count;
}

int LobbyModel::getRoomTypeCode(const RoomVO* room)
{
    constexpr std::array TYPES{BONUS_TYPE, DUEL_TYPE, TOURNEY_4_TYPE, TOURNEY_8_TYPE};
    const auto type = room ? std::ranges::find(TYPES, room->type) : TYPES.end();
    // One bit for each type by its place in `TYPES`: bonus 1, duel 2, then 4 and 8 for the
    // tourneys. Reordering the array would change the codes. Null or an unknown type gives 0.
    return type == TYPES.end() ? 0 : 1 << (type - TYPES.begin());
}

size_t LobbyModel::getSaloonNumber(std::string_view environment) const
{
    const auto found = std::ranges::find(_environments, environment);
    return found == _environments.end() ? 0 : static_cast<size_t>(found - _environments.begin()) + 1;
}

std::string LobbyModel::getSaloonCode(std::string_view environment) const
{
    return fmt::format("s{}", getSaloonNumber(environment));
}

void LobbyModel::onTick(int32_t elapsed)
{
    ++_ticks;
    // Tested before the subtraction, so the tick that brings the last cooldown to 0 is still
    // announced, and the idle ones after it are not.
    if (std::ranges::max(_cooldowns) == 0)
        return;
    for (int32_t& time : _cooldowns)
        time = std::max(time - elapsed, 0);
    announceTimers();
    if (_ticks % TICKS_PER_STORE == 0)
        store();
}

void LobbyModel::onCooldownsChange() const
{
    announceTimers();
    store();
    updateNotification();
}

void LobbyModel::updateNotification() const
{
    LocalNotifications& notifications = Device::current().localNotifications();
    if (!ENABLE_LOCAL_NOTIFICATIONS || !notifications.isSupported)
        return;
    // Cancelled before anything is decided, so a notification set for earlier times can't outlast
    // them.
    notifications.cancel(COOLDOWNS_CLEAR_NOTIFICATION);
    // One is set only while all three modes are cooling down. With 60, 300 and 120 seconds left it
    // is due after 305, when the longest has run out.
    if (std::ranges::min(_cooldowns) == 0)
        return;

    const LangManager& lang = Context::langManager();
    try {
        notifications.notify({.id = COOLDOWNS_CLEAR_NOTIFICATION,
                              .delay = Seconds(std::ranges::max(_cooldowns)) + NOTIFICATION_MARGIN,
                              .alert = lang.getLang("cooldownsNotification_title"),
                              .title = lang.getLang("cooldownsNotification_message"),
                              .body = lang.getLang("cooldownsNotification_label")});
    } catch (const std::exception& error) {
        console::print(fmt::format("The cooldowns' notification cannot be set: {}", error.what()));
    }
}

void LobbyModel::store() const
{
    // Rooms and bots are written even when only a cooldown has changed, because the record is
    // replaced as a whole. The keys must stay those that `loadLobbyData` reads.
    Value lobby = Value::object({{"rooms", toValue(_rooms)}});
    for (const Mode& mode : MODES)
        lobby.set(mode.storageKey, _cooldowns[mode.index]);
    lobby.set("bots", toValue(_bots));
    storeForPlayer("lobby", std::move(lobby));
}

} // namespace lunaveil
