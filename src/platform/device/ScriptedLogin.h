#pragma once

#include "platform/device/LoginService.h"

namespace lunaveil {

/// A login service whose session and outcomes a test decides.
class ScriptedLogin : public LoginService {
public:
    bool isSupported() const override { return true; }
    void initialise() override {}
    std::optional<AccessToken> accessToken() const override { return session; }
    std::optional<std::string> authenticationToken() const override { return limitedSession; }
    void login(const std::vector<std::string>& permissions) override { requests.push_back(permissions); }

    /// Also what a session that is withdrawn from outside looks like.
    void logout() override
    {
        const std::string oldId = session ? session->userId : "";
        session.reset();
        limitedSession.reset();
        dispatchEvent(LoginEvent(LoginEvent::PROFILE_CHANGED, {}, oldId));
    }

    void succeed(AccessToken token)
    {
        session = std::move(token);
        dispatchEvent(LoginEvent(LoginEvent::SUCCESS, session->userId));
    }

    std::optional<AccessToken> session;
    std::optional<std::string> limitedSession;
    /// The permissions of each login that was asked for.
    std::vector<std::vector<std::string>> requests;
};

} // namespace lunaveil
