/*
 * Plays a crowd of duelling players from a few threads, each with its own loop, dialer and
 * members, so that a member is touched only by the thread that made it. `grow` raises `_wanted`,
 * which the threads read on each turn of `run` to log in more accounts. A member then searches,
 * starts its match and moves on a timer, while messages from the server drive its state. What
 * crosses threads is either atomic or, as the latencies are, held under `_mutex`.
 */
#include "Crowd.h"

#include "platform/base/Loop.h"
#include "platform/wire/ClientSession.h"
#include "platform/wire/LoginPassword.h"
#include "platform/wire/Protocol.h"

namespace lunaveil::bench {

namespace {

/// Enough that the players never wait for each other, only for the server.
constexpr size_t THREADS = 3;
/// Of those who have connected but not been dealt yet.
constexpr size_t MOST_ARRIVING = 60;

} // namespace

class Crowd::Member : ClientSession::Observer {
public:
    Member(Crowd& crowd, Dialer& dialer, const Account& account)
        : _crowd(crowd), _session(dialer, {"127.0.0.1", crowd._access.gamePort}, *this)
    {
        _session.send(Value::object({{"type", protocol::LOGIN},
                                     {"name", account.id},
                                     {"password", loginPassword(crowd._access.gameKey, account.id, {})},
                                     {"secret", account.secret}}));
        search();
        // The random delay spreads the ticks of the players, so that their moves do not reach the
        // server in one burst each second.
        _scope.after(Seconds(Loop::current().random().next()), [this] { _scope.every(1s, [this] { move(); }); });
    }

private:
    void request(std::string_view command, Value params = Value::object())
    {
        _session.send(Value::object({{"type", protocol::REQUEST}, {"command", command}, {"params", params}}));
    }

    void search() { request("searchMatch", Value::object({{"roomId", _crowd._roomId}})); }

    void move()
    {
        if (!_playing)
            return;
        // A deck of two cards gives two moves, on the ticks that find 2 and 1; the third finds 0
        // and resigns.
        if (_deck-- == 0)
            return request("resignGame");
        _movesSent.push_back(Loop::current().now());
        request("gameCommand.transferCard", Value::object({{"from", "deck"}, {"to", "main"}}));
    }

    void onMessage(const Value& message) override
    {
        const std::string& command = message["command"].text();
        const Value& params = message["params"];
        if (command == "serverCommand") {
            onAnswer(params["params"]["success"].truthy());
        } else if (const Value& match = params["match"]; match["isReady"]) {
            request("startGame", Value::object({{"matchId", match["id"]}, {"password", match["password"]}}));
        } else if (const Value& deck = message["variables"]["deck"]) {
            _playing = true;
            _deck = std::ssize(deck.items());
            _movesSent.clear();
            // `exchange` returns the old flag, so a member adds 1 at its first deal and 0 at later
            // ones: `_dealt` counts players, not games.
            _crowd._dealt += !std::exchange(_everDealt, true);
        } else if (command == "endDuelGame") {
            _playing = false;
            search();
        }
    }

    void onAnswer(bool success)
    {
        // Answers carry no reference to their move here; they are matched by order, the oldest
        // move first.
        const std::chrono::duration<double, std::milli> latency = Loop::current().now() - _movesSent.front();
        _movesSent.pop_front();
        _crowd._failures += !success;
        const std::lock_guard lock(_crowd._mutex);
        _crowd._latencies.push_back(latency.count());
    }

    void onOpened() override {}
    void onResumed() override {}
    void onDropped() override { ++_crowd._failures; }
    void onEnded(std::string_view) override { ++_crowd._failures; }

    Crowd& _crowd;
    ClientSession _session;
    bool _playing = false;
    bool _everDealt = false;
    ptrdiff_t _deck = 0;
    std::deque<Micros> _movesSent;
    Scope _scope;
};

Crowd::Crowd(const ServerAccess& access, std::vector<Account> accounts, std::string roomId)
    : _access(access), _accounts(std::move(accounts)), _roomId(std::move(roomId))
{
    // Thread 0 takes accounts 0, 3, 6 and so on, thread 1 takes 1, 4, 7. No account is used twice
    // and none needs a lock.
    for (size_t first = 0; first < THREADS; ++first)
        _threads.emplace_back([this, first](const std::stop_token& stop) { run(stop, first); });
}

// `players` must not exceed the number of accounts. 1800 waits of 100 ms make the three minutes,
// and any failure ends them early.
bool Crowd::grow(size_t players)
{
    _wanted = players;
    // The last to come may be left without an opponent for a while, as others search again.
    for (int waits = 0; waits < 1800 && _dealt + 1 < players && _failures == 0; ++waits)
        std::this_thread::sleep_for(100ms);
    return _dealt + 1 >= players;
}

std::vector<double> Crowd::takeLatencies()
{
    const std::lock_guard lock(_mutex);
    return std::exchange(_latencies, {});
}

void Crowd::run(const std::stop_token& stop, size_t first)
{
    Loop loop;
    Dialer dialer(_access.certificate);
    std::deque<Member> members;
    for (size_t next = first; !stop.stop_requested();) {
        // With 500 wanted and none dealt the bound is 60, so each thread connects 20; once 10 are
        // dealt it rises to 70.
        for (; next < std::min<size_t>(_wanted, _dealt + MOST_ARRIVING); next += THREADS)
            members.emplace_back(*this, dialer, _accounts[next]);
        loop.turn();
        if (!dialer.poll())
            dialer.wait(loop.idleTime(10ms));
    }
}

} // namespace lunaveil::bench
