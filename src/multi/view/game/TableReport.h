#pragma once

#include "platform/base/Value.h"

namespace lunaveil {

struct GameTable;

/// The player's cards as they are shown, and whether the host agrees, for tools that play the game from outside.
Value describeTable(const GameTable& table);

} // namespace lunaveil
