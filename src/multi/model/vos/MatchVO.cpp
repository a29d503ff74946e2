/*
 * Looks up the players of a match by user or by seat, passing over free seats, and converts the
 * match through its field list.
 */
#include "multi/model/vos/MatchVO.h"

#include <algorithm>

namespace lunaveil {

void MatchVO::fromObject(const Value& plain)
{
    readFields(*this, plain);
}

Value MatchVO::toObject() const
{
    return toValue(*this);
}

int MatchVO::getUserIndex(std::string_view userId) const
{
    const auto seat = std::ranges::find_if(users, [&](const auto& user) { return user && user->userId == userId; });
    return seat == users.end() ? -1 : static_cast<int>(seat - users.begin());
}

// The pointer leads into `users`, so it holds only until that list changes.
const UserVO* MatchVO::userAt(size_t seat) const
{
    return seat < users.size() && users[seat] ? &*users[seat] : nullptr;
}

// Positions here aren't seats: a free seat 0 puts the player of seat 1 first.
std::vector<UserVO> MatchVO::seatedUsers() const
{
    std::vector<UserVO> seated;
    for (const auto& user : users) {
        if (user)
            seated.push_back(*user);
    }
    return seated;
}

} // namespace lunaveil
