#pragma once

#include "multi/controller/server/Settlement.h"
#include "multi/model/vos/FriendVO.h"
#include "multi/model/vos/MatchVO.h"
#include "multi/model/vos/RoomVO.h"
#include "multi/model/vos/UserVO.h"
#include "platform/base/Scope.h"
#include "platform/base/Value.h"

// What models and controllers hand to the panels and alerts that they open, as the `initObj` of an event.

namespace lunaveil {

/// What the game screen is shown with.
struct GameScreenInput {
    std::string environment;
    MatchVO match;
};

struct NoCurrencyAlertInput {
    std::string currency;
};

struct ServerErrorAlertInput {
    enum class Type { simpleError, blockingError, fatalError };

    Type type = Type::simpleError;
    /// The language key of the message.
    std::string error;
    std::vector<std::string> errorParams;
    Callback callback;
};

struct UpdateAppAlertInput {
    enum class Type { forcedUpdate, recommendedUpdate, notification };

    Type type = Type::notification;
    /// {title, message, button, url}, as the server sent it.
    Value notification;
};

struct SaloonUnlockedPanelInput {
    std::string environment;
};

struct CrossPromotionPanelInput {
    std::string slot;
};

struct LocalesPanelInput {
    bool fromStartScreen = false;
};

struct CoolDownPanelInput {
    /// A room type.
    std::string type;
    /// Runs once the cooldown is skipped or over.
    Callback callback;
};

struct ChallengeFriendPanelInput {
    enum class Type { challengeRequest, challengeResponse, challengeReject };

    Type type = Type::challengeRequest;
    FriendVO friend_;
    RoomVO room;
    std::function<void(bool accepted, const RoomVO& room)> callback;
};

struct InviteFriendsPanelInput {
    enum class Mode { inviteFriendsMode, challengeFriendsMode, sendGiftMode, askGiftMode };

    Mode mode = Mode::inviteFriendsMode;
    /// The helper to send, in `sendGiftMode`.
    std::string gift = {};
};

struct DuelTypePanelInput {
    std::string environment;
    std::optional<UserVO> player1;
    std::optional<UserVO> player2;
};

struct DuelStartPanelInput {
    std::string environment;
    std::optional<UserVO> player1;
    std::optional<UserVO> player2;
    /// Set for a challenge, sent or received.
    std::string friendId;
    /// These two answer a received challenge.
    std::string matchId;
    bool accept = false;
};

struct TourneyTypePanelInput {
    std::string environment;
};

/// A player as a results box shows them.
struct PlayerResult {
    std::string username;
    std::string photoPath;
    bool winner = false;
    int32_t score = 0;
};

/// All that the bonus end panel takes, and what the other two end panels start from.
struct GameEndInput {
    bool isWinner = false;
    std::string endingType;
    int32_t score = 0;
    std::string environment;
    Prizes prizes;
};

struct DuelEndPanelInput : GameEndInput {
    PlayerResult player1;
    PlayerResult player2;
};

struct TourneyEndPanelInput : GameEndInput {
    std::string type;
    PlayerResult player;
};

struct TourneyStartPanelInput {
    std::string environment;
    std::string type;
    /// The bracket in its plain form; null before the first round.
    Value tourney;
};

} // namespace lunaveil
