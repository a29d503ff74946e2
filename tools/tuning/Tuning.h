#pragma once

#include "multi/controller/server/LevelsModel.h"
#include "multi/controller/server/Settlement.h"
#include "platform/base/Files.h"
#include "tuning/SimulatedGame.h"

namespace lunaveil {

/// Measures the compiled levels, bots and rooms by letting a steady reference player loose on them: one who
/// plans two cards ahead, moves every 1.5 s and buys no helpers. It prints Markdown tables.
class Tuning {
public:
    /// `games` is the number played for each level in each measurement.
    Tuning(const files::Path& assets, int games);

    void printSaloons() const;
    void printLevels() const;
    /// The decks and the paces of the bots that would meet the targets, in the saloons whose names hold `only`.
    void printSuggestions(std::string_view only) const;

private:
    struct Saloon {
        /// From 1.
        int number = 0;
        RoomVO duel;
        RoomVO bonus;
        std::vector<const Level*> levels;
        Value botSettings;
    };

    struct Duels {
        double won = 0;
        /// In seconds, sorted.
        std::vector<double> lengths;
    };

    struct Duel {
        bool won = false;
        double progress = 0;
        Seconds length{};
    };

    SimulatedGame::Result play(const Level& level, const std::vector<Value>& seats) const;
    Duel playDuel(const Level& level, const Value& botSettings) const;
    Duels playDuels(const Saloon& saloon, const Value& botSettings) const;
    /// The share of deals on which the reference player, alone, collects all gold.
    double finishedShare(const Level& level) const;
    /// The games that one new player has played when each saloon opens.
    std::vector<int> playCareer() const;
    /// What a figure should be in a saloon, when it goes evenly from the first to the last.
    double target(const Saloon& saloon, double first, double last) const;

    int _games;
    GameServer::Options _options;
    LevelsModel _levels;
    ExperienceTable _experience;
    Price _startingPurse;
    std::vector<Saloon> _saloons;
    Value _referencePlayer;
};

} // namespace lunaveil
