/*
 * Keeps a list of the thread's clients, the newest of which is the current one, and recognises web
 * addresses.
 */
#include "platform/net/HttpClient.h"

#include <strings.h>

namespace lunaveil {

namespace {

thread_local std::vector<HttpClient*> clients;

} // namespace

HttpClient::HttpClient()
{
    clients.push_back(this);
}

HttpClient::~HttpClient()
{
    // Looks only in this thread's list, so a client must end on the thread that made it.
    std::erase(clients, this);
}

HttpClient& HttpClient::current()
{
    if (clients.empty())
        throw std::logic_error("There is no HTTP client on this thread");
    return *clients.back();
}

bool HttpClient::isWebAddress(std::string_view url)
{
    const auto hasScheme = [&](std::string_view scheme) {
        return url.size() > scheme.size() && strncasecmp(url.data(), scheme.data(), scheme.size()) == 0;
    };
    return hasScheme("https://") || hasScheme("http://");
}

} // namespace lunaveil
