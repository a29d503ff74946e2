/*
 * Measures by simulation how the saloons and levels play for a reference player, and prints the
 * findings as Markdown tables. The constructor reads the game's data and the server's, and builds
 * one saloon for each duel room. All measurements go through play(), which runs one game: duels
 * give the share won, bonus games the share of deals finished, and careers the number of games
 * until each saloon opens. The suggestions repeat such measurements with changed decks or bot
 * delays until a target is met. The current loop must have a virtual clock; its random source also
 * picks the seats.
 */
#include "tuning/Tuning.h"

#include "core/utils/ArrayUtil.h"
#include "multi/controller/server/BotTuning.h"
#include "platform/base/Amf3.h"
#include "platform/base/Compression.h"
#include "platform/base/Json.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <ranges>

namespace lunaveil {

namespace {

// Each of these settings holds a pair of numbers, which slowedBy() scales together.
constexpr std::array PACES{"SCAN_ACTION_DELAY", "PLAY_ACTION_DELAY", "DRAW_ACTION_DELAY"};
// An odd number has a true middle: the median is the value at index 25, with 25 careers on either
// side.
constexpr int CAREERS = 51;

// Targets for the reference player, in the first and the last saloon; target() spreads the saloons
// between them evenly.
constexpr double FIRST_SALOON_WINS = 0.70;
constexpr double LAST_SALOON_WINS = 0.45;
constexpr double FIRST_SALOON_FINISHES = 0.65;
constexpr double LAST_SALOON_FINISHES = 0.40;
constexpr int SMALLEST_DECK = 18;
constexpr int LARGEST_DECK = 40;

// Takes the list of keys from the section but the values from botTuning::setting(), so a key that
// the section lacks is missing from the result too.
Value settingsOfSection(const Value& botsConfig, std::string_view section)
{
    Value settings = Value::object();
    for (const auto& [key, value] : botsConfig[section].members())
        settings.set(key, botTuning::setting(botsConfig, section, 0, key));
    return settings;
}

// The fitness values come from the top of the configuration rather than from a saloon's section,
// and the pace is fixed. The same player thus sits in every saloon, which makes the shares
// comparable.
Value referencePlayer(const Value& botsConfig)
{
    Value settings = Value::object({{"MAX_PLANNING_DEPTH", 1}});
    for (const char* key : {"REGULAR_CARD_FITNESS", "CARD_UNDERNEATH_FITNESS", "GOLD_CARD_FITNESS", "KEY_CARD_FITNESS"})
        settings.set(key, botsConfig[key]);
    for (const char* key : PACES)
        settings.set(key, Value::list({1.5, 1.5}));
    return settings;
}

// A factor above 1 lengthens the delays: 1.2 turns [1.5, 2] into [1.8, 2.4]. The change is made to
// a clone, as the saloon's own settings are the base for the next factor tried.
Value slowedBy(const Value& botSettings, double factor)
{
    Value settings = botSettings.clone();
    for (const char* key : PACES)
        settings.set(key, Value::list({settings[key][0].toReal() * factor, settings[key][1].toReal() * factor}));
    return settings;
}

// Needs a sorted list with at least one element. The index is rounded down: with 20 values, a
// share of 0.5 gives 9.5 and so index 9.
template <class T>
T percentile(const std::vector<T>& sorted, double share)
{
    return sorted[static_cast<size_t>(share * static_cast<double>(sorted.size() - 1))];
}

} // namespace

Tuning::Tuning(const files::Path& assets, int games) : _games(games)
{
    const Value data = amf3::decode(zlib::inflate(files::read(assets / "mobileData.bin")));
    const Value server = json::parse(files::read(assets / "server.json"));
    const Value& botsConfig = data["BOTS"]["BOTS_CONFIG"];

    _options.config = GameConfig::fromGameData(data);
    _options.strict = true;
    // The levels have to be loaded before the saloons are built, which keep pointers to them.
    _levels.loadLevels(data["LEVELS"]);
    _experience = fromValue<ExperienceTable>(data["EXPERIENCE_LEVELS"]);
    _startingPurse = fromValue<Price>(server["startingPurse"]);
    _referencePlayer = referencePlayer(botsConfig);

    const auto rooms = fromValue<std::vector<RoomVO>>(server["rooms"]);
    for (const RoomVO& duel : rooms | std::views::filter(&RoomVO::isDuel)) {
        // Numbers start at 1 and follow the order of the duel rooms in the server's data. The
        // number also picks the bot section, "s1" for the first, so reordering the rooms would
        // give them other bots.
        Saloon& saloon = _saloons.emplace_back(static_cast<int>(_saloons.size()) + 1, duel);
        saloon.bonus = *std::ranges::find_if(
            rooms, [&](const RoomVO& room) { return room.isBonus() && room.environment == duel.environment; });
        saloon.botSettings = settingsOfSection(botsConfig, fmt::format("s{}", saloon.number));
        for (const std::string& id : _levels.getEnvironmentLevelNames(duel.environment))
            saloon.levels.push_back(_levels.getLevel(id));
        if (saloon.levels.empty())
            throw std::runtime_error(fmt::format("\"{}\" has no levels", duel.environment));
    }
}

SimulatedGame::Result Tuning::play(const Level& level, const std::vector<Value>& seats) const
{
    auto result = SimulatedGame::play(level, _options, seats);
    // Stops the whole run, since a share that includes such a game would mean nothing.
    if (result.refusals > 0 || result.endingType.empty())
        throw std::runtime_error(fmt::format("a game on \"{}\" refused an honest move or did not end", level.id));
    return result;
}

Tuning::Duel Tuning::playDuel(const Level& level, const Value& botSettings) const
{
    // A random seat evens out, over many duels, any advantage that one of the two may have.
    const size_t seat = Loop::current().random().index(2);
    std::vector<Value> seats(2, botSettings);
    seats[seat] = _referencePlayer;
    const auto result = play(level, seats);
    return {result.winner == seat, result.tallies.at(seat).progress, result.length};
}

Tuning::Duels Tuning::playDuels(const Saloon& saloon, const Value& botSettings) const
{
    Duels duels;
    for (const Level* level : saloon.levels) {
        for (int game = 0; game < _games; ++game) {
            const Duel duel = playDuel(*level, botSettings);
            duels.won += duel.won;
            duels.lengths.push_back(duel.length.count());
        }
    }
    // Up to here `won` is a count; dividing by levels times games turns it into a share, so 130
    // wins in 200 duels become 0.65. The lengths are sorted for percentile().
    duels.won /= static_cast<double>(duels.lengths.size());
    std::ranges::sort(duels.lengths);
    return duels;
}

double Tuning::finishedShare(const Level& level) const
{
    int finished = 0;
    for (int game = 0; game < _games; ++game)
        finished += play(level, {_referencePlayer}).tallies.at(0).progress == 1;
    return static_cast<double>(finished) / _games;
}

/// The player duels in the highest saloon that they can pay for, and plays the free bonus game when there is none.
std::vector<int> Tuning::playCareer() const
{
    UserVO player(toValue(_startingPurse));
    player.xpLevel = 1;
    // Entry n is the number of games played before saloon n + 1 opened.
    std::vector<int> openedAfter;
    for (int games = 0;; ++games) {
        const Saloon* affordable = nullptr;
        for (const Saloon& saloon : _saloons) {
            // Relies on the saloons being in order of rising minimum level; one that is still
            // closed hides all after it.
            if (saloon.duel.minLevel > player.xpLevel)
                break;
            // Records a saloon the first time it is open: with two entries, saloon 3 adds the
            // third and saloons 1 and 2 add nothing. One rise in level may open several, which
            // then share a number.
            if (saloon.number > std::ssize(openedAfter))
                openedAfter.push_back(games);
            // Later saloons overwrite earlier ones, which leaves the highest that the purse
            // covers.
            if (player.balance().covers(saloon.duel.bet))
                affordable = &saloon;
        }
        // Checked before the next game is played, so the career ends as soon as the last saloon is
        // open, whether or not its bet can be paid.
        if (openedAfter.size() == _saloons.size())
            return openedAfter;

        const Saloon& saloon = affordable ? *affordable : _saloons.front();
        const Level& level = **ArrayUtil::getRandomElement(saloon.levels);
        if (affordable) {
            const Duel duel = playDuel(level, saloon.botSettings);
            // The simulated duel leaves the account alone. The bet is booked first, and the
            // outcome is then settled on the account that has paid it.
            player = Settlement::bet(player, saloon.duel).account;
            player = Settlement::match(player, saloon.duel, _experience, duel.progress, duel.won).account;
        } else {
            const double progress = play(level, {_referencePlayer}).tallies.at(0).progress;
            player = Settlement::bonus(player, saloon.bonus, _experience, progress, progress).account;
        }
    }
}

double Tuning::target(const Saloon& saloon, double first, double last) const
{
    // With four saloons, the second lies a third of the way along: from 0.70 to 0.45 that is about
    // 0.62. At least two saloons are needed, or the divisor is zero.
    return std::lerp(first, last, (saloon.number - 1.0) / static_cast<double>(_saloons.size() - 1));
}

void Tuning::printSaloons() const
{
    // One list for each saloon with one number from each career, so that the median can be taken
    // by saloon.
    std::vector<std::vector<int>> openedAfter(_saloons.size());
    for (int career = 0; career < CAREERS; ++career) {
        for (size_t saloon = 0; int games : playCareer())
            openedAfter[saloon++].push_back(games);
    }

    fmt::print(
        "| saloon | duels won | target | seconds a duel (10% / median / 90%) | coins a duel | opens after games |\n"
        "|---|---|---|---|---|---|\n");
    for (const Saloon& saloon : _saloons) {
        const auto [won, lengths] = playDuels(saloon, saloon.botSettings);
        auto& games = openedAfter[static_cast<size_t>(saloon.number - 1)];
        std::ranges::sort(games);
        // The coins are the average gain of a duel: the share won times the winnings, less the
        // bet, which is paid either way. Winning 60% with winnings of 180 and a bet of 100 gives
        // +8.
        fmt::print("| {} | {:.0f}% | {:.0f}% | {:.0f} / {:.0f} / {:.0f} | {:+.0f} | {} |\n", saloon.duel.environment,
                   100 * won, 100 * target(saloon, FIRST_SALOON_WINS, LAST_SALOON_WINS), percentile(lengths, 0.1),
                   percentile(lengths, 0.5), percentile(lengths, 0.9),
                   won * saloon.duel.winnings.coins - saloon.duel.bet.coins, percentile(games, 0.5));
    }
}

void Tuning::printLevels() const
{
    const auto printRow = [this](const std::string& environment) {
        std::vector<std::string> cells;
        for (const std::string& id : _levels.getEnvironmentLevelNames(environment)) {
            const Level& level = *_levels.getLevel(id);
            // Shows the part of the id after the first underscore; without one, find() gives npos,
            // adding 1 wraps to 0, and the whole id is shown.
            cells.push_back(fmt::format("{} ({}+{}) {:.0f}%", id.substr(id.find('_') + 1), level.slots.size(),
                                        level.cardsInDeck, 100 * finishedShare(level)));
        }
        fmt::print("| {} | {} |\n", environment, fmt::join(cells, ", "));
    };
    fmt::print("| saloon | level (board + deck) and deals finished |\n|---|---|\n");
    printRow("tutor");
    for (const Saloon& saloon : _saloons)
        printRow(saloon.duel.environment);
}

void Tuning::printSuggestions(std::string_view only) const
{
    fmt::print("| level or bot section | change to |\n|---|---|\n");
    for (const Saloon& saloon : _saloons) {
        // Part of an environment's name is enough to select it.
        if (saloon.duel.environment.find(only) == std::string::npos)
            continue;
        for (const Level* original : saloon.levels) {
            // Works on a copy of the level, so the loaded one keeps its deck while other sizes are
            // tried.
            const auto tooFew = [&, level = *original](int deck) mutable {
                level.cardsInDeck = deck;
                return finishedShare(level) < target(saloon, FIRST_SALOON_FINISHES, LAST_SALOON_FINISHES);
            };
            // The bisection assumes that a larger deck lets more deals finish, and needs at most
            // five probes for the 22 sizes from 18 to 39. If even 39 is too few, it prints 40.
            // Each probe plays new random games, so close to the target the answer may vary
            // between runs.
            const auto decks = std::views::iota(SMALLEST_DECK, LARGEST_DECK);
            fmt::print("| {} | deck {} |\n", original->id, *std::ranges::partition_point(decks, tooFew));
        }

        // True while the player wins too little, that is, while the bot's delays are still too
        // short.
        const auto tooQuick = [&](int perMille) {
            return playDuels(saloon, slowedBy(saloon.botSettings, perMille / 1000.0)).won <
                   target(saloon, FIRST_SALOON_WINS, LAST_SALOON_WINS);
        };
        // Factors in thousandths, from 0.750 up to 1.249, which at most nine probes search; 1037
        // is printed as 103.7%. A result of 125.0% means that no factor in the range reached the
        // target.
        const auto factors = std::views::iota(750, 1250);
        fmt::print("| s{} | delays at {:.1f}% |\n", saloon.number,
                   *std::ranges::partition_point(factors, tooQuick) / 10.0);
    }
}

} // namespace lunaveil
