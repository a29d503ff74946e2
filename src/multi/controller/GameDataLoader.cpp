#include "multi/controller/GameDataLoader.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/StorageManager.h"
#include "multi/controller/AssetsMap.h"
#include "multi/controller/Context.h"
#include "multi/controller/SetupMap.h"
#include "platform/base/Amf3.h"
#include "platform/base/Compression.h"
#include "platform/base/Json.h"
#include "platform/device/Device.h"

#include <fmt/format.h>

namespace lunaveil {

void GameDataLoader::load(Done done)
{
    _done = std::move(done);
    StorageManager& storage = Context::storageManager();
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
        const Value data = SetupMap::OPTIMIZE_LOADING_TIME ? amf3::decode(zlib::inflate(file)) : json::parse(file);
        return data.isObject() ? data : Value();
    } catch (const DecodeError&) {
        return {};
    }
}

void GameDataLoader::onRemoteData(ByteView file)
{
    const Value data = decode(file);
    if (!data)
        return onCachedData();
    Context::storageManager().cacheGameData(data, AssetsManager::DATA_REV, SetupMap::VERSION);
    _done(data);
}

void GameDataLoader::onCachedData()
{
    StorageManager& storage = Context::storageManager();
    if (storage.gameData().isObject() && storage.gameDataVersion() == SetupMap::VERSION)
        return _done(storage.gameData());

    Context::assetsManager().loadData(AssetsManager::BASE_PATH + AssetsMap::DATA_FILE_PATH(),
                                      _scope.guard([this](const Bytes& file) { onDefaultData(file); }),
                                      _scope.guard([this] { onDefaultData({}); }), "binary");
}

void GameDataLoader::onDefaultData(ByteView file)
{
    if (const Value data = decode(file))
        return _done(data);
    Device::current().exit(fmt::format("The game data {}{} is missing or damaged; build or install the game again",
                                       SetupMap::START_PARAMETERS.packageFolder.string(), AssetsMap::DATA_FILE_PATH()));
}

} // namespace lunaveil
