#pragma once

#include "server/web/Journal.h"
#include "server/web/WebCall.h"

namespace lunaveil {

struct Store;

/// Takes the statistics, the first-run funnel and the error log into local files; none of it goes any further.
///
/// A report is kept under the account that it names only when it carries one of the account's secrets; else it is
/// kept under nobody. Each address has its share of each file (see `Journal`).
class Telemetry {
public:
    static constexpr std::string_view STATS_PATH = "/stats";
    static constexpr std::string_view PROMOTION_STATS_PATH = "/promotionStats";
    static constexpr std::string_view FUNNEL_PATH = "/funnel";
    static constexpr std::string_view ERRORS_PATH = "/errors";
    /// Of one report's body. The game's are a few kilobytes: the events of a while, or one error.
    static constexpr size_t MAX_REPORT = 64 << 10;

    Telemetry(const files::Path& folder, Store& store);

    /// False for a call that is none of its business. Refuses one that is unsound, or beyond its address's share.
    bool record(const WebCall& call);

private:
    Value statsOf(const WebCall& call, const std::string& userId) const;
    /// The id of the account that the report names, if its secret comes with it; else empty.
    std::string provenAccount(const WebCall& call);

    Store& _store;
    Journal _stats;
    Journal _funnel;
    Journal _errors;
};

} // namespace lunaveil
