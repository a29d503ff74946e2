/*
 * Builds the lists of packaged files to load for the start, the lobby, a table and so on. The
 * lists are put together from short names by graphicsPaths(), so the root folder stands in
 * graphicsPath() alone; the data file has its own path. Nothing here touches the disk or keeps
 * state.
 */
#include "multi/controller/AssetsMap.h"

#include "multi/controller/SetupMap.h"

#include <fmt/format.h>

namespace lunaveil {
namespace {

using Paths = AssetsMap::Paths;

std::string graphicsPath(std::string_view name)
{
    // The name must bring its own leading slash: "/map.jpg" becomes
    // "/assets/graphics/mobile/map.jpg".
    return fmt::format("/assets/graphics/mobile{}", name);
}

Paths graphicsPaths(std::initializer_list<std::string_view> names)
{
    Paths paths;
    for (const std::string_view name : names)
        paths.push_back(graphicsPath(name));
    return paths;
}

// Takes the first list by value, so the caller's list stays as it was.
Paths joined(Paths first, const Paths& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

} // namespace

std::string AssetsMap::DATA_FILE_PATH()
{
    return SetupMap::OPTIMIZE_LOADING_TIME ? "/assets/mobileData.bin" : "/assets/mobileData.json";
}

Paths AssetsMap::getStartAssets()
{
    return graphicsPaths({"/startup.atf", "/startup.xml"});
}

Paths AssetsMap::getCommonAssets()
{
    return graphicsPaths({"/common.atf", "/common.xml", "/portraits.atf", "/portraits.xml", "/animations/Loading.zip",
                          "/animations/Misc.zip", "/flags.atf", "/flags.xml"});
}

Paths AssetsMap::getLobbyAssets()
{
    return graphicsPaths({"/saloons.atf", "/saloons.xml", "/map.jpg", "/map.xml", "/animations/Map.zip"});
}

Paths AssetsMap::getGameAssets(std::string_view environment)
{
    Paths paths = graphicsPaths({"/animations/Game.zip", "/animations/Streak.zip"});
    // An empty name would otherwise yield the path "/backgrounds/.jpg".
    if (!environment.empty())
        paths.push_back(getGameBackground(environment));
    return paths;
}

Paths AssetsMap::getFirstRunAssets(std::string_view)
{
    return {};
}

Paths AssetsMap::getPreloadingAssets()
{
    return {};
}

Paths AssetsMap::getAllAssets(std::string_view)
{
    // Eight common paths, five for the lobby and two for the game make 15. No background is among
    // them, as getGameAssets() is called without a name.
    return withCommonAssets(joined(getLobbyAssets(), getGameAssets()));
}

std::string AssetsMap::getGameBackground(std::string_view environment)
{
    // "ironKeep" gives "/assets/graphics/mobile/backgrounds/ironKeep.jpg".
    return graphicsPath(fmt::format("/backgrounds/{}.jpg", environment));
}

Paths AssetsMap::getAllGameBackgrounds()
{
    Paths paths;
    // Each name must match a picture's file name exactly, including its capitals.
    for (const char* environment : {"greenCastle", "greyMines", "elvenWoods", "darkEye", "cloudObservatory", "ironKeep",
                                    "frozenMountain", "silentAbbey", "sunTemple", "seaOfFire"})
        paths.push_back(getGameBackground(environment));
    return paths;
}

Paths AssetsMap::withCommonAssets(const Paths& paths)
{
    return joined(getCommonAssets(), paths);
}

} // namespace lunaveil
