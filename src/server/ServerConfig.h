#pragma once

#include "platform/base/Record.h"

namespace lunaveil {

/// The configuration file; docs/server.md says what each setting does. An empty text is a setting left out.
struct ServerConfig {
    std::string apiKey;
    std::string cipherKey;
    std::string gameKey;
    std::string certificateFile;
    std::string privateKeyFile;

    /// By room id, or by room type for all rooms of that type.
    std::map<std::string, int32_t> botsMode;
    std::string matchHost;

    std::string crossPromotionFile;
    std::string minRequiredVersion;
    std::string recommendedVersion;
    Value notification;
    /// Where players write to, and where the privacy page lies; without them the game offers neither.
    std::string supportAddress;
    std::string privacyAddress;
    bool debug = false;

    /// What one address may have at once, or in a minute. Players behind one router share its address.
    int32_t connectionsPerAddress = 32;
    int32_t newGuestsPerMinute = 30;

    /// Throws `std::runtime_error` for a setting that is unknown or of the wrong kind.
    static ServerConfig parse(const Value& plain);

    static constexpr auto fields()
    {
        return std::tuple{field("apiKey", &ServerConfig::apiKey),
                          field("cipherKey", &ServerConfig::cipherKey),
                          field("gameKey", &ServerConfig::gameKey),
                          field("certificateFile", &ServerConfig::certificateFile),
                          field("privateKeyFile", &ServerConfig::privateKeyFile),
                          field("botsMode", &ServerConfig::botsMode),
                          field("matchHost", &ServerConfig::matchHost),
                          field("crossPromotionFile", &ServerConfig::crossPromotionFile),
                          field("minRequiredVersion", &ServerConfig::minRequiredVersion),
                          field("recommendedVersion", &ServerConfig::recommendedVersion),
                          field("notification", &ServerConfig::notification),
                          field("supportAddress", &ServerConfig::supportAddress),
                          field("privacyAddress", &ServerConfig::privacyAddress),
                          field("debug", &ServerConfig::debug),
                          field("connectionsPerAddress", &ServerConfig::connectionsPerAddress),
                          field("newGuestsPerMinute", &ServerConfig::newGuestsPerMinute)};
    }
};

} // namespace lunaveil
