#pragma once

#include "core/events/GenericEvent.h"

namespace lunaveil {

struct LobbyEventFields {
    std::string friendId;
    std::string environment;
};

/// What happens in the lobby: its timers tick, a saloon is chosen, a friend is challenged.
class LobbyEvent : public GenericEvent<LobbyEventFields> {
public:
    static constexpr std::string_view UPDATE_LOBBY_TIMERS = "updateLobbyTimers";
    static constexpr std::string_view OPEN_ROOM_SELECTOR = "openRoomSelector";
    static constexpr std::string_view SELECT_ENVIRONMENT = "selectEnvironment";
    static constexpr std::string_view CHALLENGE_FRIEND = "challengeFriend";

    using GenericEvent::GenericEvent;
};

} // namespace lunaveil
