#pragma once

#include "core/managers/RecordFile.h"
#include "core/managers/StorageManager.h"

namespace lunaveil {

/// The storage that the game uses: the players' records in one file and the game-data cache in another.
/// Both are read once: the records here, the cache on a worker thread meanwhile, since it is large and not wanted
/// before the server has answered. A third file repeats the active player's id, which is a guest's only key to
/// their account on the server and must outlast a damaged record.
class MobileStorageManager final : public StorageManager {
public:
    /// Whoever starts the game holds `claimFolder` for as long as it runs.
    MobileStorageManager(std::string_view storageName, const files::Path& folder);

    /// Creates the data folder and keeps every other game out of it. Throws FileError, with a line fit
    /// for the player, when another game has it.
    [[nodiscard]] static files::FolderLock claimFolder(const files::Path& folder);

    void cacheGameData(const Value& remoteData, int32_t rev, std::string_view version) override;
    int32_t gameDataRev() const override { return cache()["rev"].toInt(); }
    std::string gameDataVersion() const override { return cache()["version"].toText(); }
    Value gameData() const override { return cache()["data"]; }

private:
    bool writeData() override;
    /// Waits for the cache the first time.
    const Value& cache() const;

    RecordFile _usersFile;
    mutable RecordFile _gameFile;
    RecordFile _spareIdFile;
    mutable std::optional<Value> _cache;
    std::string _spareId;
};

} // namespace lunaveil
