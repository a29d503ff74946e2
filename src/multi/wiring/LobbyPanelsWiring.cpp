#include "multi/controller/EventsMap.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/wiring/Wiring.h"

namespace lunaveil {

Ref<ISignInPrompt> LobbyPanelsWiring::makeSignInPrompt()
{
    return nullptr;
}

void LobbyPanelsWiring::route(EventsMap&) {}

void LobbyPanelsWiring::setUp() {}

void LobbyPanelsWiring::loadData(const Value&) {}

} // namespace lunaveil
