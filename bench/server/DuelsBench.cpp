/*
 * Finds out how many duelling players the server can hold and what they cost it. The guests are
 * written to the store before the server starts, and one crowd then grows from step to step
 * without anyone leaving, so sizes may only rise. Two fixed sizes must succeed; beyond them the
 * crowd grows by a fifth until moves are answered too slowly or the server fails to hold it.
 */
#include "../Bench.h"
#include "Crowd.h"
#include "ServerProcess.h"
#include "platform/base/Loop.h"
#include "server/Catalogue.h"
#include "server/ServerConfig.h"
#include "server/store/Store.h"

#include <sys/resource.h>

namespace lunaveil::bench {
namespace {

constexpr size_t STANDARD_CROWD = 5000;
constexpr size_t LARGEST_CROWD = 20'000;
constexpr double GOAL_MS = 20;
constexpr auto MEASURING_TIME = 6s;

struct Figures {
    size_t players = 0;
    double p99 = 0;
    double movesPerSecond = 0;
    double kilobytesPerPlayer = 0;
    // Processor seconds per second of wall time: 0.5 is half a core. At 5000 moves per second that
    // makes 100 us per move.
    double coreShare = 0;

    void print(std::string_view suffix) const
    {
        report(fmt::format("server.players{}", suffix), static_cast<double>(players), "players");
        report(fmt::format("server.move_p99_ms{}", suffix), p99, "ms");
        report(fmt::format("server.moves_per_second{}", suffix), movesPerSecond, "moves/s");
        report(fmt::format("server.kb_per_player{}", suffix), kilobytesPerPlayer, "KB");
        report(fmt::format("server.core_share{}", suffix), coreShare, "cores");
        report(fmt::format("server.cpu_us_per_move{}", suffix), coreShare * 1e6 / movesPerSecond, "us");
    }
};

/// As many as there are descriptors for.
size_t mostPlayers()
{
    // Lifts the soft limit to the hard one and keeps 100 descriptors back for other uses: a hard
    // limit of 8192 allows 8092 players.
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    return std::min<size_t>(limit.rlim_cur - 100, LARGEST_CROWD);
}

std::vector<Crowd::Account> createGuests(const files::Path& folder, size_t count)
{
    Loop loop;
    Store store(folder / "server.db");
    std::vector<Crowd::Account> guests(count);
    // One transaction for all, so that thousands of guests do not each cost a commit.
    store.database.transaction([&] {
        std::ranges::generate(guests, [&] {
            std::string id = store.accounts.createGuest({100'000, 0}).id();
            std::string secret = store.credentials.issueSecret(id);
            return Crowd::Account{std::move(id), std::move(secret)};
        });
    });
    return guests;
}

std::string firstDuelRoom()
{
    const Catalogue catalogue(files::programFolder() / "assets", {});
    return std::ranges::find_if(catalogue.rooms, &RoomVO::isDuel)->id;
}

std::optional<Figures> measureAt(size_t players, Crowd& crowd, const ServerProcess& server, double emptyKilobytes)
{
    if (!crowd.grow(players))
        return std::nullopt;
    // Latencies from the time of growth are thrown away after a second of settling, so that they
    // do not colour the figures.
    std::this_thread::sleep_for(1s);
    crowd.takeLatencies();
    const double busyBefore = server.busySeconds();
    std::this_thread::sleep_for(MEASURING_TIME);
    const std::vector<double> latencies = crowd.takeLatencies();
    // Failures add up over the life of the crowd, so a single one spoils this step and all later
    // ones.
    if (crowd.failures() > 0 || latencies.empty())
        return std::nullopt;

    const double seconds = Seconds(MEASURING_TIME).count();
    return Figures{players, percentile(latencies, 0.99), static_cast<double>(latencies.size()) / seconds,
                   (server.residentKilobytes() - emptyKilobytes) / static_cast<double>(players),
                   (server.busySeconds() - busyBefore) / seconds};
}

void measureDuels()
{
    const size_t most = mostPlayers();
    if (most < STANDARD_CROWD)
        throw std::runtime_error(fmt::format("the limit on open files allows only {} players", most));
    std::vector<Crowd::Account> guests;
    const ServerProcess server([&](const files::Path& folder) { guests = createGuests(folder, most); });
    const double emptyKilobytes = server.residentKilobytes();
    // Declared after the server, so the crowd's threads are joined before the server goes away.
    Crowd crowd(server.access(), std::move(guests), firstDuelRoom());

    Figures largest;
    for (const auto& [players, suffix] : {std::pair{size_t{500}, "_at_500"}, {STANDARD_CROWD, ""}}) {
        const std::optional<Figures> figures = measureAt(players, crowd, server, emptyKilobytes);
        if (!figures)
            throw std::runtime_error(fmt::format("the server did not hold {} players", players));
        figures->print(suffix);
        // If 500 players meet the goal but 5000 do not, this stays at 500 and the search below is
        // skipped.
        if (figures->p99 < GOAL_MS)
            largest = *figures;
    }

    // The most is the largest crowd whose moves are still answered in time.
    while (largest.players >= STANDARD_CROWD && largest.players < most) {
        // Goes 5000, 6000, 7200, 8640 and so on, with the last step cut to `most`. Failing here
        // only ends the search.
        const auto figures = measureAt(std::min(largest.players * 6 / 5, most), crowd, server, emptyKilobytes);
        if (!figures || figures->p99 >= GOAL_MS)
            break;
        largest = *figures;
    }
    largest.print("_at_most");
}

const Measurement duels("server", measureDuels);

} // namespace
} // namespace lunaveil::bench
