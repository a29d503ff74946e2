#pragma once

#include "platform/base/Scope.h"

#include <string>

namespace lunaveil {

class CallsMap;

/// Takes a player from the login service's session to their account, bringing a guest's progress along,
/// and back out again. `CallsMap` offers its operations to the rest of the game.
class LoginFlow {
public:
    explicit LoginFlow(CallsMap& calls) : _calls(calls) {}

    void start();
    bool isAuthenticated() const;
    void loginUser();
    /// `profileId` says whose the session is when it has no access token to say so.
    void onLoggedIn(const std::string& profileId = {});
    void logoutUser();

private:
    void logIn(const std::string& userId, const std::string& token);
    void mergeGuest();
    void onMerged();
    void onMergeFailed();
    void finish();
    void onLoginFailed();
    void onLoggedOut();
    /// The session of that account has ended.
    void onSignedOut(const std::string& accountId);
    void playAsOwnGuest();
    void endFlow();

    CallsMap& _calls;
    std::string _previousGuestId;
    /// The player asked for the login or logout under way.
    bool _explicitLogin = false;
    /// A sign-in that the player asked for lasts until their data has loaded or it has failed; a second request in
    /// between joins it, since a second cover would lie over the first one's dialog for good.
    bool _underWay = false;
    Scope _flow;
    Scope _scope;
};

} // namespace lunaveil
