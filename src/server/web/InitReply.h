#pragma once

#include "server/Catalogue.h"
#include "server/ServerConfig.h"
#include "server/store/Store.h"

namespace lunaveil {

/// Writes the reply of "multi/initGame": what is the same for everyone, made once, around the player's own.
class InitReply {
public:
    static constexpr std::string_view CROSS_PROMOTION_PATH = "/crossPromotion.json";

    /// `origin` is the server's web address, without a path.
    InitReply(Store& store, const Catalogue& catalogue, const ServerConfig& config, const std::string& origin,
              const std::string& host);

    /// In JSON. Friends are only for a player who has shown their token. A secret goes only to the device that
    /// is to hold it, in the reply that makes or claims its account.
    std::string of(const Account& account, bool withFriends, std::string_view secret = {}) const;

private:
    Value helpersOf(const Account& account) const;
    std::string friendOf(const Accounts::Friend& friend_) const;

    Store& _store;
    const Catalogue& _catalogue;
    // Members in JSON, without braces. They are most of the reply, and writing them anew would be most of the work.
    std::string _common;
    std::string _commonLobby;
};

} // namespace lunaveil
