#pragma once

#include "server/web/Journal.h"
#include "server/web/WebCall.h"

namespace lunaveil {

class Credentials;

/// Takes the statistics, the first-run funnel and the error log into local files; none of it goes any further.
class Telemetry {
public:
    static constexpr std::string_view STATS_PATH = "/stats";
    static constexpr std::string_view PROMOTION_STATS_PATH = "/promotionStats";
    static constexpr std::string_view FUNNEL_PATH = "/funnel";
    static constexpr std::string_view ERRORS_PATH = "/errors";

    Telemetry(const files::Path& folder, Credentials& credentials);

    /// False for a call that is none of its business. Refuses one that is unsound.
    bool record(const WebCall& call);

private:
    void recordStats(const WebCall& call);

    Credentials& _credentials;
    Journal _stats;
    Journal _funnel;
    Journal _errors;
};

} // namespace lunaveil
