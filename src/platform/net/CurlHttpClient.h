#pragma once

#include "platform/base/Loop.h"
#include "platform/net/HttpClient.h"

#include <map>

namespace lunaveil {

/// The real HTTP client: libcurl's multi interface, polled by the loop. It costs nothing until the first request.
class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;

    /// The host and port of `url` must show this PEM certificate; all others one that the system trusts.
    void pinCertificate(std::string_view url, std::string certificate);

    bool isCutOff() const { return _isCutOff; }
    /// Pulls the plug: the requests under way fail, and so do new ones, loopback included.
    void setCutOff(bool cutOff);

    Handle send(Scope& scope, HttpRequest request, OnResponse onResponse) override;

private:
    class Transfer;

    void start(Transfer& transfer);
    Activity poll();
    void collectResults();

    void* _multi = nullptr;
    std::vector<Ref<Transfer>> _transfers;
    std::map<std::string, std::string> _certificateByAuthority;
    bool _isCutOff = false;
    Scope _polling;
};

} // namespace lunaveil
