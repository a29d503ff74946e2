#pragma once

#include "platform/base/Files.h"
#include "platform/device/LoginService.h"
#include "platform/device/SignInPrompt.h"

namespace lunaveil {

struct HttpResponse;

/// Signs a player in to the game's own server with a name and a passphrase; the first use of a name registers it.
/// The session, never the passphrase, is kept in a file that only its owner can read.
class PassphraseLogin : public LoginService {
public:
    /// `api` is the web API's base address. Without a prompt every login fails.
    PassphraseLogin(std::string api, files::Path sessionFile, Ref<ISignInPrompt> prompt);

    bool isSupported() const override { return true; }
    void initialise() override;
    /// A token that has expired counts as none, since the server refuses every call that carries it.
    std::optional<AccessToken> accessToken() const override;
    void login(const std::vector<std::string>& permissions) override;
    void logout() override;

private:
    void submit(const std::string& name, const std::string& passphrase);
    void onAnswer(const HttpResponse& response);
    void closePrompt();
    void setSession(std::optional<AccessToken> session);

    std::string _api;
    files::Path _sessionFile;
    Ref<ISignInPrompt> _prompt;
    std::optional<AccessToken> _session;
    bool _isPromptOpen = false;
    Scope _dialog;
    Scope _try;
};

} // namespace lunaveil
