/*
 * Builds one offscreen game on a scripted device, hands it to a driver and reports the game's
 * state as a plain value. State is read through the global `Context` and `ITable::instance`
 * instead of the members, which is why a static method can serve. The driver gets this object as
 * its `Driven`, so its questions and network switches come back here.
 */
#include "driver/game/DrivenGame.h"

#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "multi/controller/Context.h"
#include "multi/controller/interfaces/ITable.h"
#include "multi/model/GameModel.h"
#include "multi/model/TutorialsModel.h"
#include "multi/model/UserModel.h"

namespace lunaveil {
namespace {

Value textOrNull(const std::string& text)
{
    return text.empty() ? Value() : Value(text);
}

Value listedPanels()
{
    Value names = Value::list();
    for (const Ref<Panel>& panel : Context::popUpManager().panels())
        names.push(panel->className());
    return names;
}

} // namespace

// Members are built in the order of their declaration, so the parameters, window and device exist
// before the application that takes them, and the driver comes last. Destruction runs the other
// way, and `_outage`, declared first, goes last.
DrivenGame::DrivenGame(const GameOptions& options, bool online)
    : _installation(options), _window({.title = "Lunaveil", .size = options.size, .offscreen = true}),
      _device(options.device), _application(_installation.parameters(), _device, _window), _driver(_window, *this)
{
    if (!online)
        DrivenGame::setNetwork(false);
}

// Throws once the context is gone. Without a screen, tutorial, user or table, that entry is null,
// so the keys stay the same.
Value DrivenGame::currentState()
{
    if (!Context::hasInstance())
        throw std::runtime_error("the game has ended");
    const UserModel& user = Context::userModel();
    return Value::object({{"screen", textOrNull(Context::screensManager().currentScreenName())},
                          {"panels", listedPanels()},
                          {"tutorial", textOrNull(Context::tutorialsModel().currentTutorialId())},
                          {"playing", Context::gameModel().playing()},
                          {"connected", Context::isOnlineAndConnected()},
                          {"user", user.hasUser() ? user.user().toObject() : Value()},
                          {"table", ITable::instance ? ITable::instance->describe() : Value()}});
}

void DrivenGame::setNetwork(bool reachable)
{
    _application.http().setCutOff(!reachable);
    _outage = reachable ? nullptr : std::make_unique<NetworkOutage>();
    _device.setNetworkReachable(reachable);
}

} // namespace lunaveil
