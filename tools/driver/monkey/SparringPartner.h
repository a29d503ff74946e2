#pragma once

#include "driver/monkey/Chance.h"
#include "platform/net/RealtimeClient.h"
#include "platform/wire/ServerAccess.h"

namespace lunaveil {

/// A fickle person on the game server, who gives the monkey duels against people. It has no table and plays no
/// card, but searches, challenges, chats, gives up, asks for rematches and vanishes, each when it likes.
class SparringPartner {
public:
    SparringPartner(ServerAccess access, std::string userId, std::string secret, uint64_t seed);

    /// Where and whom it will look for from now on.
    void follow(std::string roomId, std::string playerId);

private:
    void act();
    void actAtTable();
    void onResponse(const RealtimeEvent& response);

    ServerAccess _access;
    std::string _userId;
    Chance _chance;
    std::string _roomId;
    std::string _playerId;
    RealtimeClient _client;
    Scope _scope;
};

} // namespace lunaveil
