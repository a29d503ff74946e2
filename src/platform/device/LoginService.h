#pragma once

#include "platform/base/EventDispatcher.h"

#include <optional>

namespace lunaveil {

/// The proof of a login, and whose it is.
struct AccessToken {
    std::string token;
    std::string userId;
    /// Since 1970.
    Millis expires{};
};

/// What a login service announces. An empty id means no profile.
class LoginEvent : public Event {
public:
    static constexpr std::string_view SUCCESS = "loginSuccess";
    static constexpr std::string_view CANCELLED = "loginCancelled";
    static constexpr std::string_view ERROR = "loginError";
    static constexpr std::string_view ACCESS_TOKEN_CHANGED = "accessTokenChanged";
    static constexpr std::string_view PROFILE_CHANGED = "profileChanged";

    explicit LoginEvent(std::string_view type, std::string profileId = {}, std::string oldProfileId = {})
        : Event(type), profileId(std::move(profileId)), oldProfileId(std::move(oldProfileId))
    {
    }

    std::string profileId;
    std::string oldProfileId;
};

/// Gives the player an identity that outlives the device. Outcomes arrive as `LoginEvent`s.
class LoginService : public EventDispatcher {
public:
    virtual bool isSupported() const = 0;
    virtual bool supportsGameRequests() const { return false; }

    /// Takes up the session of an earlier run, if there is one.
    virtual void initialise() = 0;
    virtual std::optional<AccessToken> accessToken() const = 0;
    /// What a limited login gives in place of an access token.
    virtual std::optional<std::string> authenticationToken() const { return std::nullopt; }

    virtual void login(const std::vector<std::string>& permissions) = 0;
    virtual void logout() = 0;
};

} // namespace lunaveil
