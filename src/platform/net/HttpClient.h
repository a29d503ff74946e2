#pragma once

#include "platform/base/Bytes.h"
#include "platform/base/Scope.h"

namespace lunaveil {

struct HttpRequest {
    using Headers = std::vector<std::pair<std::string, std::string>>;

    /// Only http and https are spoken.
    std::string url;
    std::string method = "GET";
    /// A header without a value is left out.
    Headers headers;
    Bytes body;

    Seconds connectTimeout = 10s;
    Seconds timeout = 30s;
    size_t maxResponseSize = 16 << 20;
};

struct HttpResponse {
    /// 0 when no answer came.
    int status = 0;
    Bytes body;
    /// Why the request failed; a status of 400 or more is a failure too.
    std::string error;

    bool ok() const { return error.empty(); }
};

/// Web requests that never block the loop. Constructing a client makes it the thread's current one until
/// it is destroyed: `CurlHttpClient` in the game, a scripted one in tests.
class HttpClient {
public:
    using OnResponse = std::function<void(HttpResponse&)>;

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    virtual ~HttpClient();

    static HttpClient& current();
    static bool isWebAddress(std::string_view url);

    /// Calls back once, on a later turn of the loop. Only a GET is ever redirected or repeated.
    virtual Handle send(Scope& scope, HttpRequest request, OnResponse onResponse) = 0;

    /// For requests that belong to nobody, and end with the client.
    Scope& scope() { return _scope; }

protected:
    HttpClient();

private:
    Scope _scope;
};

} // namespace lunaveil
