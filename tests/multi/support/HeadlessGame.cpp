/*
 * Runs the real game against a real companion server inside a test, with an offscreen window,
 * empty screens and panels, and a scripted device. HeadlessGame outlasts single launches and holds
 * the hooks and records, while Run is one launch and goes with quit. Requests pass through
 * TappedHttpClient, and panels and screens write what they see into the game's records. launch
 * must come before anything that needs the device or Context, and it clears the records of the
 * launch before.
 */
#include "multi/support/HeadlessGame.h"

#include "core/managers/ScreensManager.h"
#include "core/service/XORcipher.h"
#include "core/utils/AlignUtil.h"
#include "multi/controller/CallsMap.h"
#include "multi/controller/EventsMap.h"
#include "multi/controller/GameDataLoader.h"
#include "multi/controller/SetupMap.h"
#include "multi/controller/interfaces/ILobbyScreen.h"
#include "multi/controller/interfaces/IStartScreen.h"
#include "platform/base/Json.h"
#include "platform/device/PassphraseLogin.h"
#include "platform/display/Window.h"
#include "platform/net/CurlHttpClient.h"
#include "server/CompanionServer.h"
#include "server/HeldPort.h"

#include <gtest/gtest.h>

namespace lunaveil {
namespace {

constexpr std::string_view GAME_DATA = "assets/mobileData.bin";

/// Lets a test see and change what passes between the game and the real client.
class TappedHttpClient : public HttpClient {
public:
    TappedHttpClient(HttpClient& real, HeadlessGame& game) : _real(real), _game(game) {}

    Handle send(Scope& scope, HttpRequest request, OnResponse onResponse) override
    {
        _game.requests.push_back(request);
        if (_game.standIn) {
            // Goes through the scope instead of calling onResponse here. The lambda is mutable
            // because the callback takes the response by non-const reference and may change it.
            if (auto response = _game.standIn(request))
                return scope.post([onResponse, response = *response]() mutable { onResponse(response); });
        }
        if (const Seconds delay = _game.delay ? _game.delay(request) : 0s; delay > 0s)
            return scope.after(delay, [this, &scope, request, onResponse] { forward(scope, request, onResponse); });
        return forward(scope, request, std::move(onResponse));
    }

private:
    Handle forward(Scope& scope, const HttpRequest& request, OnResponse onResponse)
    {
        return _real.send(scope, request, [this, request, onResponse](HttpResponse& response) {
            // The hook is looked up when the response arrives, so one set while the request is
            // under way still applies.
            if (_game.tamper)
                _game.tamper(request, response);
            onResponse(response);
        });
    }

    HttpClient& _real;
    HeadlessGame& _game;
};

// One class serves as start, lobby and game screen, so a single cast in Run::screen fits every
// registered name.
class EmptyScreen : public Screen, public IStartScreen, public ILobbyScreen {
public:
    explicit EmptyScreen(HeadlessGame& game) : _game(game) {}

    void updateProgress(double) override {}
    void showButtons() override { _game.heard.emplace_back("showButtons"); }
    void moveToLobby() override { _game.heard.emplace_back("moveToLobby"); }

    void updateButtons() override {}
    void setCanScrollMap(bool) override {}
    std::string selectedEnvironment() const override { return _game.selectedEnvironment; }
    bool isRoomSelectorOpen() const override { return _game.isRoomSelectorOpen; }

private:
    HeadlessGame& _game;
};

class EmptyPanel : public Panel {
public:
    EmptyPanel(HeadlessGame& game, std::string_view name) : _game(game) { setName(name); }

private:
    void createChildren() override
    {
        // Recorded here and not in the constructor, because the route creates the panel with its
        // name alone and initObj is filled later.
        _game.popUps.push_back(name());
        _game.lastPopUpInput = initObj;
        announceContentReady();
    }

    HeadlessGame& _game;
};

// Stands in for the sign-in dialog: it keeps the callbacks until a test answers through signIn or
// cancelSignIn. An empty submit means that the prompt is closed.
struct TypedPrompt : ISignInPrompt {
    explicit TypedPrompt(HeadlessGame& game) : game(game) {}

    void open(Submit onSubmit, Callback onCancel) override
    {
        submit = std::move(onSubmit);
        cancel = std::move(onCancel);
    }

    void refuse(SignInRefusal reason) override { game.refusals.push_back(reason); }
    void close() override { submit = {}; }

    HeadlessGame& game;
    Submit submit;
    Callback cancel;
};

} // namespace

/// The server's ports are held while it is down, so that it comes back where the game left it.
struct HeadlessGame::Address {
    HeldPorts ports;
    // Outlives the server, so a launch while it is down still knows the address and certificate.
    ServerAccess access;
};

class HeadlessGame::Run : public IGameApp {
public:
    explicit Run(HeadlessGame& game) : device(game.deviceKind), tapped(http, game), _game(game) {}
    ~Run() override
    {
        // Members are destroyed only after this body, so without the reset the root would be
        // disposed while the context still uses it.
        context.reset();
        root->dispose();
    }

    Sprite& displayRoot() override { return *root; }
    IStartScreen* startScreen() override { return screen(START_SCREEN); }
    ILobbyScreen* lobbyScreen() override { return screen(LOBBY_SCREEN); }

    void createScreens() override
    {
        for (const auto name : {START_SCREEN, LOBBY_SCREEN, GAME_SCREEN})
            Context::screensManager().registerScreen(name, make<EmptyScreen>(_game));
    }

    void routePopUps(EventsMap& events) override
    {
        // A pop-up that a test wants to see must be listed here. The names are literals, so the
        // views the lambdas capture stay valid after the loop.
        for (const std::string_view name :
             {"awardCoinAlert", "noCurrencyAlert", "offlineAlert", "updateAppAlert", "serverErrorAlert",
              "duelTypePanel", "duelEndPanel", "bonusEndPanel", "tourneyStartPanel", "tourneyEndPanel",
              "buyExtraTimePanel", "crossPromotionPanel", "saloonUnlockedPanel", "levelUpPanel", "ratePanel",
              "inviteFriendsPanel", "tutorialPanel", "fbConnectingPanel", "welcomePanel"})
            events.addRoute(name, {[this, name] { return make<EmptyPanel>(_game, name); },
                                   [name](const Panel& panel) { return panel.name() == name; }});
    }

    // The order of these members matters: tapped refers to http, and root is added to the window's
    // stage, so both must exist first.
    Window window{{.offscreen = true}};
    CurlHttpClient http;
    ScriptedDevice device;
    TappedHttpClient tapped;
    Ref<TypedPrompt> prompt;
    Ref<Sprite> root = window.stage().addChild(make<Sprite>());
    std::optional<Context> context;

private:
    static EmptyScreen* screen(std::string_view name)
    {
        // The cast is unchecked and relies on createScreens registering an EmptyScreen under each
        // name.
        return static_cast<EmptyScreen*>(Context::screensManager().getScreen(name).get());
    }

    HeadlessGame& _game;
};

HeadlessGame::HeadlessGame()
{
    // The game reads this copy, so a test can change its package without touching the original.
    files::write(packageFolder() / GAME_DATA, files::read(files::programFolder() / GAME_DATA));
    // Every picture and sound is missing, and would say so.
    if (!std::getenv("LUNAVEIL_TEST_LOG"))
        console::setSink([](std::string_view) {});
}

HeadlessGame::~HeadlessGame()
{
    // Ends the run while the silent sink is still set, so that messages from shutting down are
    // swallowed too.
    quit();
    console::setSink({});
    problems::clear();
}

void HeadlessGame::startServer(Value config)
{
    // The old server has to give up its ports before they are lent to the new one. The address is
    // created once, so a restart keeps the same ports.
    stopServer();
    if (!_address)
        _address = std::make_unique<Address>();
    _server = std::make_unique<CompanionServer>(
        _address->ports.lend({.dataFolder = serverFolder(), .config = std::move(config)}));
    _address->access = _server->access();
}

void HeadlessGame::stopServer()
{
    _server.reset();
}

void HeadlessGame::launch(Context::Loading loading)
{
    quit();
    // Asks for the address and not the server: after stopServer the address remains, so the game
    // launches with its server down.
    if (!_address)
        startServer();
    requests.clear();
    heard.clear();
    popUps.clear();

    const ServerAccess& access = _address->access;
    _run = std::make_unique<Run>(*this);
    _run->http.pinCertificate(access.api, access.certificate);
    _run->prompt = make<TypedPrompt>(*this);
    // Secrets and login are files in the storage folder, so a new run finds what the last one left
    // there.
    device().setSecrets(AccountSecrets(storageFolder() / "secrets.json"));
    device().setLogin(make<PassphraseLogin>(access.api, storageFolder() / "login.json", _run->prompt));
    // A new run starts with a fresh client and device, so the remembered state has to be applied
    // again.
    setOnline(_online);
    // Comes after the defaults, so a test can override them, and before the context, so the game
    // sees the result from the start.
    if (prepareDevice)
        prepareDevice(device());

    AlignUtil::STAGE_WIDTH = 1365;
    AlignUtil::STAGE_HEIGHT = 768;
    _run->window.stage().setStageSize(AlignUtil::stageRect().size());
    Context::registerEnvironment(Context::MOBILE_ENVIRONMENT);
    SetupMap::basicSetup({packageFolder(), storageFolder(), access});
    // Last, because the context receives this run and starts loading with the device, client and
    // setup it finds.
    _run->context.emplace(*_run, loading);
}

void HeadlessGame::start()
{
    launch();
    // Loading ends with an event, a pop-up or a request to exit. launch has emptied both lists, so
    // an earlier run cannot satisfy this.
    const auto hasEnded = [this] { return !heard.empty() || !popUps.empty() || device().isExitRequested(); };
    EXPECT_TRUE(loop.advanceUntil(hasEnded, 10s)) << "Loading never ended";
}

// Leaves requests, heard and popUps readable until the next launch clears them.
void HeadlessGame::quit()
{
    _run.reset();
    lastPopUpInput.reset();
}

void HeadlessGame::setOnline(bool online)
{
    // Kept even without a run, so a test can go offline before it launches.
    _online = online;
    if (_run) {
        _run->http.setCutOff(!online);
        device().setNetworkReachable(online);
    }
}

void HeadlessGame::signIn(const std::string& name, const std::string& passphrase)
{
    Context::callsMap().loginUser();
    // Logging in may need no prompt, and then there is nothing to submit.
    if (_run->prompt->submit)
        _run->prompt->submit(name, passphrase);
    wait();
}

void HeadlessGame::cancelSignIn()
{
    // The prompt must have been opened before, since open supplies this callback.
    _run->prompt->cancel();
    wait();
}

ScriptedDevice& HeadlessGame::device()
{
    // Valid only between launch and quit, as the device belongs to the run.
    return _run->device;
}

Value HeadlessGame::packagedGameData() const
{
    return GameDataLoader::decode(files::read(packageFolder() / GAME_DATA));
}

void HeadlessGame::editReplies(const std::string& endpoint, std::function<void(Value& reply)> edit)
{
    // Replaces an earlier hook, so only the latest editReplies or answer is in force. Failed
    // responses are left alone, as they hold no reply to edit.
    tamper = [alias = CallsMap::ENDPOINTS_MAP.at(endpoint), edit](const HttpRequest& request, HttpResponse& response) {
        if (!request.url.ends_with(alias) || !response.ok())
            return;
        Value reply = json::parse(XORcipher::decode(response.body));
        edit(reply);
        response.body = XORcipher::encode(json::stringify(reply));
    };
}

void HeadlessGame::answer(const std::string& endpoint, const Value& reply)
{
    const std::string body = XORcipher::encode(json::stringify(reply));
    // The request still reaches the server, and only the response is replaced, even a failed one.
    // A standIn, by contrast, keeps the request from being sent.
    tamper = [alias = CallsMap::ENDPOINTS_MAP.at(endpoint), body](const HttpRequest& request, HttpResponse& response) {
        if (request.url.ends_with(alias))
            response = {.status = 200, .body = body};
    };
}

int HeadlessGame::callsTo(const std::string& endpoint) const
{
    return requestsTo(CallsMap::ENDPOINTS_MAP.at(endpoint));
}

int HeadlessGame::requestsTo(std::string_view text) const
{
    // Counts each URL that contains the text anywhere, since the last launch.
    return static_cast<int>(
        std::ranges::count_if(requests, [&](const HttpRequest& each) { return each.url.find(text) != text.npos; }));
}

void HeadlessGame::watch(std::string_view type)
{
    // Bound to the running context's scope, so it needs a launched game and has to be repeated
    // after another launch.
    Context::dispatcher().on<Event>(Context::scope(), type, [this](Event& event) { heard.push_back(event.type()); });
}

} // namespace lunaveil
