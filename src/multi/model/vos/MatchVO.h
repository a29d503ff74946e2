#pragma once

#include "multi/model/vos/UserVO.h"
#include "platform/base/Scope.h"

namespace lunaveil {

/// The players seated for a match and, inside a tourney's bracket, where its winner goes.
struct MatchVO {
    std::string id;
    /// Of the match's room on the game server.
    std::string password;
    std::string roomId;
    /// By seat; a seat that is still free holds nothing.
    std::vector<std::optional<UserVO>> users;
    /// The host of the match, when it is not the lobby's.
    std::string server;
    bool isReady = false;
    std::optional<UserVO> winner;
    /// The round, from 0.
    int32_t stage = 0;
    Ref<MatchVO> nextMatch;
    /// The seat that the winner takes in `nextMatch`.
    int32_t nextMatchIndex = 0;
    bool isStarted = false;
    /// The pending finish of a match between two bots.
    Handle finishTimeout;

    MatchVO() = default;
    explicit MatchVO(const Value& plain) { fromObject(plain); }

    void fromObject(const Value& plain);
    Value toObject() const;

    /// -1 for a user who is not seated.
    int getUserIndex(std::string_view userId) const;
    /// Null for a free seat, or one beyond the list.
    const UserVO* userAt(size_t seat) const;
    /// In seat order, without the free seats.
    std::vector<UserVO> seatedUsers() const;

    static constexpr auto fields()
    {
        return std::tuple{field("id", &MatchVO::id),
                          field("password", &MatchVO::password),
                          field("roomId", &MatchVO::roomId),
                          field("users", &MatchVO::users),
                          field("server", &MatchVO::server),
                          field("isReady", &MatchVO::isReady),
                          field("winner", &MatchVO::winner),
                          field("stage", &MatchVO::stage),
                          field("nextMatch", &MatchVO::nextMatch),
                          field("nextMatchIndex", &MatchVO::nextMatchIndex),
                          field("isStarted", &MatchVO::isStarted),
                          field("finishTimeout", &MatchVO::finishTimeout)};
    }
};

/// A timer can't travel: its plain form only tells whether it is pending.
template <>
struct Plain<Handle> {
    static Value write(const Handle& timer) { return timer.active() ? 1 : 0; }
    static Handle read(const Value&) { return {}; }
};

template <>
struct Plain<Ref<MatchVO>> {
    static Value write(const Ref<MatchVO>& match) { return match ? match->toObject() : Value(); }
    static Ref<MatchVO> read(const Value& source) { return source.isObject() ? make<MatchVO>(source) : nullptr; }
};

} // namespace lunaveil
