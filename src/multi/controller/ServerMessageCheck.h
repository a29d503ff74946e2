#pragma once

#include "multi/events/ServerEvent.h"

#include <functional>

namespace lunaveil {

/// What the game takes from the game server. A message with a field that is missing, of the wrong kind or out of its
/// range is named on the console and refused whole, so that none of it reaches the account or the table. A change of
/// friends' statuses is the exception: it is a list of separate news, and keeps those that can be read.
namespace serverMessages {

/// Tells whether the lobby has a room of this id.
using RoomCheck = std::function<bool(std::string_view roomId)>;

/// The fields of a response that becomes an event; nothing for a response that is refused or of no known name.
std::optional<ServerEventFields> checkedResponse(std::string_view command, const Value& params,
                                                 const RoomCheck& isRoom);
/// Whether the changed variables of a game room may be kept.
bool areUsableVariables(const Value& variables);

} // namespace serverMessages
} // namespace lunaveil
