#include "multi/controller/EventsMap.h"
#include "multi/events/OpenAlertEvent.h"
#include "multi/wiring/BlankScreen.h"
#include "multi/wiring/Wiring.h"

namespace lunaveil {

Ref<Screen> LobbyWiring::makeStartScreen()
{
    return make<BlankScreen>();
}

Ref<Screen> LobbyWiring::makeLobbyScreen()
{
    return make<BlankScreen>();
}

void LobbyWiring::route(EventsMap&) {}

void LobbyWiring::setUp() {}

void LobbyWiring::loadData(const Value&) {}

} // namespace lunaveil
