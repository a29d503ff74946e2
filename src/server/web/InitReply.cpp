/*
 * Builds the reply by joining pieces of JSON text instead of one large value. The constructor
 * writes the parts that are the same for every player and keeps them as text, so later changes to
 * the configuration don't reach them. `of` then writes the player's own parts and fits them
 * between the stored ones. Friends and helpers are looked up anew for each reply, so the store and
 * the catalogue must outlive this object.
 */
#include "server/web/InitReply.h"

#include "platform/base/Json.h"
#include "server/web/Telemetry.h"

namespace lunaveil {

namespace {

// Turns {"a":1} into "a":1, so that several objects can be joined into one. An empty object would
// give an empty text and leave a stray comma in `of`, so pass only objects with members.
std::string membersOf(const Value& object)
{
    const std::string text = json::stringify(object);
    return text.substr(1, text.size() - 2);
}

/// Copies each part once, where formatting would copy the whole several times as it grows.
std::string joined(std::initializer_list<std::string_view> parts)
{
    size_t length = 0;
    for (const std::string_view part : parts)
        length += part.size();
    std::string whole;
    whole.reserve(length);
    for (const std::string_view part : parts)
        whole += part;
    return whole;
}

Value settingsOf(const ServerConfig& config, const std::string& origin)
{
    const auto at = [&](std::string_view path) { return origin + std::string(path); };
    // Without a file the endpoint's key is still sent, but with an empty value.
    const bool hasCrossPromotion = !config.crossPromotionFile.empty();
    // The game never calls an "init" endpoint of the statistics, but records nothing without one.
    Value settings =
        Value::object({{"loggingEndpoint", at(Telemetry::ERRORS_PATH)},
                       {"funnelEndpoint", at(Telemetry::FUNNEL_PATH)},
                       {"crossPromoEndpoint", hasCrossPromotion ? at(InitReply::CROSS_PROMOTION_PATH) : Value()},
                       {"selectAllFriends", 0},
                       {"awsInitEndpoint", at(Telemetry::STATS_PATH)},
                       {"awsRelayEndpoint", at(Telemetry::STATS_PATH)},
                       {"isBrowserAWSCompat", false},
                       {"awsXpromoInitEndpoint", at(Telemetry::PROMOTION_STATS_PATH)},
                       {"awsXpromoRelayEndpoint", at(Telemetry::PROMOTION_STATS_PATH)}});
    // Pairs hold pointers, which spares copies of the texts. An address that isn't configured is
    // left out altogether.
    for (const auto& [key, address] :
         {std::pair{"supportAddress", &config.supportAddress}, {"privacyAddress", &config.privacyAddress}}) {
        if (!address->empty())
            settings.set(key, *address);
    }
    return settings;
}

Value giftsOf(const Account& account)
{
    // The id is what `Batch::deleteMessages` later receives. The quantity is 1 because each gift
    // is an entry of its own, and `Batch::addHelper` adds one helper for it.
    Value requests = Value::list();
    for (const Gift& gift : account.gifts) {
        requests.push(Value::object({{"id", gift.id},
                                     {"to", Value::object({{"id", account.id()}, {"name", account.user.username}})},
                                     {"from", Value::object({{"id", gift.senderId}, {"name", gift.senderName}})},
                                     {"data", Value::object({{"gift", gift.helper}, {"qty", 1}})}}));
    }
    return requests;
}

} // namespace

InitReply::InitReply(Store& store, const Catalogue& catalogue, const ServerConfig& config, const std::string& origin,
                     const std::string& host)
    : _store(store), _catalogue(catalogue)
{
    Value common = Value::object(
        {{"revisions", Value::object({{"dataRev", store.revisionOf(catalogue.gameDataFile)},
                                      {"graphicsRev", 0},
                                      {"soundsRev", 0},
                                      {"minRequiredVersion", config.minRequiredVersion},
                                      {"recommendedVersion", config.recommendedVersion}})},
         {"assetsPath", origin + "/"},
         {"debug", config.debug},
         {"config", settingsOf(config, origin)},
         {"autoPop", catalogue.autoPop},
         {"ads", Value::object({{"networks", Value::list()}, {"showAds", false}, {"triggers", Value::list()}})},
         {"servers", Value::list({host})}});
    // Must come before `membersOf`: once the members are text, none can be set.
    if (config.notification)
        common.set("notification", config.notification);
    _common = membersOf(common);
    // Kept apart from `_common` because the player's cooldowns go into the same "lobby" object,
    // before its brace closes.
    _commonLobby = membersOf(Value::object({{"rooms", toValue(catalogue.rooms)}, {"bots", toValue(catalogue.bots)}}));
}

std::string InitReply::of(const Account& account, bool withFriends, std::string_view secret) const
{
    const Value own =
        Value::object({{"firstRun", account.firstRun},
                       {"userData", account.user.toObject()},
                       {"helpers", helpersOf(account)},
                       {"profile", Value::object({{"trophies", toValue(account.trophies)}})},
                       {"dailyBonus", Value::object({{"cooldown", account.dailyBonusCooldown.secondsLeft()}})},
                       {"tutorials", toValue(account.tutorials)}});
    // Seconds left, not points in time, so the device's clock needn't agree with the server's.
    // They hold only for the moment of the reply and can't be stored with the common part.
    const Value cooldowns = Value::object({{"bonusTime", account.bonusCooldown.secondsLeft()},
                                           {"duelTime", account.duelCooldown.secondsLeft()},
                                           {"tourneyTime", account.tourneyCooldown.secondsLeft()}});
    std::string friends;
    if (withFriends) {
        // A comma goes before each friend but the first. Without friends the text stays empty and
        // the reply holds an empty list.
        for (const Accounts::Friend& each : _store.accounts.friendsOf(account))
            friends.append(friends.empty() ? "" : ",").append(friendOf(each));
    }
    // Hexadecimal digits, which need no escaping.
    const std::string handedOver = secret.empty() ? "" : R"(,"secret":")" + std::string(secret) + '"';
    // The literals open and close the braces around the bare members, and the last two close
    // "fbData" and the reply. `handedOver` brings its own comma, as it may be empty. The temporary
    // texts live until `joined` returns, so its views stay valid.
    return joined({"{", _common, ",", membersOf(own), handedOver, R"(,"lobby":{)", _commonLobby, ",",
                   membersOf(cooldowns), R"(},"fbData":{"appFriends":[)", friends,
                   R"(],"invitableFriends":[],"gifts":)", json::stringify(giftsOf(account)), "}}"});
}

// The experience only as far as it makes the level, which decides the rooms of a challenge.
std::string InitReply::friendOf(const Accounts::Friend& friend_) const
{
    const ExperienceTable& levels = _catalogue.experience;
    const size_t level = static_cast<size_t>(levelForPoints(levels, friend_.xpPoints));
    // If level 3 starts at 500 points, a friend on it with 730 is sent as 500. Below level 1 the
    // table isn't read and 0 is sent.
    const int32_t levelsStart = level >= 1 ? levels[level].xp : 0;
    return json::stringify(Value::object({{"userId", friend_.id},
                                          {"username", friend_.name},
                                          {"photoPath", friend_.photo},
                                          {"xpPoints", levelsStart},
                                          {"coins", friend_.coins},
                                          {"winnings", friend_.wins}}));
}

Value InitReply::helpersOf(const Account& account) const
{
    // Goes through the catalogue, not the account's stock: a helper the player never held is
    // listed with 0, and one that the catalogue lacks is not sent.
    Value stock = Value::list();
    for (const HelperVO& helper : _catalogue.helpers) {
        const auto held = account.helpers.find(helper.name);
        const int32_t amount = held == account.helpers.end() ? 0 : held->second;
        stock.push(Value::object({{"name", helper.name}, {"amount", amount}, {"cooldown", 0}}));
    }
    return stock;
}

} // namespace lunaveil
