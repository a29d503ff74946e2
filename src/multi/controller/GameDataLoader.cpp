/*
 * Walks down a chain of sources until one gives playable data. `load` uses a current cache at once
 * and otherwise asks the server; if that fails or its file is unusable, `onCachedData` accepts an
 * older cache of the same version and, failing that, loads the file in the package. Whichever step
 * succeeds calls `_done`, and only server data is written to the cache.
 */
#include "multi/controller/GameDataLoader.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/StorageManager.h"
#include "multi/controller/AssetsMap.h"
#include "multi/controller/Context.h"
#include "multi/controller/SetupMap.h"
#include "platform/base/Amf3.h"
#include "platform/base/Compression.h"
#include "platform/base/Diagnostics.h"
#include "platform/base/Json.h"
#include "platform/device/Device.h"

#include <fmt/format.h>

namespace lunaveil {
namespace {

/// Whether the data has every section without which the game can't be played; names on the console one that it lacks.
bool isPlayable(const Value& data)
{
    for (const char* key :
         {"LAYOUT", "EXPERIENCE_LEVELS", "GAME_CONFIG", "BOTS", "CONFIG", "LOCALES", "LEVELS", "HELPERS"}) {
        // An empty section fails the check too. The search stops at the first such key, so others
        // may be lacking as well.
        if (data[key].size() == 0) {
            console::unusable("game data", key);
            return false;
        }
    }
    return true;
}

} // namespace

void GameDataLoader::load(Done done)
{
    _done = std::move(done);
    StorageManager& storage = Context::storageManager();
    // Left in place it would never be replaced, since its revision says that it is current.
    if (!storage.gameDataVersion().empty() && !isPlayable(storage.gameData()))
        storage.cacheGameData({}, 0, "");

    // With DATA_REV 12, a cache of revision 12 or above is current, while one of 11 leads to a
    // download first. Another version rules the cache out whatever its revision.
    const bool isCacheCurrent =
        storage.gameDataRev() >= AssetsManager::DATA_REV && storage.gameDataVersion() == SetupMap::VERSION;
    if (isCacheCurrent && !SetupMap::DEBUG)
        return onCachedData();

    Context::assetsManager().loadData(
        AssetsManager::completePath(AssetsMap::DATA_FILE_PATH(), SetupMap::REMOTE_BASE_PATH, AssetsManager::DATA_REV),
        _scope.guard([this](const Bytes& file) { onRemoteData(file); }), _scope.guard([this] { onCachedData(); }),
        "binary");
}

Value GameDataLoader::decode(ByteView file)
{
    try {
        // One switch sets the format for server and package alike: compressed AMF3 or plain JSON.
        // Both files have to be built to match it.
        const Value data = SetupMap::OPTIMIZE_LOADING_TIME ? amf3::decode(zlib::inflate(file)) : json::parse(file);
        return isPlayable(data) ? data : Value();
    } catch (const DecodeError& error) {
        console::print(fmt::format("Cannot decode the game data: {}", error.what()));
        return {};
    }
}

void GameDataLoader::onRemoteData(ByteView file)
{
    const Value data = decode(file);
    if (!data)
        return onCachedData();
    // Reached only after `decode` has checked the file, so a damaged download can't replace a
    // usable cache.
    Context::storageManager().cacheGameData(data, AssetsManager::DATA_REV, SetupMap::VERSION);
    _done(data);
}

void GameDataLoader::onCachedData()
{
    StorageManager& storage = Context::storageManager();
    // The revision is not compared here: when the download fails, slightly old data of the same
    // version is better than the package's.
    if (storage.gameDataVersion() == SetupMap::VERSION)
        return _done(storage.gameData());

    Context::assetsManager().loadData(AssetsManager::BASE_PATH + AssetsMap::DATA_FILE_PATH(),
                                      _scope.guard([this](const Bytes& file) { onDefaultData(file); }),
                                      _scope.guard([this] { onDefaultData({}); }), "binary");
}

void GameDataLoader::onDefaultData(ByteView file)
{
    // A failed load arrives as an empty file, so missing and damaged data end the same way.
    // Package data isn't cached, so the next start tries the server again.
    if (const Value data = decode(file))
        return _done(data);
    Device::current().exit(fmt::format("The game data {}{} is missing or damaged; build or install the game again",
                                       SetupMap::START_PARAMETERS.packageFolder.string(), AssetsMap::DATA_FILE_PATH()));
}

} // namespace lunaveil
