#pragma once

#include "multi/controller/Context.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "platform/base/Loop.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/device/SignInPrompt.h"
#include "platform/net/HttpClient.h"
#include "support/TempFolder.h"

#include <any>

namespace lunaveil {

class CompanionServer;

/// The game without its views, and a real server for it to talk to, on a virtual clock. Its package holds the
/// real game data and nothing else. Screens are empty, and so are the pop-ups, each of which bears its name.
class HeadlessGame {
public:
    HeadlessGame();
    ~HeadlessGame();

    /// The server keeps its books, keys and ports from one start to the next. `launch` starts the first one.
    void startServer(Value config = {});
    void stopServer();

    /// Ends the run under way, if any, and begins another on the same storage.
    void launch(Context::Loading loading = Context::Loading::start);
    /// The same, and waits until the player has control or an alert has opened.
    void start();
    void quit();

    /// Takes the network away or brings it back; it stays so for later runs.
    void setOnline(bool online);
    /// Goes through the login dialog and waits for all that follows.
    void signIn(const std::string& name, const std::string& passphrase = "open sesame");
    void cancelSignIn();
    void wait(Seconds time = 1s) { loop.advance(time); }

    ScriptedDevice& device();
    files::Path packageFolder() const { return _folder / "package"; }
    files::Path storageFolder() const { return _folder / "storage"; }
    files::Path serverFolder() const { return _folder / "server"; }
    Value packagedGameData() const;

    /// Changes the answers to one answered call from now on, through `tamper`.
    void editReplies(const std::string& endpoint, std::function<void(Value& reply)> edit);
    /// The same, with `reply` in place of whatever the server answers, refusals included.
    void answer(const std::string& endpoint, const Value& reply);
    /// How many requests of this run had `text` in their address.
    int requestsTo(std::string_view text) const;
    int callsTo(const std::string& endpoint) const;
    /// Adds this type of event to what is `heard`, beside what the start screen is told.
    void watch(std::string_view type);

    Loop loop{Loop::Clock::virtual_, 1};
    DeviceKind deviceKind = DeviceKind::desktop;
    /// Runs on each new device, before the game starts on it.
    std::function<void(ScriptedDevice&)> prepareDevice;
    /// May change each answer on its way to the game.
    std::function<void(const HttpRequest&, HttpResponse&)> tamper;
    /// May answer a request in the server's place, which then never hears of it.
    std::function<std::optional<HttpResponse>(const HttpRequest&)> standIn;
    /// May hold a request up on its way to the server.
    std::function<Seconds(const HttpRequest&)> delay;

    // What has happened in this run.
    std::vector<HttpRequest> requests;
    std::vector<std::string> heard;
    std::vector<std::string> popUps;
    std::any lastPopUpInput;
    std::vector<SignInRefusal> refusals;

    /// What the lobby screen says of its room selector.
    std::string selectedEnvironment;
    bool isRoomSelectorOpen = false;

private:
    class Run;

    TempFolder _folder;
    std::unique_ptr<CompanionServer> _server;
    struct Address;
    std::unique_ptr<Address> _address;
    std::unique_ptr<Run> _run;
    bool _online = true;
};

} // namespace lunaveil
