#include "platform/base/Loop.h"
#include "processes/RunningServer.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

/// Books one coin after another for a guest of its own, until the server goes away.
struct Saver {
    void keepSaving(const RunningServer& server, WebLine& line)
    {
        // A part of this batch alone would show as no coin, or as a game left open.
        constexpr std::string_view ONE_COIN = R"([
            {"endpoint": "multi/startGame", "params": {"roomId": "greenCastle-bonus"}},
            {"endpoint": "multi/awardPrize", "params": {"amount": 1}},
            {"endpoint": "multi/endBonusGame",
             "params": {"roomId": "greenCastle-bonus", "gameProgress": 0, "xpProgress": 0}}])";
        busy = true;
        line.request(server.envelope(id, "processCalls", ONE_COIN), [&](int status, const std::string& answer) {
            busy = false;
            if (status == 0)
                return;
            ASSERT_EQ(status, 200) << answer;
            ++coins;
            keepSaving(server, line);
        });
    }

    std::string id;
    /// As far as the server has answered.
    int coins = 0;
    bool busy = false;
};

struct KilledServer : testing::Test {
    Seconds randomTime(Seconds most) { return most * loop.random().next(); }

    /// Answers that had left the server when it died still arrive, and count.
    void killWhileSaving(RunningServer& server, std::span<Saver> savers)
    {
        Dialer dialer(server.access().certificate);
        std::vector<Ref<WebLine>> lines;
        for (Saver& saver : savers)
            saver.keepSaving(server, *lines.emplace_back(dialer.openWebLine("127.0.0.1", server.access().tunnelPort)));

        Scope polling;
        loop.addPoller(polling, [&] { return dialer.poll() ? Activity::worked : Activity::idle; });
        const int before = savers.back().coins;
        ASSERT_TRUE(loop.advanceUntil([&] { return savers.back().coins > before; }, 60s, 1ms));
        loop.advance(randomTime(200ms));
        server.kill();
        ASSERT_TRUE(loop.advanceUntil([&] { return std::ranges::none_of(savers, &Saver::busy); }, 60s));
    }

    Loop loop;
    TempFolder folder;
};

TEST_F(KilledServer, HasLostNothingThatItAnswered)
{
    RunningServer server(folder.path(), "{}");
    std::array<Saver, 6> savers;
    for (Saver& saver : savers) {
        const Value user = server.booksOf("unidentified")["userData"];
        saver = {user["userId"].text(), user["coins"].toInt()};
    }

    for (int kills = 0; kills < 10; ++kills) {
        ASSERT_NO_FATAL_FAILURE(killWhileSaving(server, savers));
        server.start();
        for (Saver& saver : savers) {
            const Value user = server.booksOf(saver.id)["userData"];
            ASSERT_EQ(user["userId"], saver.id);
            // The one batch that was under way may have been booked, but only as a whole.
            ASSERT_THAT(user["coins"].toInt() - saver.coins, testing::AnyOf(0, 1));
            saver.coins = user["coins"].toInt();
        }
    }
}

TEST_F(KilledServer, ComesUpAfterAFirstStartThatWasCutShort)
{
    const Micros start = loop.now();
    RunningServer(folder / "whole", "{}").kill();
    const Seconds startTime = loop.now() - start;

    for (int kills = 0; kills < 5; ++kills) {
        const files::Path data = folder / std::to_string(kills);
        {
            const ChildProcess doomed("lunaveil-server", {"--data-dir", data, "--web-port", "0", "--game-port", "0"},
                                      folder / "log");
            // It reads its content before it writes anything.
            loop.advance(startTime - randomTime(startTime / 3));
        }
        EXPECT_TRUE(RunningServer(data, "{}").booksOf("unidentified")["firstRun"]);
    }
}

} // namespace
} // namespace lunaveil
