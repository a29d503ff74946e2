/*
 * Sends a step as a request to "endpoint/step/game name" and remembers it.
 */
#include "multi/controller/FunnelController.h"

#include "core/service/ServiceCaller.h"
#include "multi/controller/SetupMap.h"

#include <fmt/format.h>

namespace lunaveil {

bool FunnelController::funnel(std::string_view event)
{
    // The endpoint is tested first, so a step that comes without one isn't marked as sent and can
    // still go out later.
    if (FUNNEL_ENDPOINT.empty() || !_sent.emplace(event).second)
        return false;
    ServiceCaller::call(fmt::format("{}/{}/{}", FUNNEL_ENDPOINT, event, SetupMap::GAME_NAME));
    return true;
}

void FunnelController::reset()
{
    FUNNEL_ENDPOINT.clear();
    _sent.clear();
}

} // namespace lunaveil
