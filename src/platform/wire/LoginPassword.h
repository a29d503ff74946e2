#pragma once

#include "platform/base/Value.h"

namespace lunaveil {

/// The password of a game-server login: the login name and some of its parameters, signed with the game key.
std::string loginPassword(std::string_view gameKey, std::string_view name, const Value& params);

} // namespace lunaveil
