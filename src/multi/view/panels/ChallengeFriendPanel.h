#pragma once

#include "core/ui/Panel.h"
#include "multi/events/PanelInputs.h"

namespace lunaveil {

/// Asks before a friend is challenged, puts a friend's challenge to the player, or says that a friend has declined.
/// Takes a `ChallengeFriendPanelInput`.
class ChallengeFriendPanel : public Panel {
public:
    static constexpr auto CHALLENGE_REQUEST = ChallengeFriendPanelInput::Type::challengeRequest;
    static constexpr auto CHALLENGE_RESPONSE = ChallengeFriendPanelInput::Type::challengeResponse;
    static constexpr auto CHALLENGE_REJECT = ChallengeFriendPanelInput::Type::challengeReject;

protected:
    void createChildren() override;

private:
    std::string message() const;
    void createAnswerButtons();
    /// As it is now, which may not be what it was when the panel was asked for.
    std::string_view friendStatus() const;
    bool canBeAccepted() const;

    void onAccept();
    void onReject();
    void answer(bool accepted) const;

    ChallengeFriendPanelInput _challenge;
};

} // namespace lunaveil
