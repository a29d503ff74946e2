#pragma once

#include "core/service/ServiceCall.h"
#include "platform/net/HttpClient.h"

namespace lunaveil {

/// The client side of the web API: answered calls, queued calls that travel in batches, and raw requests.
///
/// A queued call is applied at most once. It stays in the player's stored record, across runs, up to the
/// moment its batch is about to leave on an open connection; from then on it is never sent again.
class ServiceCaller {
public:
    static inline std::string API_PATH;
    static inline std::string KEY;
    static inline std::string ROUTER_FILE;
    static inline std::string BATCH_ENDPOINT = "processCalls";
    static inline bool USE_SIGNATURE = false;
    static inline bool USE_MESSAGE_ID = false;
    static inline bool USE_CIPHER = false;
    /// The most calls that one batch carries; a longer queue goes in several, one after the other.
    static constexpr size_t MAX_BATCH_CALLS = 200;

    struct Binary {
        Bytes bytes;
    };
    /// A request's body: a text goes as JSON, an object as form fields, null as nothing.
    using Variables = std::variant<Value, Binary>;

    /// The secret that proves an account, if the device holds one.
    using SecretOf = std::function<std::optional<std::string>(const std::string& userId)>;

    /// `soGetter` gives the active player's stored record, `soFlush` writes the storage and says whether
    /// that worked, `isDisabled` holds while the queue may not be sent, and `secretOf` proves the player.
    ServiceCaller(std::function<Value()> soGetter, std::function<bool()> soFlush, std::function<bool()> isDisabled,
                  SecretOf secretOf = {});

    /// A plain web request, which runs to its end whoever made it: wrap callbacks in `Scope::guard`.
    static void call(std::string_view url, std::function<void(const std::string&)> onComplete = {},
                     Callback onError = {}, const Variables& variables = {}, HttpRequest::Headers headers = {},
                     std::string_view method = "POST");

    /// A report to one of the addresses that the server names for them, with its answer ignored. Where the device
    /// holds a secret for `userId` and the address is https, the report carries it, as a header, so that the server
    /// keeps it under that account; else the server keeps it under nobody.
    static void report(std::string_view url, const std::string& userId, const Value& fields);

    /// Sends one call at once. A reply that counts as false is a failure. The callbacks live as long as the caller.
    /// `onUnproven`, where given, hears of a refusal for want of the account's proof in place of `errorCallback`.
    void callAPI(std::string_view endpoint, const Value& params = {}, ResponseCallbacks responseCallback = {},
                 ErrorCallbacks errorCallback = {}, Callback onUnproven = {});
    /// The same as a new device, whose call names and proves no account: for what the server tells anyone.
    void callOpenly(std::string_view endpoint, const Value& params, ResponseCallbacks responseCallback,
                    ErrorCallbacks errorCallback);
    /// Queues a call and, unless it is postponed, tries to send the queue.
    void postAPI(std::string_view endpoint, const Value& params = {}, bool postponeCall = false);
    /// Sends the queue, in batches of at most `MAX_BATCH_CALLS` that go one after the other. `callback` runs after the
    /// answer to the first, or at once when nothing can be sent; `onFailure` in its place when that batch fails.
    /// `hasPendingCalls` holds until the last has been answered.
    void executePostCalls(Callback callback = {}, Callback onFailure = {});
    /// The same with the stored queue in place of the one in memory. A batch under way is left alone.
    void executePostsFromDisk(Callback callback = {}, Callback onFailure = {});

    /// Those that an earlier run left behind count too.
    bool hasCallsInQueue();
    bool hasPendingCalls() const { return _pendingCalls > 0; }

    void setUserId(std::string userId) { _userId = std::move(userId); }
    /// The calls in memory stay in the stored record of the player they were made for, rather than moving to the next
    /// active player as they do on a sign-in. While a batch is under way they move all the same.
    void leaveQueueBehind();

private:
    void callAs(const std::string& userId, std::string_view endpoint, const Value& params,
                ResponseCallbacks responseCallback, ErrorCallbacks errorCallback, Callback onUnproven);
    HttpRequest envelopeOf(const ServiceCall& call) const { return envelopeOf(call, _userId); }
    HttpRequest envelopeOf(const ServiceCall& call, const std::string& userId) const;
    bool releaseBatch();
    void endBatch();
    void followActivePlayer();
    bool storeQueue();

    std::function<Value()> _soGetter;
    std::function<bool()> _soFlush;
    std::function<bool()> _isDisabled;
    SecretOf _secretOf;
    std::string _userId;

    /// The calls that have not left yet.
    std::vector<ServiceCall> _callsQueue;
    /// The size of the batch under way. Until it leaves, its calls are the first ones in the queue.
    size_t _pendingCalls = 0;
    /// The size of the queue when that batch was made: those calls stay behind with it when it can't leave.
    size_t _queuedWithBatch = 0;
    bool _batchHasLeft = false;
    /// The player's record in which the queue is stored.
    Value _record;
    Scope _requests;
};

} // namespace lunaveil
