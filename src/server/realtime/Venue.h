#pragma once

#include "server/realtime/Presence.h"
#include "server/store/Ledger.h"

#include <fmt/format.h>

namespace lunaveil {

/// What all matches and tables share.
struct Venue {
    Store& store;
    Ledger& ledger;
    const Catalogue& catalogue;
    /// The host name under which matches are played, when it is not the lobby's.
    std::string matchHost;
    Presence presence;
    uint64_t namesGiven = 0;

    /// For a match or a table. Clients read the room's id from the part before the underscore.
    std::string newName(const RoomVO& room) { return fmt::format("{}_{}", room.id, ++namesGiven); }
};

} // namespace lunaveil
