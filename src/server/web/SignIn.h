#pragma once

#include "platform/base/Scope.h"
#include "server/Catalogue.h"
#include "server/store/Store.h"
#include "server/web/NewAccounts.h"
#include "server/web/Shares.h"
#include "server/web/WebCall.h"

#include <list>
#include <set>

namespace lunaveil {

/// Gives a token and a secret for a name and its passphrase; the first use of a name registers it. The secret
/// replaces the one that the device gives beside them, if it is the account's.
class SignIn {
public:
    /// A new name counts among the address's new accounts.
    SignIn(Store& store, const Catalogue& catalogue, NewAccounts& newAccounts);

    /// Answers once the passphrase is hashed, which takes long on purpose and happens off the loop. Passphrases wait
    /// their turn, which goes round the addresses that ask.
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

    /// An attempt that waits for its turn, and then for its hash. It holds a socket, and so must not travel with the
    /// work, which may outlive the server.
    struct Turn : Shares::Holder {
        Ref<Attempt> attempt;
        std::string passphrase;
        /// Null once answered.
        Answerer answer;
        /// Among those that wait, and then among those being checked.
        std::optional<Shares::Place> place;
        Micros queued{};

        void evicted() override;
    };

    /// Of an address at a name.
    struct Tries {
        int failed = 0;
        /// Orders them by when they last failed, so that the oldest are forgotten first.
        uint64_t serial = 0;
    };

    struct Failures {
        int count = 0;
        Micros lockedUntil{};
        /// Of a name: the addresses that have failed at it lately. Its lock holds only those that have used up their
        /// own tries.
        TextMap<Tries> from;
        /// Of a name: when the next check for an address within its own tries may start.
        Micros nextOwnTry{};
    };

    /// Starts what may start now, each address in turn.
    void startNext();
    void start(const Ref<Turn>& turn);
    void onHashed(Attempt& attempt);
    Value conclude(Attempt& attempt);
    bool isLocked(const Attempt& attempt) const;
    bool isLocked(const std::string& key) const;
    /// Whether the address still has tries of its own at the name, which wait for the name's gate.
    bool hasOwnTries(const Attempt& attempt) const;
    bool mayStart(const Turn& turn) const;
    void countFailure(const std::string& key, int freeTries);
    void countFailureFrom(const Attempt& attempt);
    void forget(const std::string& nameKey, const std::string& peer);

    Store& _store;
    const Catalogue& _catalogue;
    NewAccounts& _newAccounts;
    Shares _waiting;
    std::list<Ref<Turn>> _queue;
    Shares _checking;
    /// By name key: one at a time for each name, or guesses made side by side would outrun its lock.
    TextMap<Ref<Turn>> _underWay;
    /// When each address that waits or is being checked last had its turn.
    TextMap<uint64_t> _lastTurn;
    uint64_t _turns = 0;
    TextMap<Failures> _failures;
    /// Each address's failures at each name, the oldest first: (name key, address) by serial.
    std::map<uint64_t, std::pair<std::string, std::string>> _tries;
    uint64_t _lastTry = 0;
    /// Wakes the queue when a name's gate opens.
    Handle _wake;
    Scope _scope;
};

} // namespace lunaveil
