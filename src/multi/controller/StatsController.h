#pragma once

#include "platform/base/Scope.h"
#include "platform/base/Value.h"

namespace lunaveil {

class ServerEvent;

/// Records statistics events in the player's stored record and posts them to the relay that the server names.
class StatsController {
public:
    StatsController();

    /// A fresh value for "session_hash" or "instance_id".
    static std::string newHash();

    /// Every event is dropped until there is an init endpoint. `onStatsReady` runs only with a relay.
    void initStats(std::string awsInitEndpoint, std::string awsRelayEndpoint, bool isBrowserAwsCompat,
                   const Callback& onStatsReady = {});
    void addStatsEvent(std::string_view type, Value data, bool sendImmediatly = false);
    /// Without a list: all the stored events, whichever controller recorded them.
    void sendStatsEvents(Value statsObject = {});
    void startOnlinePinging();

    /// Values that belong to the game under way, for its events to read.
    void setStatsData(std::string_view key, Value data);
    Value getStatsData(std::string_view key, Value defaultValue = {}) const;
    void clearStatsData(std::initializer_list<std::string_view> preserveKeys = {});

    void attemptsStat(const ServerEvent& start);
    void roundEndStat(const ServerEvent& end);
    void helperStat(std::string_view helperId, int32_t price, bool isBot);
    void awardStat(std::string_view currency, int32_t value, std::string_view type, bool sendImmediatly = true);
    void ratingStat(bool hasRated);
    void mergeStat(std::string_view guestId);
    void xPromoStat(std::string_view slot, std::string_view promotedGame);

private:
    bool isOn() const;
    /// Adds the game's id to the fields.
    void addGameEvent(std::string_view type, Value data, bool sendImmediatly = true);
    void ping(bool initialLogin);

    std::string _initEndpoint;
    std::string _relayEndpoint;
    Value _statsData = Value::object();
    Scope _pings;
};

} // namespace lunaveil
