#pragma once

#include "core/service/ServiceCaller.h"
#include "platform/base/Time.h"
#include "server/store/Store.h"

namespace lunaveil {

/// Follows one player's account through runs of the game, and compares it with the server's books.
/// What is wrong is thrown as `std::runtime_error`.
class Auditor {
public:
    explicit Auditor(const files::Path& database) : _store(database) {}
    ~Auditor();
    Auditor(const Auditor&) = delete;
    Auditor& operator=(const Auditor&) = delete;

    /// Looks at the running game, whose player must be the same as before and have lost no progress.
    void followAccount();
    /// For when the server has heard all that the game has to tell.
    void compareBooks();

    /// Something has happened that, by design, only the next init reply puts right: the game server has settled a
    /// game without the player. Until then the books may differ.
    void excuse(bool serverMayBeAhead);
    /// The game has ended or lost its connection just now.
    void onInterruption();
    bool isExcused() const { return _excused; }
    /// The game has been started anew, within reach of the server and with nothing left to tell it.
    void onFreshStart();

    /// Changes the books. The game must be started anew to hear of it.
    void endow(int32_t xpPoints, int32_t xpLevel, Price purse);
    struct Opened {
        std::string id;
        /// What proves the account, as its device would hold it.
        std::string secret;
    };

    /// A signed-in player who can enter every room.
    Opened openRichAccount(std::string name);

    size_t comparisons() const { return _comparisons; }
    size_t callsBooked() const { return _callsBooked; }
    size_t callsQueued() const { return _callsQueued; }
    /// Notes each call that any game queues, and each batch that it forms, to be found booked once on the server.
    void watchQueues();
    /// The game is killed just now, with its files as they stand: what it goes on to queue until it is quit dies with
    /// it, as it would with a real kill, so that is not noted. Watching again begins with the next launch.
    void onKilled();

private:
    Account books();
    bool awaitsDailyBonus(const Account& account);
    void checkQueuedCalls();

    Store _store;
    /// As last seen on the device.
    UserVO _player;
    bool _excused = false;
    bool _serverMayBeAhead = false;
    std::vector<Millis> _interruptions;
    size_t _comparisons = 0;
    /// Every call that the game has queued, those that the server has booked in the batches found so far, and the
    /// batches not found yet, by id, with their calls. One refused as too large is never found: its calls go again.
    size_t _callsQueued = 0;
    size_t _callsBooked = 0;
    std::map<std::string, size_t> _batchesUnbooked;
};

} // namespace lunaveil
