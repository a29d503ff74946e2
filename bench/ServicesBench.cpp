/*
 * Times the loading of assets, the start of music, and the making and first use of the HTTP
 * client. Each measurement makes its own loop and services, so none finds an object that another
 * has set up. Asset loads get two figures, as the total doesn't tell how long a single turn held
 * up the loop.
 */
#include "Bench.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/SoundsManager.h"
#include "multi/controller/AssetsMap.h"
#include "platform/net/CurlHttpClient.h"

#include <thread>

namespace lunaveil::bench {

namespace {

/// Turns the loop until `isDone`, and gives the length of the longest turn.
double longestTurnUntil(Loop& loop, const bool& isDone)
{
    double longest = 0;
    while (!isDone) {
        // The sleep below counts towards the caller's total, but not towards the longest turn.
        longest = std::max(longest, millisecondsOf([&] { loop.turn(); }));
        std::this_thread::sleep_for(loop.idleTime(1ms));
    }
    return longest;
}

void measureLoad(std::string_view list, const AssetsManager::Paths& paths)
{
    Loop loop;
    AssetsManager assets;
    assets.assetQueue().setNumConnections(1);
    bool isDone = false;
    double longestTurn = 0;
    const double total = millisecondsOf([&] {
        assets.loadAssets(paths, [&] { isDone = true; });
        longestTurn = longestTurnUntil(loop, isDone);
    });
    report(fmt::format("services.{}_assets_ms", list), total, "ms");
    report(fmt::format("services.{}_assets_longest_turn_ms", list), longestTurn, "ms");
}

const Measurement assetLoads("services", [] {
    measureLoad("common", AssetsMap::getCommonAssets());
    measureLoad("lobby", AssetsMap::getLobbyAssets());
    measureLoad("game", AssetsMap::getGameAssets("greenCastle"));
});

const Measurement musicStart("services", [] {
    // Replaces a value that the environment may hold, and has to come before the sounds are set
    // up.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Loop loop;
    SoundsManager sounds;
    const double time = millisecondsOf([&] {
        sounds.loadSound("mapMusic", "/assets/sounds/music/mapMusic.mp3");
        sounds.playSound("mapMusic", 0, {}, 0);
    });
    if (sounds.isPlaying("mapMusic"))
        report("services.music_start_ms", time, "ms");
});

const Measurement httpStart("services", [] {
    Loop loop;
    // Empty at first, so that emplace puts the constructor alone on the clock.
    std::optional<CurlHttpClient> http;
    report("services.http_start_ms", millisecondsOf([&] { http.emplace(); }), "ms");
    // The loop isn't turned here, so the figure covers the call to send and not an answer.
    const auto send = [&] { http->send(http->scope(), {.url = "https://127.0.0.1:1/"}, {}); };
    report("services.http_first_request_ms", millisecondsOf(send), "ms");
});

} // namespace

} // namespace lunaveil::bench
