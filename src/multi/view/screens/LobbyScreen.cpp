/*
 * Builds the lobby once and brings it up to date each time it shows. `show` either builds the
 * parts or refreshes the map, then chooses a hall, centers on it and updates the buttons;
 * `centerMap` reads the `_hall` that `chooseHall` sets, so their order matters. `_parts` and
 * `created` go together: `tearDown` resets both, and the public methods that can be called between
 * builds check one or the other first. The hall lives in the player's record, so it outlasts a
 * build, and so does the listener in `_games` that records it.
 */
#include "multi/view/screens/LobbyScreen.h"

#include "core/events/ScreenEvent.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/ScreensManager.h"
#include "core/managers/StorageManager.h"
#include "core/ui/TouchSheet.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/LogUtil.h"
#include "multi/controller/AssetsMap.h"
#include "multi/controller/AutoPopController.h"
#include "multi/controller/Context.h"
#include "multi/controller/FunnelController.h"
#include "multi/controller/SetupMap.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/events/CrossPromoEvent.h"
#include "multi/events/LobbyEvent.h"
#include "multi/events/ServerEvent.h"
#include "multi/events/UserEvent.h"
#include "multi/model/GameModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/view/bars/CashBar.h"
#include "multi/view/bars/CoinsBar.h"
#include "multi/view/bars/ExperienceBar.h"
#include "multi/view/bars/FriendsBar.h"
#include "multi/view/bars/SettingsBar.h"
#include "multi/view/screens/lobby/CornerButtons.h"
#include "multi/view/screens/lobby/FeatureButtons.h"
#include "multi/view/screens/lobby/FriendChallenges.h"
#include "multi/view/screens/lobby/Map.h"
#include "multi/view/screens/lobby/RoomSelector.h"
#include "platform/controls/SliceImage.h"
#include "platform/display/TextField.h"
#include "platform/display/Window.h"

namespace lunaveil {

namespace {

/// How far one line of the mouse wheel moves the map.
constexpr float WHEEL_STEP = 30;

/// In the player's record: the hall of their last game, and the highest one that they had opened when the lobby
/// last showed.
constexpr std::string_view HALL_KEY = "lobbyHall";
constexpr std::string_view NEWEST_HALL_KEY = "newestHall";

std::string stored(std::string_view key)
{
    return Context::storageManager().userData()[key].toText();
}

// Writes and flushes only when the hall differs from the one on record, so that showing the lobby
// again costs no needless save.
void remember(std::string_view key, const std::string& hall)
{
    Value record = Context::storageManager().userData();
    if (record[key].toText() == hall)
        return;
    record.set(key, hall);
    Context::storageManager().flushData();
}

// Sends one step at most for each showing. The first run reports the map and clears `FIRST_RUN`,
// which also turns `StartScreen::moveToLobby` from the tutorial duel to the lobby. Later showings
// report a step only if the merge step has been sent.
void sendFunnelStep()
{
    if (SetupMap::FIRST_RUN) {
        FunnelController::funnel(FunnelController::FUNNEL_DISTPLAY_MAP);
        SetupMap::FIRST_RUN = false;
    } else if (FunnelController::hasSentFunnel(FunnelController::FUNNEL_MERGED_GUEST_TO_FB)) {
        FunnelController::funnel(FunnelController::FUNNEL_CHANGED_TO_LOBBY_SCREEN);
        FunnelController::FUNNEL_ENDPOINT.clear();
    }
}

} // namespace

void LobbyScreen::show(InitObj input)
{
    Screen::show(std::move(input));
    followGames();
    // The parts outlive `hide` unless the policy is to load and unload, so a later showing may
    // find them built and must not add them or their listeners twice.
    if (created) {
        _parts.map->update();
    } else {
        createChildren();
        layOut();
        created = true;
        listen();
    }
    // On a new build `layOut` has already placed the map, but by the `_hall` of an earlier showing
    // or by none, so it is placed again once the hall is known.
    chooseHall();
    centerMap();
    updateButtons();
    // In this order, so that the pop-ups of the first visit are chosen while it still counts as the first run.
    AutoPopController::showAutoPopElements();
    sendFunnelStep();
    LogUtil::log("#LobbyScreen.show_map");
}

void LobbyScreen::hide()
{
    AutoPopController::clearJustLaunched();
    AutoPopController::holdPendingEvents();
    if (ScreensManager::LOADING_POLICY == ScreensManager::LOAD_AND_UNLOAD)
        tearDown();
}

void LobbyScreen::dispose()
{
    tearDown();
    Screen::dispose();
}

std::vector<std::string> LobbyScreen::getRequiredAssets(const InitObj&)
{
    return AssetsMap::withCommonAssets(AssetsMap::getLobbyAssets());
}

std::vector<std::string> LobbyScreen::getAssetsToUnload()
{
    // Leaves out the common assets that `getRequiredAssets` adds, so unloading the lobby doesn't
    // take them away.
    return AssetsMap::getLobbyAssets();
}

void LobbyScreen::updateButtons()
{
    if (!created)
        return;
    _parts.featureButtons->update();
    _parts.cornerButtons->update();
    _parts.roomSelector->updateButtons();
}

void LobbyScreen::setCanScrollMap(bool value)
{
    if (!created)
        return;
    // Comes before the centering, because `centerMap` looks at this state to decide between the
    // first hall and the chosen one. Enabling the map again leaves it where it stands.
    _parts.mapSheet->setEnabled(value);
    if (!value)
        centerMap();
}

std::string LobbyScreen::selectedEnvironment() const
{
    return _parts.roomSelector ? _parts.roomSelector->environment() : "";
}

bool LobbyScreen::isRoomSelectorOpen() const
{
    return _parts.roomSelector && _parts.roomSelector->visible();
}

void LobbyScreen::createChildren()
{
    setAlpha(1);
    createMap();
    _parts.bottomShade = addShade("LobbyScreen.bottomShade", "bars/bottomShade");
    _parts.topShade = addShade("LobbyScreen.topShade", "bars/topShade");
    _parts.friendsBar = add("LobbyScreen.friendsBar", make<FriendsBar>());
    if (FriendsBar::RETRACTABLE)
        _parts.friendsBar->setY(LayoutManager::require("FriendsBar.closedPosition").toFloat());
    // The lobby passes itself on as the view over which the daily bonus amounts float.
    _parts.featureButtons = addChild(make<FeatureButtons>(*this));

    // What comes after the selector stays usable while it dims the rest.
    _parts.roomSelector = add("LobbyScreen.roomSelector", make<RoomSelector>());
    if (ENABLE_COINS)
        add("LobbyScreen.coinsBar", make<CoinsBar>());
    if (ENABLE_CASH)
        add("LobbyScreen.cashBar", make<CashBar>());
    if (ENABLE_EXPERIENCE)
        add("LobbyScreen.xpBar", make<ExperienceBar>());
    _parts.cornerButtons = addChild(make<CornerButtons>());
    const auto settings = addChild(make<SettingsBar>());
    // The bar is captured as a bare pointer: a `Ref` inside the bar's own listener would keep the
    // bar alive for good.
    settings->on(scope(), Event::CHANGE, [this, bar = settings.get()] {
        // An open drawer hides the buttons that reach below its top. No button reaches below
        // infinity, so closing the drawer brings them all back.
        _parts.featureButtons->giveWay(bar->isOpen() ? SettingsBar::drawerTop() : INFINITY);
    });
}

void LobbyScreen::createMap()
{
    _parts.map = make<Map>();
    _parts.mapSheet = addChild(make<TouchSheet>(_parts.map, AlignUtil::stageRect()));
    _parts.mapSheet->setLockZoom(true);
    _parts.mapSheet->on<WheelEvent>(scope(), WheelEvent::MOUSE_WHEEL, [this](WheelEvent& event) {
        // Moves the map vertically only: a delta of -2 scrolls it by -60.
        _parts.mapSheet->scroll({0, event.delta * WHEEL_STEP});
    });
}

Ref<DisplayObject> LobbyScreen::addShade(const std::string& key, std::string_view textureName)
{
    const Rect grid = LayoutManager::askRectangle(key + ".grid");
    const auto shade = add(key, make<ThreeSliceImage>(texture(textureName), grid.x, grid.width));
    // The shade lies over the map and would otherwise take the drags meant for it.
    shade->setTouchable(false);
    return shade;
}

void LobbyScreen::listen()
{
    EventDispatcher& dispatcher = Context::dispatcher();
    dispatcher.on<LobbyEvent>(scope(), LobbyEvent::OPEN_ROOM_SELECTOR,
                              [this](LobbyEvent& event) { _parts.roomSelector->open(event.environment); });
    dispatcher.on<LobbyEvent>(scope(), LobbyEvent::CHALLENGE_FRIEND,
                              [](LobbyEvent& event) { friendChallenges::send(event.friendId); });
    dispatcher.on<ServerEvent>(scope(), ServerEvent::FRIEND_CHALLENGED_YOU,
                               [](ServerEvent& event) { friendChallenges::receive(MatchVO(event.match)); });
    dispatcher.on(scope(), UserEvent::USER_LOADED, [this] {
        _parts.map->update();
        updateButtons();
    });
    dispatcher.on(scope(), UserEvent::LOCALE_CHANGE, [this] { onLocaleChange(); });
    dispatcher.on(scope(), CrossPromoEvent::CROSS_PROMO_DATA_LOADED, [this] { updateButtons(); });
    dispatcher.on(scope(), ScreenEvent::RESIZE, [this] { layOut(); });
    Context::root().on<KeyboardEvent>(scope(), KeyboardEvent::KEY_DOWN,
                                      [this](KeyboardEvent& event) { onKeyDown(event); });
}

// Clears the references along with the children. A null `roomSelector` tells the getters that
// there is no build, and a null `txtVersion` lets the next build make its own text.
void LobbyScreen::tearDown()
{
    created = false;
    disposeChildren();
    _parts = {};
}

void LobbyScreen::layOut()
{
    const Rect stage = AlignUtil::stageRect();
    _parts.topShade->setWidth(stage.width);
    _parts.bottomShade->setWidth(stage.width);
    AlignUtil::center(stage, _parts.friendsBar);
    _parts.roomSelector->layOut();
    _parts.cornerButtons->layOut();
    fitMap();
}

void LobbyScreen::fitMap()
{
    TouchSheet& sheet = *_parts.mapSheet;
    const bool moved = _parts.map->position() != _parts.centeredAt;
    // Must be read before the viewport changes: it is the point of the map that the player had in
    // the middle, and a moved map is brought back to it in the new viewport.
    const Point middle = _parts.map->globalToLocal(sheet.viewport().center());
    sheet.setViewport(AlignUtil::stageRect());
    if (moved)
        sheet.autoZoom(middle);
    else
        centerMap();
}

void LobbyScreen::followGames()
{
    // True from the second call on, so the listener is added once however often the lobby shows.
    // It belongs to `_games`, which `tearDown` leaves alone, so a game that starts while the lobby
    // is torn down is still recorded.
    if (std::exchange(_followsGames, true))
        return;
    // The game model hears a start first, and has the room by now.
    Context::dispatcher().on(_games, ServerEvent::START_GAME, [] {
        if (const RoomVO* room = Context::gameModel().roomVO())
            remember(HALL_KEY, room->environment);
    });
}

// Say that the record holds "a" as the newest hall and "b" has opened since: both entries become
// "b", and the map opens on "b". If the player then plays in "a", the newest still matches at the
// next showing, "a" is unlocked, and the map opens on "a".
void LobbyScreen::chooseHall()
{
    const LobbyModel& lobby = Context::lobbyModel();
    const std::string highest = lobby.highestUnlockedEnvironment();
    // A hall that has just opened comes first. Else the player comes back to the hall of their last game.
    if (stored(NEWEST_HALL_KEY) != highest || !lobby.isEnvironmentUnlocked(stored(HALL_KEY)))
        remember(HALL_KEY, highest);
    // Only after the comparison above, or a newly opened hall would never be noticed.
    remember(NEWEST_HALL_KEY, highest);
    _hall = stored(HALL_KEY);
}

void LobbyScreen::centerMap()
{
    TouchSheet& sheet = *_parts.mapSheet;
    Map& map = *_parts.map;
    // On a wide stage a building and its ribbon grow taller than half the room between the bars.
    const float middle = sheet.viewport().center().y;
    // Dividing by the scale turns stage distances into the map's own units. With the middle at
    // 400, the bars' edge at 100 and a scale of 0.5, `above` is 600.
    const Map::Room room{.above = (middle - LayoutManager::require("LobbyScreen.barsEdge").toFloat()) / map.scaleY(),
                         .below = (LayoutManager::require("LobbyScreen.barsFoot").toFloat() - middle) / map.scaleY()};

    // A tutorial holds the map still and points at the first saloon, to which the player couldn't drag it back.
    const bool held = !sheet.enabled();
    const std::vector<std::string>& halls = Context::lobbyModel().environments();
    const std::string hall = held && !halls.empty() ? halls.front() : _hall;
    // The sheet is enabled just for the move and then put back as it was, so a held map stays
    // held.
    sheet.setEnabled(true);
    sheet.autoZoom(map.saloonPos(hall, room));
    sheet.setEnabled(!held);
    // Read after the move, since `fitMap` takes any other position to mean that the player has
    // moved the map.
    _parts.centeredAt = map.position();
}

// Rebuilds everything, so that each text is made in the new language. With `created` cleared,
// `show` takes its building branch, and the rest of a normal showing follows, pop-ups included.
void LobbyScreen::onLocaleChange()
{
    tearDown();
    show(initObj);
}

void LobbyScreen::onKeyDown(const KeyboardEvent& event)
{
    // Both modifiers are needed. The keys s and v work in any build, while x and d, which break
    // the display context or the connection, need `DEBUG`.
    if (!event.ctrl || !event.shift)
        return;
    if (event.key == "s")
        Context::app().showStats();
    else if (event.key == "v")
        showVersion();
    else if (event.key == "x" && SetupMap::DEBUG)
        Context::nativeStage().loseContext();
    else if (event.key == "d" && SetupMap::DEBUG)
        Context::gameModel().testDisconnect();
}

void LobbyScreen::showVersion()
{
    // Made at the first request of a build. Later requests reuse it and move it to the corner of
    // the stage as it is now.
    if (!_parts.txtVersion)
        _parts.txtVersion = addText("LobbyScreen.txtVersion", SetupMap::VERSION);
    AlignUtil::rightBottom(AlignUtil::stageRect(), addChild(_parts.txtVersion));
}

} // namespace lunaveil
