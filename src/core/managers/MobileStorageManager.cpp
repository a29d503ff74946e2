#include "core/managers/MobileStorageManager.h"

#include <fmt/format.h>

namespace lunaveil {

MobileStorageManager::MobileStorageManager(std::string_view storageName, const files::Path& folder)
    : _usersFile(folder / storageName, "Cannot read users data from file: ", "Cannot write users data to file: "),
      _gameFile(folder / fmt::format("{}GameData", storageName),
                "Cannot read game data from file: ", "Cannot write game data to file: ")
{
    setData(_usersFile.read());
    _cache = _gameFile.read();
}

files::FolderLock MobileStorageManager::claimFolder(const files::Path& folder)
{
    files::createPrivateFolder(folder);
    if (auto lock = files::FolderLock::acquire(folder))
        return std::move(*lock);
    throw files::FileError(
        fmt::format("Another Lunaveil is already running on {}; close it, or choose another folder with --data-dir",
                    folder.string()));
}

void MobileStorageManager::cacheGameData(const Value& remoteData, int32_t rev, std::string_view version)
{
    if (_cache["version"] == Value(version) && gameDataRev() == rev)
        return;
    _cache = Value::object({{"rev", rev}, {"version", version}, {"data", remoteData}});
    if (!isFlushingSuspended())
        _gameFile.write(_cache);
}

} // namespace lunaveil
