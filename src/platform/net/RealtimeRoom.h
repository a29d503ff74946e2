#pragma once

#include "platform/base/Value.h"

#include <algorithm>

namespace lunaveil {

/// A game room as the server last described it. Its client keeps it current until it leaves the room.
struct RealtimeRoom {
    /// The lobby room's id, "_" and a suffix.
    std::string name;
    /// The login names of those who are in the room.
    std::vector<std::string> users;
    Value variables = Value::object();

    /// Null when the room lacks it.
    const Value& variable(std::string_view key) const { return variables[key]; }
    int userCount() const { return static_cast<int>(users.size()); }
    bool hasUser(std::string_view user) const { return std::ranges::find(users, user) != users.end(); }
};

} // namespace lunaveil
