/*
 * Carries calls to the web API, either at once with the answer handed to callbacks, or through a
 * queue that is written into the active player's record and goes out in batches. Queued calls pass
 * from `postAPI` through `executePostCalls` and `sendBatch` to `onBatchResponse`, which settles
 * the batch in its record and may start the next. One batch is on the line at a time, marked by
 * `_underWay`. Entry points such as `postAPI` call `followActivePlayer` first, so that `_record`
 * and `_queue` match the player of the moment; records are told apart by identity, not by content.
 */
#include "core/service/ServiceCaller.h"

#include "core/managers/StorageManager.h"
#include "core/service/XORcipher.h"
#include "core/utils/LogUtil.h"
#include "core/utils/StringUtil.h"
#include "platform/base/Crypto.h"
#include "platform/base/Diagnostics.h"
#include "platform/base/Json.h"
#include "platform/base/Url.h"
#include "platform/device/Device.h"

#include <fmt/format.h>

namespace lunaveil {

namespace {

constexpr std::string_view QUEUE_KEY = "callsQueue";
constexpr std::string_view BATCH_KEY = "callsBatch";
constexpr std::string_view REFUSED_KEY = "refusedCalls";
constexpr size_t MESSAGE_ID_LENGTH = 8;
constexpr int MALFORMED = 400;
constexpr int UNAUTHORIZED = 401;
constexpr int TOO_LARGE = 413;
constexpr int TOO_MANY = 429;

// The kind of body decides the Content-Type. A value that is neither text nor object, such as
// null, leaves the request with neither.
void setBody(HttpRequest& request, const ServiceCaller::Variables& variables)
{
    const auto set = [&](std::string_view contentType, Bytes body) {
        request.headers.emplace_back("Content-Type", contentType);
        request.body = std::move(body);
    };
    if (const auto* binary = std::get_if<ServiceCaller::Binary>(&variables))
        return set("application/octet-stream", binary->bytes);

    const Value& value = std::get<Value>(variables);
    if (value.isText()) {
        set("application/json", value.text());
    } else if (value.isObject()) {
        url::Form form;
        for (const auto& [name, member] : value.members())
            form.emplace_back(name, member.toText("null"));
        set("application/x-www-form-urlencoded", url::encodeForm(form));
    }
}

std::vector<ServiceCall> callsIn(const Value& list)
{
    auto calls = fromValue<std::vector<ServiceCall>>(list);
    // A stored entry that names no endpoint could not be carried out, so it is dropped before it
    // can get into a batch.
    std::erase_if(calls, [](const ServiceCall& call) { return call.endpoint.empty(); });
    return calls;
}

// Gives nothing without a text id, or when `callsIn` leaves no calls: a batch needs the id it was
// formed with, and an empty one has nothing to send.
std::optional<CallsBatch> batchIn(const Value& stored)
{
    if (!stored["messageId"].isText() || stored["messageId"].text().empty())
        return std::nullopt;
    CallsBatch batch{.messageId = stored["messageId"].text(), .calls = callsIn(stored["calls"])};
    return batch.calls.empty() ? std::nullopt : std::optional(std::move(batch));
}

/// A record from before there could be several batches holds one object in place of the list.
ServiceCaller::Queue queueStoredIn(const Value& record)
{
    ServiceCaller::Queue queue{.calls = callsIn(record[QUEUE_KEY])};
    const Value& stored = record[BATCH_KEY];
    // A single object becomes a list of one, so that both formats pass through the same loop,
    // where `batchIn` sorts out what is no batch.
    const Value list = stored.isList() ? stored : Value::list({stored});
    for (const Value& one : list.items())
        if (auto batch = batchIn(one))
            queue.batches.push_back(std::move(*batch));
    return queue;
}

// Changes the record but does not flush it, which is left to the caller. Without batches the key
// is erased, so that a settled batch is not read back later.
void writeQueue(Value& record, const ServiceCaller::Queue& queue)
{
    record.set(QUEUE_KEY, toValue(queue.calls));
    if (queue.batches.empty())
        return (void)record.erase(BATCH_KEY);
    Value batches = Value::list();
    for (const CallsBatch& batch : queue.batches)
        batches.push(Value::object({{"messageId", batch.messageId}, {"calls", toValue(batch.calls)}}));
    record.set(BATCH_KEY, batches);
}

/// 32 lower-case hexadecimal digits, as the server expects of a batch's id.
std::string newBatchId()
{
    return crypto::toHex(crypto::randomBytes(16));
}

/// The error that a refusal names, or the failure itself.
std::string errorOf(const HttpResponse& response)
{
    // The body of a refusal need not be JSON, for example when it is an error page; the parse then
    // throws and the response's own error is used.
    try {
        if (const Value answer = json::parse(response.body); answer["error"].isText())
            return answer["error"].text();
    } catch (const DecodeError&) {
    }
    return response.error;
}

void runIfSet(const Callback& callback)
{
    if (callback)
        callback();
}

/// The device has done what each call asked already, and the server has booked the others all the same; so a refusal
/// can only be told.
void reportRefusals(const Value& calls, const Value& results)
{
    // Results are matched to calls by position, so a list of another length could blame the wrong
    // call; it is reported as a whole instead.
    if (!results.isList() || results.size() != calls.size())
        return (void)console::unusable("batch reply", "results");
    for (size_t index = 0; index < calls.size(); ++index) {
        const Value& result = results[index];
        if (!result["ok"].isBool())
            console::unusable(fmt::format("batch reply to \"{}\"", calls[index]["endpoint"].text()), "ok");
        else if (!result["ok"].truthy())
            console::print(fmt::format("The server refused the queued call \"{}\": {}", calls[index]["endpoint"].text(),
                                       result["error"].toText()));
    }
}

} // namespace

ServiceCaller::ServiceCaller(std::function<Value()> soGetter, std::function<bool()> soFlush,
                             std::function<bool()> isDisabled, SecretOf secretOf, std::function<std::string()> ownerOf)
    : _soGetter(std::move(soGetter)), _soFlush(std::move(soFlush)), _isDisabled(std::move(isDisabled)),
      _secretOf(std::move(secretOf)), _ownerOf(std::move(ownerOf))
{
}

void ServiceCaller::call(std::string_view url, std::function<void(const std::string&)> onComplete, Callback onError,
                         const Variables& variables, HttpRequest::Headers headers, std::string_view method)
{
    // Without an address neither callback runs.
    if (url.empty())
        return;
    HttpRequest request{.url = std::string(url), .method = std::string(method), .headers = std::move(headers)};
    setBody(request, variables);

    // The client's own scope is used, not a `_requests` of some instance, so the request does not
    // end with the object that made it.
    HttpClient& client = HttpClient::current();
    client.send(client.scope(), std::move(request), [onComplete, onError](HttpResponse& response) {
        if (!response.ok())
            runIfSet(onError);
        else if (onComplete)
            onComplete(response.body);
    });
}

void ServiceCaller::report(std::string_view url, const std::string& userId, const Value& fields)
{
    HttpRequest::Headers headers;
    // Over plain http the secret would travel in readable form, so the header is left out there.
    if (url.starts_with("https://") && Device::exists())
        if (const auto secret = Device::current().secrets().of(userId))
            headers.emplace_back("SECRET", *secret);
    call(url, {}, {}, fields, std::move(headers));
}

void ServiceCaller::callAPI(std::string_view endpoint, const Value& params, ResponseCallbacks responseCallback,
                            ErrorCallbacks errorCallback, Callback onUnproven)
{
    callAs(_userId, endpoint, params, std::move(responseCallback), std::move(errorCallback), std::move(onUnproven));
}

void ServiceCaller::callOpenly(std::string_view endpoint, const Value& params, ResponseCallbacks responseCallback,
                               ErrorCallbacks errorCallback)
{
    // This account makes `envelopeOf` leave out the SECRET header, and the empty last argument
    // lets a 401 end in `errorCallback`.
    callAs(StorageManager::UNIDENTIFIED_ACCOUNT, endpoint, params, std::move(responseCallback),
           std::move(errorCallback), {});
}

void ServiceCaller::callAs(const std::string& userId, std::string_view endpoint, const Value& params,
                           ResponseCallbacks responseCallback, ErrorCallbacks errorCallback, Callback onUnproven)
{
    // The handler keeps a copy of this call, with the cipher setting from the moment of sending,
    // and reads the reply through it.
    const ServiceCall call{std::string(endpoint), params, USE_CIPHER};
    HttpClient::current().send(_requests, envelopeOf(call, userId), [=](HttpResponse& response) {
        // One of the three branches runs. Without `onUnproven`, a 401 counts as a null reply and
        // so ends in `errorCallback`.
        if (response.status == UNAUTHORIZED && onUnproven)
            onUnproven();
        else if (const Value reply = response.ok() ? call.readReply(response.body) : Value())
            responseCallback.run(reply);
        else
            errorCallback.run();
    });
}

// Serves direct calls and batches alike. A batch passes its stored id, which has to stay the same
// on a repeat; a direct call passes none and gets a random one if `USE_MESSAGE_ID` is set.
HttpRequest ServiceCaller::envelopeOf(const ServiceCall& call, const std::string& userId,
                                      std::optional<std::string> messageId) const
{
    const std::string plain = call.params.isNull() ? "{}" : json::stringify(call.params);
    if (!messageId && USE_MESSAGE_ID)
        messageId = StringUtil::getRandomString(MESSAGE_ID_LENGTH);

    // With a router file `r` the address ends in `/r/processCalls`; with an empty one it ends in
    // `/processCalls`, without a doubled slash.
    HttpRequest request{
        .url = fmt::format("{}/{}{}{}", API_PATH, ROUTER_FILE, ROUTER_FILE.empty() ? "" : "/", call.endpoint),
        .method = "POST",
        .headers = {{"USERID", userId}},
    };
    // The signature covers the id and the plain text, so the id must be settled before this step,
    // and the text is signed as it is before enciphering.
    if (USE_SIGNATURE)
        request.headers.emplace_back("SIGNATURE", PayloadCipher::sign(KEY, userId, plain, messageId));
    if (messageId)
        request.headers.emplace_back("MESSAGEID", *messageId);
    // Without it, a signed-in account that has none yet claims one by its token.
    if (_secretOf && userId != StorageManager::UNIDENTIFIED_ACCOUNT)
        if (const auto secret = _secretOf(userId))
            request.headers.emplace_back("SECRET", *secret);
    // Being an object, this goes through `setBody` as a form with the single field `data`.
    setBody(request, Value::object({{"data", call.isEncrypted ? XORcipher::encode(plain) : plain}}));
    return request;
}

void ServiceCaller::postAPI(std::string_view endpoint, const Value& params, bool postponeCall)
{
    // Has to come before the push, or the call would join the queue of the player who was active
    // before.
    followActivePlayer();
    // The call may be sent much later, so the queue takes a clone that the caller's further
    // changes to `params` don't reach.
    _queue.calls.push_back({std::string(endpoint), params.clone(), USE_CIPHER});
    // Stored before any attempt to send, so that a postponed call is in the record too.
    storeQueue();
    runIfSet(_watcher.onQueued);
    if (!postponeCall)
        executePostCalls();
}

void ServiceCaller::executePostCalls(Callback callback, Callback onFailure)
{
    // `hasCallsInQueue` stands first because it also switches to the active player's record. Of
    // the two timers only `_pauseEnds`, set after a 429, blocks here; a waiting `_retry` does not.
    // Having nothing to send, or not being able to send now, runs `callback` and not `onFailure`.
    if (!hasCallsInQueue() || hasPendingCalls() || _pauseEnds.active() || _isDisabled())
        return runIfSet(callback);
    // A batch that is formed already goes again as it is, even if `_batchLimit` has fallen since.
    if (_queue.batches.empty()) {
        // With a limit of 200, a queue of 450 calls goes as 200, 200 and 50, one batch for each
        // pass through here.
        const size_t size = std::min(_queue.calls.size(), _batchLimit);
        const auto end = _queue.calls.begin() + static_cast<ptrdiff_t>(size);
        _queue.batches.push_back(CallsBatch{.messageId = newBatchId(), .calls = {_queue.calls.begin(), end}});
        _queue.calls.erase(_queue.calls.begin(), end);
        if (_watcher.onFormed)
            _watcher.onFormed(_queue.batches.front());
    }
    // A batch that went without its id on the disk would go again after a restart under another, and be booked twice.
    if (!storeQueue())
        return runIfSet(onFailure);
    sendBatch(std::move(callback), std::move(onFailure));
}

// Needs a formed batch at the front of the queue. The batch stays there while it is on the line,
// until `onBatchResponse` takes it out.
void ServiceCaller::sendBatch(Callback callback, Callback onFailure)
{
    const CallsBatch& first = _queue.batches.front();
    // The whole list travels as the params of one call. The handler keeps this copy, so it can
    // match results to calls even when the queue has changed meanwhile.
    const ServiceCall batch{BATCH_ENDPOINT, toValue(first.calls), USE_CIPHER};
    // Set before the send because the handler dereferences it. It also notes which record to
    // settle, as the player may change before the answer comes.
    _underWay = UnderWay{_record, first.messageId};
    HttpClient::current().send(_requests, envelopeOf(batch, _ownerOf ? _owner : _userId, first.messageId),
                               [this, batch, callback, onFailure](HttpResponse& response) {
                                   onBatchResponse(batch, response, callback, onFailure);
                               });
}

void ServiceCaller::onBatchResponse(const ServiceCall& batch, const HttpResponse& response, const Callback& callback,
                                    const Callback& onFailure)
{
    // Cleared first, or `executePostCalls` further down would find a batch pending and send
    // nothing. The record can differ from the one at sending, since `handOverTo` may replace it.
    const UnderWay underWay = *std::exchange(_underWay, std::nullopt);
    const Value reply = response.ok() ? batch.readReply(response.body) : Value();
    const size_t size = batch.params.size();
    // What no branch below matches stays a let-down: a lost line, a 429, a 5xx, or a good status
    // with an unreadable reply. A 413 for a single call counts as refused, because there is
    // nothing left to split.
    Outcome outcome = Outcome::letDown;
    if (reply)
        outcome = Outcome::answered;
    else if (response.status == MALFORMED || (response.status == TOO_LARGE && size == 1))
        outcome = Outcome::refused;
    else if (response.status == TOO_LARGE)
        outcome = Outcome::tooLarge;
    else if (response.status == UNAUTHORIZED)
        outcome = Outcome::unproven;

    const std::string error = outcome == Outcome::refused ? errorOf(response) : "";
    changeQueueOf(underWay.record, [&](Queue& queue) {
        // Looked up by id, since the queue may have been reloaded or merged after the send. After
        // a let-down or a 401 the batch stays in its place and keeps its id.
        const auto found = std::ranges::find(queue.batches, underWay.messageId, &CallsBatch::messageId);
        if (found == queue.batches.end() || outcome == Outcome::letDown || outcome == Outcome::unproven)
            return;
        CallsBatch done = std::move(*found);
        queue.batches.erase(found);
        if (outcome == Outcome::tooLarge) {
            // Refused before it was read, so it is not remembered: its calls may go again in other batches.
            queue.calls.insert(queue.calls.begin(), done.calls.begin(), done.calls.end());
        } else if (outcome == Outcome::refused) {
            done.error = error;
            // This runs before `changeQueueOf` flushes, so the batch leaves the queue and appears
            // among the refused in the same flush.
            Value setAside = underWay.record[REFUSED_KEY].isList() ? underWay.record[REFUSED_KEY] : Value::list();
            setAside.push(toValue(done));
            Value(underWay.record).set(REFUSED_KEY, setAside);
        }
    });

    if (outcome == Outcome::answered) {
        // From zero, the next let-down starts again at `FIRST_PAUSE`. The limit recovers step by
        // step: from 50, two answered batches bring it to 100 and then 200.
        _pause = 0s;
        _batchLimit = std::min(_batchLimit * 2, MAX_BATCH_CALLS);
        reportRefusals(batch.params, reply);
    } else if (outcome == Outcome::refused) {
        console::print(
            fmt::format("The server refused a batch of {} queued calls, which is set aside: {}", size, error));
        LogUtil::logRemotely(Value::object({{"type", "Refused Calls"}, {"error", error}, {"calls", size}}));
    } else if (outcome == Outcome::tooLarge) {
        // Halves the size that was sent, not the limit: a batch of 50 that is too large under a
        // limit of 200 lowers it to 25.
        _batchLimit = std::max<size_t>(1, size / 2);
    } else {
        // Only a server that asked for it holds every occasion back; the pause's end comes in any case.
        pause(response.status == TOO_MANY);
    }
    // Going again at once could only meet the same fault; another player's queue owes it nothing.
    const bool madeWay = outcome != Outcome::letDown && outcome != Outcome::unproven;
    // The next batch goes without callbacks, as those passed in belong to this one alone.
    if ((madeWay || underWay.record.identity() != _record.identity()) && hasCallsInQueue())
        executePostCalls();
    // Runs last, so another batch may already be on the line when the callback looks at
    // `hasPendingCalls`.
    runIfSet(outcome == Outcome::answered ? callback : onFailure);
}

void ServiceCaller::pause(bool holdsBack)
{
    // From zero the clamp gives 2 seconds; further failures give 4, 8, 16, 32 and 64, where it
    // stays.
    _pause = std::clamp(_pause * 2, FIRST_PAUSE, LONGEST_PAUSE);
    // Both timers are cancelled, so that at most one is waiting afterwards, whichever kind the
    // last failure calls for.
    _pauseEnds.cancel();
    _retry.cancel();
    (holdsBack ? _pauseEnds : _retry) = _requests.after(_pause, [this] { executePostCalls(); });
}

void ServiceCaller::executePostsFromDisk(Callback callback, Callback onFailure)
{
    followActivePlayer();
    // The stored queue replaces the one in memory; the two are not merged.
    if (!isUnderWayFrom(_record))
        _queue = queueStoredIn(_record);
    executePostCalls(std::move(callback), std::move(onFailure));
}

// More than a query: following the active player can move calls between records and write the
// storage. A batch on the line counts even when it belongs to another player's record.
bool ServiceCaller::hasCallsInQueue()
{
    followActivePlayer();
    return !_queue.calls.empty() || !_queue.batches.empty() || hasPendingCalls();
}

void ServiceCaller::leaveQueueBehind()
{
    // Nothing is erased from the record itself. With `_queue` empty, the next `followActivePlayer`
    // has nothing to carry over, and a batch on the line still finds its record through
    // `_underWay`.
    _record = Value();
    _queue = {};
}

bool ServiceCaller::isUnderWayFrom(const Value& record) const
{
    return _underWay && _underWay->record.identity() == record.identity();
}

// The answer to a batch goes to the record that it came from, whoever is playing now.
void ServiceCaller::changeQueueOf(Value record, const std::function<void(Queue&)>& change)
{
    // The record in use has to be changed through `_queue`, since the next `storeQueue` would
    // overwrite a change made in the record alone. Another record is read, changed and written
    // back.
    if (record.identity() == _record.identity()) {
        change(_queue);
        storeQueue();
        return;
    }
    Queue queue = queueStoredIn(record);
    change(queue);
    writeQueue(record, queue);
    _soFlush();
}

// The unsent calls move with the active player, and join what an earlier run left in that player's record; so do the
// batches that are not on the line, where that record has none. Nothing lies in two records at once.
void ServiceCaller::followActivePlayer()
{
    Value record = _soGetter();
    if (record.identity() == _record.identity())
        return;

    Queue arriving = queueStoredIn(record);
    Queue carried = std::move(_queue);
    // Worked out before `_record` changes. Batches move together or not at all: with one on the
    // line they all stay, because its answer is settled in the old record.
    const bool batchesMove = !carried.batches.empty() && arriving.batches.empty() && !isUnderWayFrom(_record);
    const bool carriesCalls = !carried.calls.empty() || batchesMove;
    // Calls already in the record come first: if it holds A, and B and C are carried, the queue
    // becomes A, B, C.
    arriving.calls.insert(arriving.calls.end(), carried.calls.begin(), carried.calls.end());
    if (batchesMove)
        arriving.batches = std::exchange(carried.batches, {});
    // What is left in `carried` is written back to the old record, so calls that have moved must
    // be gone from it or they would be sent twice.
    carried.calls.clear();

    Value earlierRecord = std::exchange(_record, record);
    // Asked together with the switch of record, so that batches go out in the name of the player
    // whose record holds them.
    if (_ownerOf)
        _owner = _ownerOf();
    _queue = std::move(arriving);
    if (carriesCalls) {
        // There is no old record to update before the first use or after `leaveQueueBehind`.
        // Otherwise both records are changed before `storeQueue` flushes.
        if (earlierRecord.isObject())
            writeQueue(earlierRecord, carried);
        storeQueue();
    }
}

void ServiceCaller::handOverTo(Value record, std::string owner)
{
    followActivePlayer();
    if (record.identity() == _record.identity())
        return;
    Queue arriving = queueStoredIn(record);
    // Unlike in `followActivePlayer`, what moves goes in front, and batches move even while one is
    // on the line: B and C handed to a record with A give B, C, A.
    arriving.batches.insert(arriving.batches.begin(), _queue.batches.begin(), _queue.batches.end());
    arriving.calls.insert(arriving.calls.begin(), _queue.calls.begin(), _queue.calls.end());
    // Its answer, whenever it comes, settles it where it is now.
    if (isUnderWayFrom(_record))
        _underWay->record = record;
    // If the getter went on giving the old record, the next `followActivePlayer` would carry the
    // queue back to it.
    Value earlierRecord = std::exchange(_record, record);
    _owner = std::move(owner);
    if (earlierRecord.isObject())
        writeQueue(earlierRecord, {});
    _queue = std::move(arriving);
    storeQueue();
}

// The result matters to `executePostCalls`, which sends a batch only after the flush has worked.
bool ServiceCaller::storeQueue()
{
    writeQueue(_record, _queue);
    return _soFlush();
}

} // namespace lunaveil
