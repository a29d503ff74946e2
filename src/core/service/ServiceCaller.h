#pragma once

#include "core/service/ServiceCall.h"
#include "platform/net/HttpClient.h"

namespace lunaveil {

/// The client side of the web API: answered calls, queued calls that travel in batches, and raw requests.
///
/// A queued call is booked once, on the account it was queued for. It stays in that account's stored record, across
/// runs, until the server has answered its batch. A batch keeps its id from the moment it is formed, so that the
/// server can tell a repeat of one whose answer was lost from a new one.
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
    /// The pause after a batch that the line or the server let down, the first time and at most; it doubles between.
    static constexpr Seconds FIRST_PAUSE = 2s;
    static constexpr Seconds LONGEST_PAUSE = 64s;

    struct Binary {
        Bytes bytes;
    };
    /// A request's body: a text goes as JSON, an object as form fields, null as nothing.
    using Variables = std::variant<Value, Binary>;

    /// The secret that proves an account, if the device holds one.
    using SecretOf = std::function<std::optional<std::string>(const std::string& userId)>;

    /// `soGetter` gives the active player's stored record, `soFlush` writes the storage and says whether
    /// that worked, `isDisabled` holds while the queue may not be sent, and `secretOf` proves the player.
    /// `ownerOf` names the player whose record `soGetter` gives; without it, that is the one set by `setUserId`.
    ServiceCaller(std::function<Value()> soGetter, std::function<bool()> soFlush, std::function<bool()> isDisabled,
                  SecretOf secretOf = {}, std::function<std::string()> ownerOf = {});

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
    /// answer to the first, or at once when nothing can be sent now; `onFailure` in its place when that batch fails.
    /// `hasPendingCalls` holds until the last has been answered.
    ///
    /// A batch that was not answered stays first in its account's queue. After a lost line or answer, 401 or 5xx it
    /// goes at the next occasion or once a pause has passed, whichever comes first; after 429 only once the pause has
    /// passed. The pause grows with each failure. One too large (413) goes again in smaller ones, which grow back
    /// with each answered batch. One refused as malformed (400) is set aside in the record under `refusedCalls`,
    /// with its error, and logged.
    ///
    /// A batch goes as the player whose record it came from, with that player's secret, whoever the calls that are
    /// answered at once are made for: during a merge, the stored player is the guest while those name the account.
    void executePostCalls(Callback callback = {}, Callback onFailure = {});
    /// The same with the stored queue in place of the one in memory. A batch under way is left alone.
    void executePostsFromDisk(Callback callback = {}, Callback onFailure = {});

    /// Those that an earlier run left behind count too, and so does a batch under way.
    bool hasCallsInQueue();
    bool hasPendingCalls() const { return _underWay.has_value(); }

    /// The player that answered calls name and prove.
    void setUserId(std::string userId) { _userId = std::move(userId); }
    /// The calls stay in the stored record of the player they were made for, a batch under way too, rather than moving
    /// to the next active player as they do on a sign-in; they go when that player is active again.
    void leaveQueueBehind();
    /// The active player's queue, a batch under way with it, goes first in `record`'s, each batch under its id, and the
    /// queue follows that record from now on: for a guest whose merge into that account is confirmed, so that nothing
    /// stays behind in a record that the device no longer plays as; its batches go as `owner`. Make `record` the active
    /// player's next.
    void handOverTo(Value record, std::string owner);

    /// Hears of each call as it is queued, and of each batch as it is formed, with its id, by any caller from now on,
    /// also while a game is starting: for one who checks the books. An empty one stops it.
    struct Watcher {
        std::function<void()> onQueued;
        std::function<void(const CallsBatch&)> onFormed;
    };
    static void watch(Watcher watcher) { _watcher = std::move(watcher); }

    /// The calls of one player's record that wait for the server.
    struct Queue {
        /// Formed, each with its id, and not answered yet: they go first, in order, and always as they are.
        std::vector<CallsBatch> batches;
        std::vector<ServiceCall> calls;
    };

private:
    struct UnderWay {
        Value record;
        std::string messageId;
    };
    enum class Outcome { answered, refused, unproven, tooLarge, letDown };

    void callAs(const std::string& userId, std::string_view endpoint, const Value& params,
                ResponseCallbacks responseCallback, ErrorCallbacks errorCallback, Callback onUnproven);
    HttpRequest envelopeOf(const ServiceCall& call, const std::string& userId,
                           std::optional<std::string> messageId = {}) const;
    void sendBatch(Callback callback, Callback onFailure);
    void onBatchResponse(const ServiceCall& batch, const HttpResponse& response, const Callback& callback,
                         const Callback& onFailure);
    void changeQueueOf(Value record, const std::function<void(Queue&)>& change);
    /// One that holds back keeps every occasion from sending until it has passed.
    void pause(bool holdsBack);
    void followActivePlayer();
    bool storeQueue();
    bool isUnderWayFrom(const Value& record) const;

    std::function<Value()> _soGetter;
    std::function<bool()> _soFlush;
    std::function<bool()> _isDisabled;
    SecretOf _secretOf;
    std::function<std::string()> _ownerOf;
    static inline Watcher _watcher;
    std::string _userId;

    /// The player's record in which the queue is stored, whose player that is, and its queue.
    Value _record;
    std::string _owner;
    Queue _queue;
    /// The batch on the line, and the record that it belongs to, which may no longer be the active player's.
    std::optional<UnderWay> _underWay;
    /// Lower after a batch was too large, until answers bring it back.
    size_t _batchLimit = MAX_BATCH_CALLS;
    Seconds _pause = 0s;
    Handle _pauseEnds;
    Handle _retry;
    Scope _requests;
};

} // namespace lunaveil
