/*
 * Loads the players' record and the spare player id at construction and writes them back through
 * writeData. The game-data cache starts loading ahead and is picked up by the first call that
 * needs it.
 */
#include "core/managers/MobileStorageManager.h"

#include <fmt/format.h>

namespace lunaveil {

MobileStorageManager::MobileStorageManager(std::string_view storageName, const files::Path& folder)
    : _usersFile(folder / storageName, "Cannot read users data from file: ", "Cannot write users data to file: "),
      _gameFile(folder / fmt::format("{}GameData", storageName),
                "Cannot read game data from file: ", "Cannot write game data to file: "),
      _spareIdFile(folder / fmt::format("{}Player", storageName),
                   "Cannot read the player's id from file: ", "Cannot write the player's id to file: ")
{
    std::error_code unknown;
    const bool isNewDevice = !std::filesystem::exists(folder / storageName, unknown);
    _gameFile.readAhead();
    setData(_usersFile.read());

    _spareId = _spareIdFile.read()["activeUser"].text();
    // The spare id steps in only when a players' file was there but names no active player;
    // without that file it is ignored.
    if (!isNewDevice && data()["activeUser"].text().empty() && !_spareId.empty())
        setActiveUser(_spareId);
}

bool MobileStorageManager::writeData()
{
    if (!_usersFile.write(data()))
        return false;
    const std::string id = data()["activeUser"].text();
    // The spare copy follows a successful main write and doesn't affect the result. _spareId
    // changes only once the copy is written, so a failed copy is tried again on the next write.
    if (id != _spareId && id != UNIDENTIFIED_ACCOUNT && _spareIdFile.write(Value::object({{"activeUser", id}})))
        _spareId = id;
    return true;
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

const Value& MobileStorageManager::cache() const
{
    if (!_cache)
        _cache = _gameFile.read();
    return *_cache;
}

void MobileStorageManager::cacheGameData(const Value& remoteData, int32_t rev, std::string_view version)
{
    // The same version and revision mean no new write. The comparison itself may wait for the file
    // to be read.
    if (cache()["version"] == Value(version) && gameDataRev() == rev)
        return;
    _cache = Value::object({{"rev", rev}, {"version", version}, {"data", remoteData}});
    if (!isFlushingSuspended())
        _gameFile.write(*_cache);
}

} // namespace lunaveil
