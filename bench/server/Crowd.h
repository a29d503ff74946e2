#pragma once

#include "platform/wire/ServerAccess.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace lunaveil::bench {

/// Players who duel each other without end, each turning a card once a second. When a deck runs out its player
/// resigns and both search again, so that deals and settlements are part of the load.
class Crowd {
public:
    struct Account {
        std::string id;
        std::string secret;
    };

    /// Nobody connects before `grow`.
    Crowd(const ServerAccess& access, std::vector<Account> accounts, std::string roomId);

    /// Returns once that many have been dealt their first game; false if they are not within three minutes.
    bool grow(size_t players);
    /// The milliseconds from each move to its answer since the last call.
    std::vector<double> takeLatencies();
    /// Refused moves and dropped connections.
    int failures() const { return _failures; }

private:
    class Member;

    void run(const std::stop_token& stop, size_t first);

    ServerAccess _access;
    std::vector<Account> _accounts;
    std::string _roomId;
    std::atomic<size_t> _wanted = 0;
    std::atomic<size_t> _dealt = 0;
    std::atomic<int> _failures = 0;
    std::mutex _mutex;
    std::vector<double> _latencies;
    std::vector<std::jthread> _threads;
};

} // namespace lunaveil::bench
