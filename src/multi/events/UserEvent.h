#pragma once

#include "core/events/GenericEvent.h"

namespace lunaveil {

struct UserVO;

struct UserEventFields {
    /// The account model's own record; set with `USER_DATA_CHANGE` only.
    const UserVO* user = nullptr;
};

/// Announces a change of the player's account, login, language or friends.
class UserEvent : public GenericEvent<UserEventFields> {
public:
    static constexpr std::string_view USER_DATA_CHANGE = "userData";
    static constexpr std::string_view USER_LOADED = "userLoaded";
    static constexpr std::string_view USER_LOGIN = "userLogin";
    static constexpr std::string_view USER_LOGIN_FAILED = "userLoginFailed";
    static constexpr std::string_view USER_LOGOUT = "userLogout";
    static constexpr std::string_view LOCALE_CHANGE = "localeChange";
    static constexpr std::string_view FRIENDS_CHANGE = "friendsChange";
    static constexpr std::string_view ACTIVE_TIME_TICK = "activeTimeTick";
    static constexpr std::string_view ACTIVE_TIME_AWARD = "activeTimeAward";

    using GenericEvent::GenericEvent;
};

} // namespace lunaveil
