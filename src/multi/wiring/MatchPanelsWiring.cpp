#include "multi/controller/EventsMap.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/wiring/Wiring.h"

namespace lunaveil {

void MatchPanelsWiring::route(EventsMap&) {}

void MatchPanelsWiring::resetSlideCache() {}

} // namespace lunaveil
