#pragma once

#include "multi/model/vos/UserVO.h"
#include "platform/base/Time.h"

#include <span>

namespace lunaveil {

/// What a `GameServer` needs of the host that runs it. The host may destroy the server inside `endGame`,
/// `endBonusGame` and `doneTimeout`, but not inside the other calls.
class ILocalController {
public:
    virtual ~ILocalController() = default;

    /// Stores the variable and announces the change. "players" is one live list, changed in place.
    virtual void setRoomVariable(std::string_view name, Value value) = 0;
    virtual Value getRoomVariable(std::string_view name) const = 0;
    /// Delivers the answer to a command to each of `players`.
    virtual void serverCommand(std::span<const UserVO> players, std::string_view cmd, const Value& params) = 0;
    /// Takes one use of a helper from the user; false when they can't pay. The host knows the prices:
    /// the server passes "" and 0.
    virtual bool chargeHelper(std::string_view userId, std::string_view helperId, std::string_view currency,
                              int32_t amount) = 0;

    virtual void endBonusGame(double progress, std::string_view endingType) = 0;
    /// `scores` and `progress` are objects keyed by user id, and the host's to keep.
    virtual void endGame(const UserVO& winner, Value scores, Value progress, std::string_view endingType) = 0;
    /// The done time has run out. The game goes on until the host calls the server's own `doneTimeout`.
    virtual void doneTimeout() = 0;
    /// The host's entry for bought time, which it passes on to the server.
    virtual void increaseDoneTime(Seconds time) = 0;
};

} // namespace lunaveil
