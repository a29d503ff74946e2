/*
 * Carries a request to open a panel: the event's type selects the panel, and the fields hold its
 * input, its placement and whether the background is locked.
 */
#pragma once

#include "core/events/GenericEvent.h"
#include "core/events/InitObj.h"
#include "platform/base/Geometry.h"

#include <optional>

namespace lunaveil {

// An aggregate, so a sender can name just the fields it needs. Designated initializers must follow
// the order of declaration, so moving a field can break such senders.
struct OpenPanelEventFields {
    InitObj initObj;
    std::optional<Point> offset;
    bool centerOnScreen = true;
    bool fitToScreen = true;
    // The alerts' fields have no such flag; here a sender that wants the background left unlocked
    // must set it to false.
    bool lockBackground = true;
};

/// Opens the panel whose name is the event's type.
class OpenPanelEvent : public GenericEvent<OpenPanelEventFields> {
public:
    static constexpr std::string_view DONE_PANEL = "donePanel";
    static constexpr std::string_view DUEL_TYPE_PANEL = "duelTypePanel";
    static constexpr std::string_view DUEL_START_PANEL = "duelStartPanel";
    static constexpr std::string_view DUEL_END_PANEL = "duelEndPanel";
    // Takes a plain GameEndInput, while the duel and tourney end panels have their own structs
    // derived from it.
    static constexpr std::string_view BONUS_END_PANEL = "bonusEndPanel";
    static constexpr std::string_view BUY_EXTRA_TIME_PANEL = "buyExtraTimePanel";
    static constexpr std::string_view TOURNEY_TYPE_PANEL = "tourneyTypePanel";
    static constexpr std::string_view TOURNEY_START_PANEL = "tourneyStartPanel";
    static constexpr std::string_view TOURNEY_END_PANEL = "tourneyEndPanel";
    static constexpr std::string_view CROSS_PROMOTION_PANEL = "crossPromotionPanel";
    // The value has a capital D that the constant's name doesn't suggest; comparison is
    // case-sensitive, so use the constant and not a retyped string.
    static constexpr std::string_view COOLDOWN_PANEL = "coolDownPanel";
    static constexpr std::string_view CHALLENGE_FRIEND_PANEL = "challengeFriendPanel";
    static constexpr std::string_view GIFTS_PANEL = "giftsPanel";
    static constexpr std::string_view LIKE_PANEL = "likePanel";
    static constexpr std::string_view SALOON_UNLOCKED_PANEL = "saloonUnlockedPanel";
    static constexpr std::string_view PASSED_FRIEND_PANEL = "passedFriendPanel";
    static constexpr std::string_view LEVEL_UP_PANEL = "levelUpPanel";
    static constexpr std::string_view RATE_PANEL = "ratePanel";
    static constexpr std::string_view INVITE_FRIENDS_PANEL = "inviteFriendsPanel";
    static constexpr std::string_view LEADERBOARD_PANEL = "leaderBoardPanel";
    static constexpr std::string_view LOCALES_PANEL = "localesPanel";
    static constexpr std::string_view PROFILE_PANEL = "profilePanel";
    static constexpr std::string_view TUTORIAL_PANEL = "tutorialPanel";
    static constexpr std::string_view FB_CONNECTING_PANEL = "fbConnectingPanel";
    static constexpr std::string_view CONFIRM_BUY_PANEL = "confirmBuyPanel";
    static constexpr std::string_view WELCOME_PANEL = "welcomePanel";
    static constexpr std::string_view PERMISSIONS_PANEL = "permissionsPanel";

    using GenericEvent::GenericEvent;
};

} // namespace lunaveil
