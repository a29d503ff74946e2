#include "apps/Installation.h"

#include "apps/Application.h"
#include "core/managers/MobileStorageManager.h"
#include "multi/model/vos/RoomVO.h"
#include "platform/base/Amf3.h"
#include "platform/base/Json.h"
#include "platform/device/AccountSecrets.h"
#include "server/CompanionServer.h"

#include <cstdlib>

namespace lunaveil {
namespace {

/// Nobody else can reach the embedded server, so no room of its waits for people.
Value botsOnly()
{
    Value modes = Value::object();
    for (const auto type : {RoomVO::BONUS_TYPE, RoomVO::DUEL_TYPE, RoomVO::TOURNEY_4_TYPE, RoomVO::TOURNEY_8_TYPE})
        modes.set(type, RoomVO::BOTS_MODE_ALWAYS);
    return Value::object({{"botsMode", modes}});
}

files::Path defaultDataFolder()
{
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && files::Path(dataHome).is_absolute())
        return files::Path(dataHome) / "lunaveil";
    if (const char* home = std::getenv("HOME"); home && *home)
        return files::Path(home) / ".local/share/lunaveil";
    throw std::runtime_error("There is no home folder to keep progress in; name a folder with --data-dir");
}

/// A server's id follows from its keys. The embedded one may lose those and make new ones while its books stay, so
/// its player's storage goes by the id that it had first.
std::string firstServerId(const files::Path& file, const std::string& currentId)
{
    const std::string kept = files::readIfPresent(file).value_or("");
    if (kept.size() == currentId.size() && kept.find_first_not_of("0123456789abcdef") == kept.npos)
        return kept;
    files::replaceAtomically(file, currentId);
    return currentId;
}

/// The value of `key` in a stored record, or nothing when there is none or it can't be read.
std::string storedText(const files::Path& file, std::string_view key, bool isJson = false)
{
    try {
        const std::optional<Bytes> bytes = files::readIfPresent(file);
        if (!bytes)
            return {};
        const Value record = isJson ? json::parse(*bytes) : amf3::decode(*bytes);
        return record[key].isText() ? record[key].text() : "";
    } catch (const std::runtime_error&) {
        return {};
    }
}

/// The accounts that the device knows itself as: its active player (from the records, their spare copy, or the copy
/// that a write left behind), and the account of its sign-in session, which a refused merge leaves beside the guest.
std::vector<std::string> accountsOnFile(const files::Path& storage)
{
    const files::Path records = storage / SetupMap::STORAGE_NAME;
    std::vector<std::string> ids;
    for (const std::string& id :
         {storedText(records, "activeUser"), storedText(files::Path(records) += ".old", "activeUser"),
          storedText(files::Path(records) += "Player", "activeUser"),
          storedText(storage / "login.json", "userId", true)})
        if (!id.empty() && id != StorageManager::UNIDENTIFIED_ACCOUNT && std::ranges::find(ids, id) == ids.end())
            ids.push_back(id);
    return ids;
}

/// Accounts made before there were secrets have none yet. Only the game that shares its process with the server can
/// claim them: nobody else reaches that server, so the device that holds the id is the player's own. That happens
/// before the first init call, on the thread of the server's loop, and the secret goes straight to the device's file.
void claimUnprovenAccounts(CompanionServer& server, const files::Path& storage)
{
    AccountSecrets secrets(storage / Application::SECRETS_FILE);
    for (const std::string& userId : accountsOnFile(storage)) {
        if (secrets.holds(userId))
            continue;
        if (const std::optional<std::string> secret = server.claimUnprovenAccount(userId);
            secret && AccountSecrets::isSecret(*secret))
            secrets.keep(userId, *secret);
    }
}

} // namespace

Installation::Installation(const GameOptions& options, const Callback& meanwhile)
    : _folder(options.dataFolder.empty() ? defaultDataFolder() : options.dataFolder),
      _lock(MobileStorageManager::claimFolder(_folder))
{
    if (options.connect.empty())
        _server = std::make_unique<CompanionServer>(
            ServerOptions{.dataFolder = _folder / "server", .config = botsOnly()}, meanwhile);

    _parameters.server = _server ? _server->access() : ServerAccess::read(options.connect);
    _parameters.packageFolder = files::programFolder();
    const std::string id = _parameters.server.serverId();
    _parameters.storageFolder = _folder / "accounts" / (_server ? firstServerId(_folder / "server/firstId", id) : id);
    files::createPrivateFolder(_parameters.storageFolder);
    if (_server)
        claimUnprovenAccounts(*_server, _parameters.storageFolder);
    if (!_server && meanwhile)
        meanwhile();
}

Installation::~Installation() = default;

bool Installation::isServerOnLoopback() const
{
    std::string_view host = _parameters.server.api;
    host.remove_prefix(host.find("//") + 2);
    if (host.starts_with("[::1]"))
        return true;
    host = host.substr(0, host.find_first_of(":/"));
    return host == "localhost" || (host.starts_with("127.") && host.find_first_not_of("0123456789.") == host.npos);
}

} // namespace lunaveil
