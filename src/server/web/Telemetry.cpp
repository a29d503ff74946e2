/*
 * Sorts incoming reports by path into three journals. record() first decides whether the path is a
 * report at all, then limits the size, builds the record for the journal it chose and appends it
 * under the caller's address. Statistics and errors are tied to an account only through
 * provenAccount(), which checks the call's secret against the store; a funnel step carries no
 * account.
 */
#include "server/web/Telemetry.h"

#include "platform/base/Json.h"
#include "server/Refusal.h"
#include "server/store/Store.h"

namespace lunaveil {

Telemetry::Telemetry(const files::Path& folder, Store& store)
    : _store(store), _stats(folder / "stats.jsonl"), _funnel(folder / "funnel.jsonl"), _errors(folder / "errors.jsonl")
{
}

bool Telemetry::record(const WebCall& call)
{
    const bool isStats = call.path == STATS_PATH || call.path == PROMOTION_STATS_PATH;
    const bool isFunnel = call.path.starts_with(std::string(FUNNEL_PATH) + '/');
    // Turned away before the size check, so that a long body meant for another handler is not
    // refused here.
    if (!isStats && !isFunnel && call.path != ERRORS_PATH)
        return false;
    Refusal::unless(call.body.size() <= MAX_REPORT, "too large", Refusal::tooLarge);

    Journal* journal = &_errors;
    Value record = Value::object();
    if (isStats) {
        journal = &_stats;
        record = statsOf(call, provenAccount(call));
    } else if (isFunnel) {
        journal = &_funnel;
        // Only the part up to the next slash is kept: "/funnel/start/abc" gives "start/abc" and
        // then "start". Without a second slash, find() returns npos and the whole rest is the
        // step.
        const std::string stepAndGame = call.path.substr(FUNNEL_PATH.size() + 1);
        record.set("step", stepAndGame.substr(0, stepAndGame.find('/')));
    } else {
        for (const char* name : {"log", "platform", "platformInfo", "firstRun", "ver"})
            record.set(name, call.field(name));
        if (const std::string userId = provenAccount(call); !userId.empty())
            record.set("userId", userId);
    }
    Refusal::unless(journal->append(std::move(record), call.peer), "this address has reported enough for today",
                    Refusal::tooMany);
    return true;
}

Value Telemetry::statsOf(const WebCall& call, const std::string& userId) const
{
    Value events = json::parse(call.field("data"));
    // Checked before the loop below, which erases keys and so needs every item to be an object.
    Refusal::unless(events.isList() && std::ranges::all_of(events.items(), &Value::isObject),
                    "the events must be a list of objects");
    // Each names its player too, and some another account (a merged guest's): only the proven id may name one.
    for (Value& event : events.editItems()) {
        for (const char* naming : {"uid", "userId", "guestId"})
            event.erase(naming);
    }
    Value record = Value::object({{"relay", call.path.substr(1)}});
    if (!userId.empty())
        record.set("userId", userId);
    record.set("events", std::move(events));
    return record;
}

std::string Telemetry::provenAccount(const WebCall& call)
{
    if (call.secret.empty())
        return {};
    std::string id;
    _store.database.transaction([&] {
        const std::optional<Account> account = _store.accounts.find(call.field("userId"));
        if (account && _store.credentials.proves(account->id(), call.secret, false))
            id = account->id();
    });
    return id;
}

} // namespace lunaveil
