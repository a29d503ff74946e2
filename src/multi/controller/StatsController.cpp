/*
 * Collects events in the player's stored record and posts them in one batch, so unsent events
 * outlast the process once they are flushed. The typed methods build the fields of one event,
 * `addGameEvent` adds the game's id, `addStatsEvent` adds user, type and time, and
 * `sendStatsEvents` empties the list and reports it. `initStats` has to come first, since events
 * are dropped without an init endpoint. Controllers share the stored list, but each has its own
 * endpoints and its own values for the game under way.
 */
#include "multi/controller/StatsController.h"

#include "core/managers/StorageManager.h"
#include "core/service/ServiceCaller.h"
#include "core/utils/ViewUtil.h"
#include "multi/controller/Context.h"
#include "multi/controller/GameStats.h"
#include "multi/controller/SetupMap.h"
#include "multi/events/ServerEvent.h"
#include "multi/model/UserModel.h"
#include "multi/model/vos/Config.h"
#include "platform/base/Crypto.h"
#include "platform/base/Json.h"
#include "platform/base/Loop.h"

#include <algorithm>

namespace lunaveil {
namespace {

constexpr std::string_view STORAGE_KEY = "awsStats";

std::string md5Text(std::string_view text)
{
    return crypto::toHex(crypto::md5(text));
}

// Joins the name and the lower-case platform: a platform of "IOS" would give "lunaveil_ios".
std::string gameId()
{
    std::string platform(ViewUtil::getPlatform());
    // Taking `unsigned char` matters, because `std::tolower` is undefined for negative values,
    // which a plain `char` can hold.
    std::ranges::transform(platform, platform.begin(), [](unsigned char c) { return std::tolower(c); });
    return SetupMap::GAME_NAME + "_" + platform;
}

} // namespace

StatsController::StatsController()
{
    // Set once for each controller, so all its events share the value until `clearStatsData` drops
    // it or another one is set.
    setStatsData("session_hash", newHash());
}

std::string StatsController::newHash()
{
    constexpr uint64_t LIMIT = 10'000'000'000'000'000;
    // The remainder lies between 0 and 9999999999999999, so at most 16 digits go into the hash.
    // The result is 32 hex digits, whatever the number.
    return md5Text(std::to_string(Loop::current().random().bits() % LIMIT));
}

void StatsController::initStats(std::string awsInitEndpoint, std::string awsRelayEndpoint, bool,
                                const Callback& onStatsReady)
{
    _initEndpoint = std::move(awsInitEndpoint);
    _relayEndpoint = std::move(awsRelayEndpoint);
    if (SetupMap::SEND_STATS && !_relayEndpoint.empty() && onStatsReady)
        onStatsReady();
}

// Looks only at the init endpoint. The relay is tested apart, in `initStats` before the callback
// and in `sendStatsEvents` before the post.
bool StatsController::isOn() const
{
    return SetupMap::SEND_STATS && !_initEndpoint.empty();
}

void StatsController::addStatsEvent(std::string_view type, Value data, bool sendImmediatly)
{
    if (!isOn())
        return;
    data.set("uid", Context::userModel().userId());
    data.set("type", type);
    // Rounds down to whole seconds: 12.9 becomes 12.
    data.set("timestamp", std::chrono::floor<std::chrono::seconds>(Loop::current().wallTime()).count());

    Value record = Context::storageManager().userData();
    // The first event after a send finds no list, since sending erases the key; `editMembers`
    // makes room for a new one.
    record.editMembers()[STORAGE_KEY].push(std::move(data));
    // Sending flushes the record itself, so only the waiting case needs a flush of its own.
    if (sendImmediatly)
        sendStatsEvents();
    else
        Context::storageManager().flushData();
}

void StatsController::sendStatsEvents(Value statsObject)
{
    if (!isOn())
        return;
    // Takes the list out of the record and flushes before the post goes out, so a second call
    // can't send the same events again. `statsObject` keeps hold of the list after the key is
    // erased. A list passed by the caller leaves the stored events alone.
    if (statsObject.isNull()) {
        Value record = Context::storageManager().userData();
        statsObject = record[STORAGE_KEY];
        record.erase(STORAGE_KEY);
        Context::storageManager().flushData();
    }
    if (statsObject.isNull() || _relayEndpoint.empty())
        return;

    const UserModel& user = Context::userModel();
    // A user without a token sends the word "null", and the hash is made from that same word: for
    // user id "42" it covers "null42". Token and hash must change together.
    const std::string token = user.token().empty() ? "null" : user.token();
    ServiceCaller::report(_relayEndpoint, user.userId(),
                          Value::object({{"userId", user.userId()},
                                         {"token", token},
                                         {"hash", md5Text(token + user.userId())},
                                         {"data", json::stringify(statsObject)}}));
}

void StatsController::startOnlinePinging()
{
    // Drops the timer of an earlier login; otherwise two would run side by side and count the
    // player twice.
    _pings.clear();
    const Seconds interval(Context::config().ONLINE_USER_PING);
    // An interval of zero or less turns pinging off, the first ping included.
    if (!(interval > 0s))
        return;
    // The login is reported at once. With an interval of 60 seconds, pings go out at 0 with true,
    // then at 60 and 120 with false.
    ping(true);
    _pings.every(interval, [this] { ping(false); });
}

void StatsController::setStatsData(std::string_view key, Value data)
{
    _statsData.set(key, std::move(data));
}

Value StatsController::getStatsData(std::string_view key, Value defaultValue) const
{
    return _statsData[key] ? _statsData[key] : defaultValue;
}

void StatsController::clearStatsData(std::initializer_list<std::string_view> preserveKeys)
{
    Value kept = Value::object();
    // Keys without a value are skipped, so they don't turn into empty entries. "session_hash" gets
    // no special treatment: it survives only if the caller names it.
    for (const std::string_view key : preserveKeys) {
        if (_statsData.has(key))
            kept.set(key, _statsData[key]);
    }
    _statsData = kept;
}

void StatsController::attemptsStat(const ServerEvent& start)
{
    // `current` yields nothing when there is no game to describe, and then no event is recorded.
    // The other two game events work the same way.
    if (const auto game = GameStats::current(*this))
        addGameEvent("attempts", game->attempt(start.round));
}

void StatsController::roundEndStat(const ServerEvent& end)
{
    // The relay knows this type with its trailing blank.
    if (const auto game = GameStats::current(*this))
        addGameEvent("round_end ", game->roundEnd(end.winner, end.endingType));
}

void StatsController::helperStat(std::string_view helperId, int32_t price, bool isBot)
{
    if (const auto game = GameStats::current(*this))
        addGameEvent("helper", game->helperUse(helperId, price, isBot));
}

void StatsController::awardStat(std::string_view currency, int32_t value, std::string_view type, bool sendImmediatly)
{
    // An award of nothing, or one without a currency, leaves no event; a negative value is still
    // recorded.
    if (value == 0 || currency.empty())
        return;
    addGameEvent("award", Value::object({{"currency_name", currency}, {"currency_val", value}, {"award_type", type}}),
                 sendImmediatly);
}

void StatsController::ratingStat(bool hasRated)
{
    addGameEvent("rating", Value::object({{"rated", hasRated}}));
}

void StatsController::mergeStat(std::string_view guestId)
{
    addGameEvent("mobile_merge", Value::object({{"guestId", guestId}}));
}

void StatsController::xPromoStat(std::string_view slot, std::string_view promotedGame)
{
    // Goes past `addGameEvent`, since this event names its source game and platform in fields of
    // its own instead of "gameId".
    addStatsEvent("xpromo_stats",
                  Value::object({{"session_hash", getStatsData("session_hash", "")},
                                 {"src_game", SetupMap::GAME_NAME},
                                 {"src_platform", "mobile"},
                                 {"src_slot", slot},
                                 {"dst_game", promotedGame},
                                 {"dst_platform", "mobile"}}),
                  true);
}

// Sends at once unless told otherwise, whereas `addStatsEvent` stores by default. Each event sent
// this way also takes along whatever was still waiting in the record.
void StatsController::addGameEvent(std::string_view type, Value data, bool sendImmediatly)
{
    data.set("gameId", gameId());
    addStatsEvent(type, std::move(data), sendImmediatly);
}

void StatsController::ping(bool initialLogin)
{
    addGameEvent("log_online_users", Value::object({{"initialLogin", initialLogin}}));
}

} // namespace lunaveil
