#pragma once

#include "platform/base/Value.h"

namespace lunaveil {

/// An init reply that is safe to hand out, since handing it out overwrites the player's stored record. A field that is
/// missing or of the wrong kind is named on the console and taken from that record, or else left out.
/// Null for a reply that names no player. `storedPlayers` holds the device's records by user id.
Value checkedInitReply(const Value& reply, const Value& storedPlayers);

} // namespace lunaveil
