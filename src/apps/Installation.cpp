#include "apps/Installation.h"

#include "core/managers/MobileStorageManager.h"
#include "multi/model/vos/RoomVO.h"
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
