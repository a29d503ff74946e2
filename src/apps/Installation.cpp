#include "apps/Installation.h"

#include "core/managers/MobileStorageManager.h"
#include "server/CompanionServer.h"

#include <cstdlib>

namespace lunaveil {
namespace {

files::Path defaultDataFolder()
{
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && files::Path(dataHome).is_absolute())
        return files::Path(dataHome) / "lunaveil";
    if (const char* home = std::getenv("HOME"); home && *home)
        return files::Path(home) / ".local/share/lunaveil";
    throw std::runtime_error("There is no home folder to keep progress in; name a folder with --data-dir");
}

} // namespace

Installation::Installation(const GameOptions& options)
    : _folder(options.dataFolder.empty() ? defaultDataFolder() : options.dataFolder),
      _lock(MobileStorageManager::claimFolder(_folder))
{
    if (options.connect.empty())
        _server = std::make_unique<CompanionServer>(ServerOptions{.dataFolder = _folder / "server"});

    _parameters.server = _server ? _server->access() : ServerAccess::read(options.connect);
    _parameters.packageFolder = files::programFolder();
    _parameters.storageFolder = _folder / "accounts" / _parameters.server.serverId();
    files::createPrivateFolder(_parameters.storageFolder);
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
