/*
 * Measures the server's web calls against a store filled with many accounts, and how long a first
 * start takes. `Population` writes the accounts before the server opens the store and keeps the
 * credentials of some. `envelope` turns a caller and some JSON into a signed request, and
 * `sendAll` pushes a list of those through open connections. Calls are timed on this side, while
 * their cost is read from the processor time of the server.
 */
#include "../Bench.h"
#include "ServerProcess.h"
#include "core/utils/PayloadCipher.h"
#include "platform/base/Loop.h"
#include "platform/wire/Dialer.h"
#include "server/store/Store.h"

namespace lunaveil::bench {
namespace {

constexpr int ACCOUNTS = 100'000;
constexpr size_t CALLERS = 1000;
constexpr int CONNECTIONS = 8;

struct Caller {
    std::string id;
    std::string secret;
    /// In JSON.
    std::string token = "null";
};

struct Population {
    std::vector<Caller> members;
    // Made alongside the first 1000 signed-in accounts, so the store holds these guests on top of
    // the 100,000.
    std::vector<Caller> guests;
    /// Behind everyone else, so that finding their place takes longest.
    Caller last;

    void fill(const files::Path& folder)
    {
        Store store(folder / "server.db");
        store.database.transaction([&] {
            for (int i = 0; i < ACCOUNTS; ++i) {
                Account account = store.accounts.createSignedIn(fmt::format("Player {}", i), {500, 20});
                // The last account wins 1 and the others at least 2, and coins are a fixed
                // multiple of wins, so it comes last by either metric over all time.
                account.user.winnings =
                    i + 1 == ACCOUNTS ? 1 : 2 + static_cast<int>(Loop::current().random().index(900));
                account.coinsWon = account.user.winnings * 100;
                // Today all are level, which is the worst case for a rank.
                store.rankings.addWin(account, 100);
                // Overwritten on each pass, so it ends as the final account. Its secret is issued
                // once, after the loop.
                last = {account.id()};
                if (members.size() < CALLERS) {
                    // The quotes make the token a JSON string, ready to be pasted into a body;
                    // guests keep the bare `null`.
                    members.push_back({last.id, store.credentials.issueSecret(last.id),
                                       '"' + store.credentials.issueToken(last.id).text + '"'});
                    const std::string guest = store.accounts.createGuest({500, 20}).id();
                    guests.push_back({guest, store.credentials.issueSecret(guest)});
                }
            }
            last.secret = store.credentials.issueSecret(last.id);
        });
    }
};

// The signature is made over the plain JSON, the caller's id and the message id, while the body
// carries the JSON encoded. An empty `messageId` means none: it is then neither signed nor sent as
// a header, and the two must agree.
WebLine::Request envelope(const ServerAccess& access, const Caller& caller, std::string_view endpoint,
                          const std::string& json, const std::string& messageId = {})
{
    const auto id = messageId.empty() ? std::nullopt : std::optional<std::string_view>(messageId);
    WebLine::Request request{fmt::format("/api/{}", endpoint),
                             url::encodeForm({{"data", PayloadCipher::encode(json, access.cipherKey)}}),
                             {{"USERID", caller.id},
                              {"SIGNATURE", PayloadCipher::sign(access.apiKey, caller.id, json, id)},
                              {"SECRET", caller.secret}}};
    if (id)
        request.headers.emplace_back("MESSAGEID", messageId);
    return request;
}

/// Sends each request once, over the given kept-alive connections, and returns the milliseconds that all took.
double sendAll(Dialer& dialer, std::span<const Ref<WebLine>> lines, std::span<const WebLine::Request> requests)
{
    size_t sent = 0;
    size_t answered = 0;
    // Each line has one request under way and takes the next when its answer arrives, so eight
    // lines keep at most eight in flight. The callbacks refer to locals of this function, which is
    // why it must not return normally before all are answered.
    const std::function<void(WebLine&)> sendNext = [&](WebLine& line) {
        // Also covers fewer requests than lines: with a single one, the first line takes it and
        // the rest stay idle.
        if (sent == requests.size())
            return;
        line.request(requests[sent++], [&](int status, const std::string&) {
            // A refusal may come quicker than real work, so it ends the measurement instead of
            // counting as a call.
            if (status != 200)
                throw std::runtime_error(fmt::format("the server answered with status {}", status));
            ++answered;
            sendNext(line);
        });
    };
    return millisecondsOf([&] {
        for (const Ref<WebLine>& line : lines)
            sendNext(*line);
        while (answered < requests.size())
            dialer.wait(100ms);
    });
}

void measureWebApi()
{
    Loop loop;
    Population population;
    const ServerProcess server([&](const files::Path& folder) { population.fill(folder); });
    const ServerAccess& access = server.access();
    Dialer dialer(access.certificate);
    std::vector<Ref<WebLine>> lines;
    for (int i = 0; i < CONNECTIONS; ++i)
        lines.push_back(dialer.openWebLine("127.0.0.1", access.tunnelPort));

    const auto measureCalls = [&](const std::string& name, const std::function<WebLine::Request(size_t)>& requestOf) {
        // All requests are built before the clock starts, so that encoding and signing them is not
        // measured.
        std::vector<WebLine::Request> requests;
        for (size_t i = 0; i < 4 * CALLERS; ++i)
            requests.push_back(requestOf(i));
        const auto calls = static_cast<double>(requests.size());
        const double busyBefore = server.busySeconds();
        // This must run before the next report, which charges the processor time used meanwhile to
        // the calls. 4000 calls in 2000 ms are 2000 per second; 0.5 s of processor time for them
        // is 125 us each.
        report(name + "_per_second", calls * 1000 / sendAll(dialer, lines, requests), "calls/s");
        report(name + "_cpu_us", (server.busySeconds() - busyBefore) * 1e6 / calls, "us");
    };

    // A signed-in player's reply carries fifty friends.
    for (const auto& [name, callers] :
         {std::pair{"server.init_guest", &population.guests}, {"server.init", &population.members}}) {
        measureCalls(name, [&](size_t i) {
            // 4000 calls over 1000 callers: each comes up four times, and call 1000 is the first
            // caller again.
            const Caller& caller = (*callers)[i % CALLERS];
            return envelope(access, caller, "vt3q4vt3", fmt::format(R"({{"token":{}}})", caller.token));
        });
    }

    // Batches without ids and with them, which the server keeps; then from one guest who holds as many as it may,
    // so that each batch drops its oldest.
    const std::string batch = R"([{"endpoint":"/multi/changeLocale","params":{"locale":"de","country":"de"}},)"
                              R"({"endpoint":"awardTrophy","params":{"trophyId":"first"}}])";
    const auto batchOf = [&](const Caller& caller, std::optional<size_t> id) {
        // The number becomes 32 hexadecimal digits with leading zeros, so 255 ends in `ff` after
        // thirty zeros.
        return envelope(access, caller, "21ZLvsKc", batch, id ? fmt::format("{:032x}", *id) : "");
    };
    measureCalls("server.batch", [&](size_t i) { return batchOf(population.guests[i % CALLERS], {}); });
    measureCalls("server.batch_with_id", [&](size_t i) { return batchOf(population.guests[i % CALLERS], i); });
    // The run before used ids 0 to 3999; starting at 4000 keeps every id here new.
    measureCalls("server.batch_beyond_kept_ids",
                 [&](size_t i) { return batchOf(population.guests[0], 4 * CALLERS + i); });

    double slowest = 0;
    for (const char* board : {R"({"metric":"wins","period":"allTime","country":"global"})",
                              R"({"metric":"coins","period":"allTime","country":"us"})",
                              R"({"metric":"wins","period":"daily","country":"us"})",
                              R"({"metric":"coins","period":"daily","country":"global"})"}) {
        const std::array request{envelope(access, population.last, "8t2fUkq1", board)};
        // The median of 21 runs keeps a single slow one from deciding; the figure reported is the
        // worst median of the four boards.
        std::vector<double> times(21);
        std::ranges::generate(times, [&] { return sendAll(dialer, lines, request); });
        slowest = std::max(slowest, percentile(times, 0.5));
    }
    report("server.leaderboard_ms", slowest, "ms");
}

void measureFirstStart()
{
    std::vector<double> times(5);
    // Each pass makes a server with a folder of its own and nothing prepared, and lets it go
    // before the next begins.
    std::ranges::generate(times, [] { return ServerProcess().startMilliseconds(); });
    report("server.first_start_ms", percentile(times, 0.5), "ms");
}

const Measurement firstStart("server", measureFirstStart);
const Measurement webApi("server", measureWebApi);

} // namespace
} // namespace lunaveil::bench
