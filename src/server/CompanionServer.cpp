/*
 * Builds the server's parts in dependency order, opens its two ports and hooks them to the current
 * loop. Links from the game port and from tunnels both end in the lobby; a web call is offered to
 * the tunnels first and to the web API if they decline it. The ports are opened before the web API
 * is made, because its access data must carry the port numbers actually in use. From then on a
 * poller moves input and output at each turn of the loop.
 */
#include "server/CompanionServer.h"

#include "platform/base/FileSync.h"
#include "platform/base/Json.h"
#include "platform/base/Loop.h"
#include "server/Secrets.h"
#include "server/realtime/Lobby.h"
#include "server/realtime/Tunnels.h"
#include "server/web/Listener.h"
#include "server/web/WebApi.h"

#include <future>

namespace lunaveil {

namespace {

/// A folder that an older server left open to others is closed to them, with all that it holds: what a new server
/// makes is its owner's alone.
void keepToOwner(const files::Path& folder)
{
    using std::filesystem::perms;
    // Only takes permissions away: 0755 becomes 0700 and 0644 becomes 0600, while an entry already
    // closed to others is not written to.
    const auto close = [](const std::filesystem::directory_entry& entry) {
        // A link is left alone, and not followed.
        if (!entry.is_symlink() &&
            (entry.status().permissions() & (perms::group_all | perms::others_all)) != perms::none)
            permissions(entry.path(), perms::group_all | perms::others_all, std::filesystem::perm_options::remove);
    };
    // The iterator below yields what is inside the folder but not the folder itself.
    close(std::filesystem::directory_entry(folder));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        close(entry);
}

// The lock is taken before any permissions change, so a folder that another server is using keeps
// its own. The caller must hold the returned lock for as long as it uses the folder.
files::FolderLock claim(const files::Path& folder)
{
    files::createPrivateFolder(folder);
    std::optional<files::FolderLock> lock = files::FolderLock::acquire(folder);
    if (!lock)
        throw std::runtime_error(folder.string() + " is in use by another server");
    keepToOwner(folder);
    return std::move(*lock);
}

files::Path assetsFolderOf(const ServerOptions& options)
{
    return options.assetsFolder.empty() ? files::programFolder() / "assets" : options.assetsFolder;
}

/// What the server reads from its folders before it can serve.
struct Footing {
    Footing(const ServerOptions& options, const ServerConfig& config)
        : catalogue(assetsFolderOf(options), config), lock(claim(options.dataFolder)),
          secrets(Secrets::load(options.dataFolder, config, {options.host, config.matchHost})),
          store(options.dataFolder / "server.db")
    {
    }

    // The order of these members matters. The catalogue is read first, so bad assets stop the
    // start before the data folder is touched; the lock then precedes the secrets and the store,
    // and outlives both on destruction.
    Catalogue catalogue;
    files::FolderLock lock;
    Secrets secrets;
    Store store;
};

/// A host's own slow start goes on meanwhile, on this thread.
std::unique_ptr<Footing> lay(const ServerOptions& options, const ServerConfig& config, const Callback& meanwhile)
{
    const auto read = [&] { return std::make_unique<Footing>(options, config); };
    if (!meanwhile)
        return read();
    // An exception from the reading thread is rethrown by `get()` on this one. If `meanwhile`
    // throws instead, the future's destructor still waits for the reading to end, so the
    // references captured by `read` stay valid.
    std::future<std::unique_ptr<Footing>> footing = std::async(std::launch::async, read);
    meanwhile();
    return footing.get();
}

std::string apiAddress(const std::string& host, uint16_t port)
{
    const bool isIpv6 = host.find(':') != std::string::npos;
    return fmt::format("https://{}:{}{}", isIpv6 ? "[" + host + "]" : host, port, WebApi::API_PATH);
}

} // namespace

/// In the order in which they depend on each other.
struct CompanionServer::Parts {
    Parts(const ServerOptions& options, const Callback& meanwhile)
        : config(ServerConfig::parse(options.config)), footing(lay(options, config, meanwhile)),
          catalogue(footing->catalogue), secrets(footing->secrets), store(footing->store), ledger(store, catalogue),
          listener(secrets.access.certificate, secrets.privateKey,
                   {.perAddress = static_cast<size_t>(config.connectionsPerAddress)}),
          lobby({store, ledger, catalogue, config.matchHost}, secrets.access.gameKey),
          tunnels([this](Ref<Link> link) { lobby.accept(std::move(link)); }, listener.openFiles())
    {
    }

    ServerConfig config;
    std::unique_ptr<Footing> footing;
    // This and the next two refer into `footing`, which must therefore be declared before them and
    // never be replaced.
    Catalogue& catalogue;
    Secrets& secrets;
    Store& store;
    Ledger ledger;
    Listener listener;
    Lobby lobby;
    Tunnels tunnels;
    // Empty until the constructor of `CompanionServer` has opened the ports. The web call handler
    // dereferences it unchecked, so no call may be handled before then.
    std::optional<WebApi> webApi;
    // Declared last and so destroyed first, before the parts that the timer and the poller use.
    Scope scope;
};

CompanionServer::CompanionServer(const ServerOptions& options, const Callback& meanwhile)
    : _parts(std::make_unique<Parts>(options, meanwhile))
{
    Parts& parts = *_parts;
    ServerAccess& access = parts.secrets.access;
    access.gamePort = parts.listener.serveLinks(options.listenAddress, options.gamePort,
                                                [&parts](Ref<Link> link) { parts.lobby.accept(std::move(link)); });
    access.tunnelPort = parts.listener.serveCalls(options.listenAddress, options.webPort,
                                                  [&parts](const WebCall& call, const Answerer& answer) {
                                                      if (!parts.tunnels.handle(call, answer))
                                                          parts.webApi->handle(call, answer);
                                                  });
    // Uses the port that `serveCalls()` returned rather than the one in the options.
    access.api = apiAddress(options.host, access.tunnelPort);

    const auto onTutorialShown = [&parts](const std::string& userId, const std::string& tutorialId) {
        parts.lobby.onTutorialShown(userId, tutorialId);
    };
    parts.webApi.emplace(WebApi::Services{parts.store, parts.ledger, parts.catalogue, onTutorialShown}, access, options,
                         parts.config);

    parts.scope.every(1s, [&parts] { parts.tunnels.tick(); });
    Loop::current().addPoller(parts.scope, [&parts] {
        // Both results are taken before they are combined; calling them inside the `||` would skip
        // the flush whenever something was received.
        const bool received = parts.listener.poll();
        const bool sent = parts.lobby.flush();
        return received || sent ? Activity::worked : Activity::idle;
    });
    // Every start writes it anew, so none need wait for the disk.
    files::replaceUnsynced(options.dataFolder / "client.json", json::stringify(toValue(access)) + '\n',
                           files::Access::ownerOnly);
}

CompanionServer::~CompanionServer() = default;

const ServerAccess& CompanionServer::access() const
{
    return _parts->secrets.access;
}

uint16_t CompanionServer::webPort() const
{
    return access().tunnelPort;
}

void CompanionServer::wait(Micros limit)
{
    // If the flush sent something, this returns at once and gives the loop its turn; only an idle
    // lobby lets the thread sleep.
    if (!_parts->lobby.flush())
        _parts->listener.wait(limit);
}

void CompanionServer::announce(std::string_view text)
{
    _parts->lobby.announce(text);
}

std::optional<std::string> CompanionServer::claimUnprovenAccount(std::string_view userId)
{
    Store& store = _parts->store;
    std::optional<std::string> secret;
    // Lookup and claim share one transaction, so the account can't change between them. An unknown
    // id leaves `secret` empty.
    store.database.transaction([&] {
        const std::optional<Account> account = store.accounts.find(userId);
        if (account)
            secret = store.credentials.claim(account->id());
    });
    return secret;
}

} // namespace lunaveil
