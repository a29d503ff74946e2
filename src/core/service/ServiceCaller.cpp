#include "core/service/ServiceCaller.h"

#include "core/managers/StorageManager.h"
#include "core/service/XORcipher.h"
#include "core/utils/StringUtil.h"
#include "platform/base/Diagnostics.h"
#include "platform/base/Json.h"
#include "platform/base/Url.h"
#include "platform/device/Device.h"

#include <fmt/format.h>

namespace lunaveil {

namespace {

constexpr std::string_view QUEUE_KEY = "callsQueue";
constexpr size_t MESSAGE_ID_LENGTH = 8;
constexpr int UNAUTHORIZED = 401;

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

std::vector<ServiceCall> queueStoredIn(const Value& record)
{
    auto calls = fromValue<std::vector<ServiceCall>>(record[QUEUE_KEY]);
    std::erase_if(calls, [](const ServiceCall& call) { return call.endpoint.empty(); });
    return calls;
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
                             std::function<bool()> isDisabled, SecretOf secretOf)
    : _soGetter(std::move(soGetter)), _soFlush(std::move(soFlush)), _isDisabled(std::move(isDisabled)),
      _secretOf(std::move(secretOf))
{
}

void ServiceCaller::call(std::string_view url, std::function<void(const std::string&)> onComplete, Callback onError,
                         const Variables& variables, HttpRequest::Headers headers, std::string_view method)
{
    if (url.empty())
        return;
    HttpRequest request{.url = std::string(url), .method = std::string(method), .headers = std::move(headers)};
    setBody(request, variables);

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
    callAs(StorageManager::UNIDENTIFIED_ACCOUNT, endpoint, params, std::move(responseCallback),
           std::move(errorCallback), {});
}

void ServiceCaller::callAs(const std::string& userId, std::string_view endpoint, const Value& params,
                           ResponseCallbacks responseCallback, ErrorCallbacks errorCallback, Callback onUnproven)
{
    const ServiceCall call{std::string(endpoint), params, USE_CIPHER};
    HttpClient::current().send(_requests, envelopeOf(call, userId), [=](HttpResponse& response) {
        if (response.status == UNAUTHORIZED && onUnproven)
            onUnproven();
        else if (const Value reply = response.ok() ? call.readReply(response.body) : Value())
            responseCallback.run(reply);
        else
            errorCallback.run();
    });
}

HttpRequest ServiceCaller::envelopeOf(const ServiceCall& call, const std::string& userId) const
{
    const std::string plain = call.params.isNull() ? "{}" : json::stringify(call.params);
    std::optional<std::string> messageId;
    if (USE_MESSAGE_ID)
        messageId = StringUtil::getRandomString(MESSAGE_ID_LENGTH);

    HttpRequest request{
        .url = fmt::format("{}/{}{}{}", API_PATH, ROUTER_FILE, ROUTER_FILE.empty() ? "" : "/", call.endpoint),
        .method = "POST",
        .headers = {{"USERID", userId}},
    };
    if (USE_SIGNATURE)
        request.headers.emplace_back("SIGNATURE", PayloadCipher::sign(KEY, userId, plain, messageId));
    if (messageId)
        request.headers.emplace_back("MESSAGEID", *messageId);
    // Without it, a signed-in account that has none yet claims one by its token.
    if (_secretOf && userId != StorageManager::UNIDENTIFIED_ACCOUNT)
        if (const auto secret = _secretOf(userId))
            request.headers.emplace_back("SECRET", *secret);
    setBody(request, Value::object({{"data", call.isEncrypted ? XORcipher::encode(plain) : plain}}));
    return request;
}

void ServiceCaller::postAPI(std::string_view endpoint, const Value& params, bool postponeCall)
{
    followActivePlayer();
    _callsQueue.push_back({std::string(endpoint), params.clone(), USE_CIPHER});
    storeQueue();
    if (!postponeCall)
        executePostCalls();
}

void ServiceCaller::executePostCalls(Callback callback, Callback onFailure)
{
    if (!hasCallsInQueue() || hasPendingCalls() || _isDisabled())
        return runIfSet(callback);

    const size_t size = std::min(_callsQueue.size(), MAX_BATCH_CALLS);
    const std::vector<ServiceCall> calls(_callsQueue.begin(), _callsQueue.begin() + static_cast<ptrdiff_t>(size));
    const ServiceCall batch{BATCH_ENDPOINT, toValue(calls), USE_CIPHER};
    HttpRequest request = envelopeOf(batch);
    request.beforeSending = [this] { return releaseBatch(); };
    HttpClient::current().send(_requests, std::move(request), [this, batch, callback, onFailure](auto& response) {
        endBatch();
        const Value reply = response.ok() ? batch.readReply(response.body) : Value();
        if (reply)
            reportRefusals(batch.params, reply);
        runIfSet(reply ? callback : onFailure);
    });
    _pendingCalls = size;
    _queuedWithBatch = _callsQueue.size();
}

void ServiceCaller::executePostsFromDisk(Callback callback, Callback onFailure)
{
    followActivePlayer();
    if (!hasPendingCalls() && _record.has(QUEUE_KEY))
        _callsQueue = queueStoredIn(_record);
    executePostCalls(std::move(callback), std::move(onFailure));
}

bool ServiceCaller::hasCallsInQueue()
{
    followActivePlayer();
    return !_callsQueue.empty() || hasPendingCalls();
}

// While the disk still holds a batch, a later run would send it again; so it leaves only once it is struck off.
bool ServiceCaller::releaseBatch()
{
    const std::vector<ServiceCall> wholeQueue = _callsQueue;
    _callsQueue.erase(_callsQueue.begin(), _callsQueue.begin() + static_cast<ptrdiff_t>(_pendingCalls));
    _batchHasLeft = storeQueue();
    if (!_batchHasLeft) {
        _callsQueue = wholeQueue;
        storeQueue();
    }
    return _batchHasLeft;
}

void ServiceCaller::endBatch()
{
    // Calls that stayed behind are no reason to try again at once; newer ones are, and so is the rest of a queue
    // whose first batch has left.
    const size_t stayedBehind = _batchHasLeft ? 0 : _queuedWithBatch;
    _pendingCalls = 0;
    _batchHasLeft = false;
    if (_callsQueue.size() > stayedBehind)
        executePostCalls();
}

void ServiceCaller::leaveQueueBehind()
{
    if (hasPendingCalls())
        return;
    _callsQueue.clear();
    _record = Value();
}

// The queue moves with the active player, and takes in what an earlier run left in that player's record.
// It must never lie in two records at once.
void ServiceCaller::followActivePlayer()
{
    const Value record = _soGetter();
    if (record.identity() == _record.identity())
        return;

    const bool carriesCalls = !_callsQueue.empty();
    const std::vector<ServiceCall> leftBehind = queueStoredIn(record);
    const auto firstFree = _callsQueue.begin() + static_cast<ptrdiff_t>(_batchHasLeft ? 0 : _pendingCalls);
    _callsQueue.insert(firstFree, leftBehind.begin(), leftBehind.end());

    Value earlierRecord = std::exchange(_record, record);
    if (carriesCalls) {
        earlierRecord.set(QUEUE_KEY, Value::list());
        storeQueue();
    }
}

bool ServiceCaller::storeQueue()
{
    _record.set(QUEUE_KEY, toValue(_callsQueue));
    return _soFlush();
}

} // namespace lunaveil
