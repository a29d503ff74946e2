#include "server/web/Telemetry.h"

#include "platform/base/Crypto.h"
#include "platform/base/Json.h"
#include "server/Refusal.h"
#include "server/store/Credentials.h"

namespace lunaveil {

namespace {

constexpr size_t MAX_RECORD = 256 << 10;

} // namespace

Telemetry::Telemetry(const files::Path& folder, Credentials& credentials)
    : _credentials(credentials), _stats(folder / "stats.jsonl"), _funnel(folder / "funnel.jsonl"),
      _errors(folder / "errors.jsonl")
{
}

bool Telemetry::record(const WebCall& call)
{
    const bool isStats = call.path == STATS_PATH || call.path == PROMOTION_STATS_PATH;
    const bool isFunnel = call.path.starts_with(std::string(FUNNEL_PATH) + '/');
    if (!isStats && !isFunnel && call.path != ERRORS_PATH)
        return false;
    Refusal::unless(call.body.size() <= MAX_RECORD, "too large", Refusal::tooLarge);

    if (isStats) {
        recordStats(call);
    } else if (isFunnel) {
        const std::string stepAndGame = call.path.substr(FUNNEL_PATH.size() + 1);
        _funnel.append(Value::object({{"step", stepAndGame.substr(0, stepAndGame.find('/'))}}));
    } else {
        Value record = Value::object();
        for (const char* name : {"log", "userId", "platform", "platformInfo", "firstRun", "ver"})
            record.set(name, call.field(name));
        _errors.append(record);
    }
    return true;
}

void Telemetry::recordStats(const WebCall& call)
{
    const std::string userId = call.field("userId");
    const std::string token = call.field("token");
    Refusal::unless(crypto::equalInConstantTime(call.field("hash"), crypto::toHex(crypto::md5(token + userId))),
                    "wrong hash", Refusal::unauthorized);
    if (token != "null")
        _credentials.ownerOf(token);

    const Value events = json::parse(call.field("data"));
    Refusal::unless(events.isList(), "the events must be a list");
    _stats.append(Value::object({{"relay", call.path.substr(1)}, {"userId", userId}, {"events", events}}));
}

} // namespace lunaveil
