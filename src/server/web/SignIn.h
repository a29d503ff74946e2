#pragma once

#include "platform/base/Scope.h"
#include "server/Catalogue.h"
#include "server/store/Store.h"
#include "server/web/NewAccounts.h"
#include "server/web/WebCall.h"

namespace lunaveil {

/// Gives a token and a secret for a name and its passphrase; the first use of a name registers it. The secret
/// replaces the one that the device gives beside them, if it is the account's.
class SignIn {
public:
    /// A new name counts among the address's new accounts.
    SignIn(Store& store, const Catalogue& catalogue, NewAccounts& newAccounts)
        : _store(store), _catalogue(catalogue), _newAccounts(newAccounts)
    {
    }

    /// Answers once the passphrase is hashed, which takes long on purpose and happens off the loop.
    void signIn(const WebCall& call, const Answerer& answer);
    /// Revokes the secret and its device's token; refuses a secret that proves no account.
    void signOut(const WebCall& call, const Answerer& answer);

private:
    struct Attempt {
        std::string name;
        std::string peer;
        /// The keys under which a failure counts.
        std::string nameKey;
        std::string peerKey;
        Credentials::Login login;
        /// Of the passphrase that was given; empty when it could not be computed.
        std::string hash;
        /// The secret that the device held for the account, which the new one replaces.
        std::string replaced;
    };

    struct Failures {
        int count = 0;
        Micros lockedUntil{};
    };

    void onHashed(Attempt& attempt);
    Value conclude(Attempt& attempt);
    bool isLocked(const std::string& key) const;
    void countFailure(const std::string& key, int freeTries);

    Store& _store;
    const Catalogue& _catalogue;
    NewAccounts& _newAccounts;
    /// By name key. They hold sockets, and so must not travel with the work, which may outlive the server.
    TextMap<Answerer> _underWay;
    TextMap<size_t> _underWayByPeer;
    TextMap<Failures> _failures;
    Scope _scope;
};

} // namespace lunaveil
