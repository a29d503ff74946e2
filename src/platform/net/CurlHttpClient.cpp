/*
 * Runs web requests over one libcurl multi handle that the loop polls. `send` lists a transfer and
 * starts it; whatever ends it, be it a refusal, a cut network, a cancellation or an answer, only
 * marks it finished. A later poll takes finished transfers off the list and calls back, so no
 * callback runs inside `send`. The multi handle must outlive each easy handle that is attached to
 * it.
 */
#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>
#include <fmt/format.h>

namespace lunaveil {

namespace {

constexpr long MAX_REDIRECTS = 5;

/// "host:port", or nothing for an address that can't be parsed.
std::string authorityOf(std::string_view url)
{
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    if (curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK)
        return {};
    const auto part = [&](CURLUPart which) {
        char* text = nullptr;
        curl_url_get(parsed.get(), which, &text, CURLU_DEFAULT_PORT);
        const std::unique_ptr<char, decltype(&curl_free)> owner(text, curl_free);
        return std::string(text ? text : "");
    };
    std::string authority = part(CURLUPART_HOST) + ":" + part(CURLUPART_PORT);
    std::ranges::transform(authority, authority.begin(), [](unsigned char c) { return std::tolower(c); });
    return authority;
}

// A line break in one of these would begin a new line of the request, and a zero byte would cut
// the text short where it is passed as a C string. The body needs no check, as it is sent by its
// size.
bool staysOnItsLine(const HttpRequest& request)
{
    // The count of 3 brings the zero byte into the set; without it the literal would end there.
    const auto isClean = [](std::string_view text) { return text.find_first_of("\r\n\0", 0, 3) == text.npos; };
    return isClean(request.url) && isClean(request.method) &&
           std::ranges::all_of(request.headers, [&](const auto& h) { return isClean(h.first) && isClean(h.second); });
}

// Rounds up, so that 0.4 ms becomes 1 and not 0, which libcurl doesn't take as a limit of no time
// at all.
long millisecondsOf(Seconds time)
{
    return std::chrono::ceil<Millis>(time).count();
}

} // namespace

/// One request, from its settings to its response.
class CurlHttpClient::Transfer : public Registration {
public:
    Transfer(HttpRequest request, OnResponse onResponse)
        : _request(std::move(request)), _onResponse(std::move(onResponse))
    {
    }
    // libcurl holds pointers into this object, so the easy handle has to go before the fields do.
    ~Transfer() override { detach(); }

    const HttpRequest& request() const { return _request; }
    bool isFinished() const { return _isFinished; }

    // Reads `certificate` only during the call. A transfer that can't be added is finished at
    // once, and the next poll reports it.
    void attach(CURLM* multi, const std::string* certificate)
    {
        _easy = curl_easy_init();
        _multi = multi;
        setMessage();
        setLimits();
        setTrust(certificate);
        setCallbacks();
        if (const CURLMcode code = curl_multi_add_handle(_multi, _easy); code != CURLM_OK)
            finish(curl_multi_strerror(code));
    }

    // Reads the status before `finish`, which frees the easy handle. A 404 gives the error "HTTP
    // status 404", and the response keeps the body that came with it.
    void onResult(CURLcode code)
    {
        long status = 0;
        curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
        _response.status = static_cast<int>(status);
        if (code != CURLE_OK)
            finish(_errorText[0] ? _errorText : curl_easy_strerror(code));
        else
            finish(status >= 400 ? fmt::format("HTTP status {}", status) : "");
    }

    // Only the first ending counts. An error that is already in the response stays, so the size
    // limit noted by `onData` isn't replaced by libcurl's general write error.
    void finish(std::string error)
    {
        if (std::exchange(_isFinished, true))
            return;
        detach();
        if (_response.error.empty())
            _response.error = std::move(error);
    }

    void deliver()
    {
        if (!active())
            return;
        // Moved out first, because `onCancel` clears the field.
        const OnResponse onResponse = std::move(_onResponse);
        cancel();
        if (onResponse)
            onResponse(_response);
    }

private:
    // The transfer stays in the client's list, marked as finished, until a poll removes it without
    // calling back.
    void onCancel() override
    {
        _onResponse = nullptr;
        finish("The request was cancelled");
    }

    // curl_easy_setopt is variadic and converts nothing: a number must already be the `long` or
    // `curl_off_t` that the option expects, hence the suffixes and casts.
    void set(CURLoption option, auto value) { curl_easy_setopt(_easy, option, value); }

    void setMessage()
    {
        set(CURLOPT_URL, _request.url.c_str());
        set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        // Other methods don't follow redirects, so a 302 to a POST is delivered as a response
        // without an error. Their body isn't copied by libcurl; `_request` has to keep it
        // unchanged until `detach`.
        if (_request.method == "GET") {
            set(CURLOPT_FOLLOWLOCATION, 1L);
        } else {
            set(CURLOPT_CUSTOMREQUEST, _request.method.c_str());
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.body.size()));
            set(CURLOPT_POSTFIELDS, _request.body.data());
            // libcurl silently repeats a request whose reused connection dies, and the server may have acted on it.
            set(CURLOPT_FRESH_CONNECT, 1L);
            set(CURLOPT_FORBID_REUSE, 1L);
        }

        // A name with nothing after the colon makes libcurl leave that header out. Here this
        // avoids a wait for the server's go-ahead before a larger body.
        _headers = curl_slist_append(_headers, "Expect:");
        for (const auto& [name, value] : _request.headers)
            if (!value.empty())
                _headers = curl_slist_append(_headers, fmt::format("{}: {}", name, value).c_str());
        set(CURLOPT_HTTPHEADER, _headers);
    }

    void setLimits()
    {
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_REDIR_PROTOCOLS_STR, _request.url.starts_with("https") ? "https" : "http,https");
        set(CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
        set(CURLOPT_CONNECTTIMEOUT_MS, millisecondsOf(_request.connectTimeout));
        set(CURLOPT_TIMEOUT_MS, millisecondsOf(_request.timeout));
        set(CURLOPT_NOSIGNAL, 1L);
        // Otherwise giving up on a request waits for its name lookup to end.
        set(CURLOPT_QUICK_EXIT, 1L);
    }

    void setTrust(const std::string* certificate)
    {
        // A pinned certificate replaces the system's: both the folder and the bundle are switched
        // off, which leaves the blob alone.
        if (certificate) {
            // The cast only satisfies the type of the field. CURL_BLOB_COPY makes libcurl take its
            // own copy.
            curl_blob blob{const_cast<char*>(certificate->data()), certificate->size(), CURL_BLOB_COPY};
            set(CURLOPT_CAINFO_BLOB, &blob);
            set(CURLOPT_CAPATH, nullptr);
            // Each call shakes hands anew, in the middle of play: the quickest key exchange first. The server chooses.
            set(CURLOPT_SSL_EC_CURVES, "X25519:P-256:P-384:P-521");
        }
        // Parsing the system's bundle takes several frames; its folder of certificates is read on demand.
        if (certificate || curl_version_info(CURLVERSION_NOW)->capath)
            set(CURLOPT_CAINFO, nullptr);
    }

    void setCallbacks()
    {
        set(CURLOPT_PRIVATE, this);
        set(CURLOPT_ERRORBUFFER, &_errorText[0]);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_WRITEFUNCTION, &onData);
    }

    // Called from C code, through which no exception may pass. libcurl gives the number of bytes
    // in the third parameter; the second is 1.
    static size_t onData(char* data, size_t, size_t size, void* transfer) noexcept
    {
        Transfer& self = *static_cast<Transfer*>(transfer);
        // The body never exceeds the limit, so the subtraction can't wrap. With a limit of 100 and
        // 90 bytes held, 10 more fit and 11 end the transfer.
        if (size > self._request.maxResponseSize - self._response.body.size()) {
            self._response.error = fmt::format("The response exceeds {} bytes", self._request.maxResponseSize);
            return CURL_WRITEFUNC_ERROR;
        }
        self._response.body.append(data, size);
        return size;
    }

    // Harmless to repeat. The order matters: out of the multi handle first, and the headers freed
    // last, since libcurl uses the list without copying it.
    void detach()
    {
        if (!_easy)
            return;
        curl_multi_remove_handle(_multi, _easy);
        curl_easy_cleanup(std::exchange(_easy, nullptr));
        curl_slist_free_all(std::exchange(_headers, nullptr));
    }

    HttpRequest _request;
    HttpResponse _response;
    OnResponse _onResponse;
    CURLM* _multi = nullptr;
    CURL* _easy = nullptr;
    curl_slist* _headers = nullptr;
    char _errorText[CURL_ERROR_SIZE] = {};
    bool _isFinished = false;
};

CurlHttpClient::CurlHttpClient()
{
    Loop::current().addPoller(_polling, [this] { return poll(); });
}

CurlHttpClient::~CurlHttpClient()
{
    // Each transfer lets go of `_multi` before it is cleaned up, as a transfer may be held
    // elsewhere and outlive the client.
    for (const Ref<Transfer>& transfer : std::exchange(_transfers, {}))
        transfer->cancel();
    curl_multi_cleanup(_multi);
}

void CurlHttpClient::pinCertificate(std::string_view url, std::string certificate)
{
    _certificateByAuthority[authorityOf(url)] = std::move(certificate);
}

void CurlHttpClient::setCutOff(bool cutOff)
{
    // `finish` leaves the list alone, so the loop may walk it; the callbacks follow in the next
    // poll.
    _isCutOff = cutOff;
    if (cutOff)
        for (const Ref<Transfer>& transfer : _transfers)
            transfer->finish("The network went down");
}

Handle CurlHttpClient::send(Scope& scope, HttpRequest request, OnResponse onResponse)
{
    const auto transfer = make<Transfer>(std::move(request), std::move(onResponse));
    // Listed before it starts, so that a poll also finds a request that is refused at once.
    _transfers.push_back(transfer);
    start(*transfer);
    return scope.adopt(transfer);
}

void CurlHttpClient::start(Transfer& transfer)
{
    const HttpRequest& request = transfer.request();
    if (_isCutOff)
        return transfer.finish("The network is down");
    if (!isWebAddress(request.url) || !staysOnItsLine(request))
        return transfer.finish("The request is malformed");

    if (!_multi)
        _multi = curl_multi_init();
    // Chosen once, by the address of the request; a redirect doesn't change which certificates are
    // trusted.
    const auto pinned = _certificateByAuthority.find(authorityOf(request.url));
    transfer.attach(_multi, pinned == _certificateByAuthority.end() ? nullptr : &pinned->second);
}

Activity CurlHttpClient::poll()
{
    if (_transfers.empty())
        return Activity::idle;
    collectResults();

    // One at a time, since a callback may start or cancel requests, throw, or destroy this client.
    const WeakRef<void> alive = _polling.lifeline();
    Activity activity = Activity::waiting;
    // Counted beforehand: a request that a callback sends and that fails at once waits for the
    // next poll, so endless retries can't hold up the loop.
    for (size_t due = std::ranges::count_if(_transfers, &Transfer::isFinished); due > 0 && !alive.expired(); --due) {
        const auto finished = std::ranges::find_if(_transfers, &Transfer::isFinished);
        if (finished == _transfers.end())
            break;
        const Ref<Transfer> transfer = *finished;
        // Off the list before the callback, so that one that throws isn't called again.
        _transfers.erase(finished);
        transfer->deliver();
        activity = Activity::worked;
    }
    return activity;
}

void CurlHttpClient::collectResults()
{
    if (!_multi)
        return;
    int remaining = 0;
    curl_multi_perform(_multi, &remaining);
    // `onResult` frees the easy handle and with it the message, so `message` must not be used
    // after that call.
    while (const CURLMsg* message = curl_multi_info_read(_multi, &remaining)) {
        void* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        static_cast<Transfer*>(transfer)->onResult(message->data.result);
    }
}

} // namespace lunaveil
