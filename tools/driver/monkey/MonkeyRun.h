#pragma once

#include "driver/monkey/Auditor.h"
#include "driver/monkey/Monkey.h"
#include "driver/monkey/SlowHttpClient.h"
#include "driver/monkey/SparringPartner.h"
#include "driver/monkey/Watchdog.h"
#include "server/CompanionServer.h"
#include "server/HeldPort.h"

namespace lunaveil {

struct MonkeyOptions {
    /// Empty at first; takes the game's data and the server's.
    files::Path folder;
    uint64_t seed = 1;
    size_t games = 10;
    Monkey::Mischief mischief;
    /// Cutting the network, stopping the server, and killing the game.
    bool cutsNetwork = false;
    bool stopsServer = false;
    bool killsGame = false;
    /// On average; a game takes about a hundred.
    size_t stepsBetweenFaults = 450;
    /// Web calls take their time.
    bool lags = false;
    /// Brings a `SparringPartner`; else all games are against bots.
    bool hasCompany = false;
    /// After the first game, is given the level and the purse for every saloon. Else it works its way up.
    bool regular = false;
    Monkey::Trace trace;
};

/// A monkey's life with the game, from a first run on, through as many restarts as come: runs the game and a
/// server on the current loop, which should be a virtual one, plays tricks on both and checks after every step.
class MonkeyRun {
public:
    struct Tally {
        /// Played to their end.
        size_t games = 0;
        size_t gamesAgainstPeople = 0;
        /// The games that were begun, by room id.
        std::map<std::string, size_t> rooms;
        size_t launches = 0;
        size_t kills = 0;
        size_t networkCuts = 0;
        size_t serverStops = 0;
        size_t comparisons = 0;
        /// Queued, and found booked once.
        size_t callsBooked = 0;
    };

    explicit MonkeyRun(MonkeyOptions options);
    ~MonkeyRun();

    /// Until the games have been played to an end and the books compared. Throws `std::runtime_error` at the first
    /// thing that is wrong.
    void play();

    Tally tally() const;
    /// Null between two runs of the game.
    DrivenGame* game() { return _game.get(); }

private:
    enum class Fault { cutNetwork, stopServer, killGame };

    void step();
    void check();
    void visitBooks();
    void provide();

    void planFault();
    void strike();
    void healFaults();
    void excuseInterruption(bool endsRun);

    void startServer();
    void launch();
    void quit();
    void restartAfresh();
    bool isServerInReach() const { return _server && _online; }
    bool isAtRest() const;
    void note(const std::string& deed) const;

    MonkeyOptions _options;
    Chance _chance;
    Monkey _monkey;
    /// While the server is stopped, so that it comes back where the game left it.
    HeldPorts _serverPorts;
    ServerOptions _serverOptions;
    GameOptions _gameOptions;
    std::optional<CompanionServer> _server;
    std::optional<Auditor> _auditor;
    std::unique_ptr<DrivenGame> _game;
    std::optional<SlowHttpClient> _slowHttp;
    std::optional<SparringPartner> _partner;
    Watchdog _watchdog;
    Tally _tally;

    /// Strikes in the middle of whatever goes on, when so many turns of the loop have passed.
    std::optional<Fault> _fault;
    size_t _fuse = 0;
    /// Only turns with a batch of calls under way count.
    bool _aimsAtBatch = false;
    bool _online = true;
    /// The game runs on to the end of the step, but reaches nothing, and what it stores is thrown away.
    bool _killed = false;
    Micros _healingTime{};
    size_t _gamesProvidedFor = 0;
    Scope _gameListeners;
    Scope _scope;
};

} // namespace lunaveil
