/*
 * Keeps HTTP requests from going anywhere, so that a test decides how each one ends. Sending
 * stores the request and its callback as an Exchange in a list that only grows, and the test picks
 * one by index or takes the last. However it is ended, the response passes through finish, which
 * runs the callback once at most.
 */
#pragma once

#include "platform/base/Url.h"
#include "platform/net/HttpClient.h"

#include <deque>

namespace lunaveil {

/// Holds every request until the test says what becomes of it.
class FakeHttpClient final : public HttpClient {
public:
    struct Exchange : Registration {
        HttpRequest request;
        OnResponse onResponse;

        std::string header(std::string_view name) const { return valueOf(request.headers, name); }
        std::string formField(std::string_view name) const { return valueOf(url::decodeForm(request.body), name); }

        void answer(Bytes body) { finish({.status = 200, .body = std::move(body)}); }

        void fail() { finish({.error = "scripted failure"}); }

        /// The server refuses it with this status.
        void refuse(int status, Bytes body = {})
        {
            finish({.status = status, .body = std::move(body), .error = "scripted refusal"});
        }

    private:
        static std::string valueOf(const url::Form& pairs, std::string_view name)
        {
            // The first pair of that name wins. The marker lets a test tell a field that is absent
            // from one that is empty.
            const auto pair = std::ranges::find(pairs, name, &url::Form::value_type::first);
            return pair == pairs.end() ? "<none>" : pair->second;
        }

        void finish(HttpResponse response)
        {
            // An exchange that was cancelled or has already been finished drops the response
            // silently.
            if (!active())
                return;
            cancel();
            // The callback is moved out before it runs, so it can't run a second time even if it
            // ends this exchange again itself, and what it captured is released afterwards.
            if (const OnResponse callback = std::exchange(onResponse, nullptr))
                callback(response);
        }
    };

    Handle send(Scope& scope, HttpRequest request, OnResponse onResponse) override
    {
        // The list holds a reference of its own, so a test can still read the request once the
        // scope has let go of it.
        const Ref<Exchange>& exchange = _exchanges.emplace_back(make<Exchange>());
        exchange->request = std::move(request);
        exchange->onResponse = std::move(onResponse);
        return scope.adopt(exchange);
    }

    size_t count() const { return _exchanges.size(); }
    // An index out of range throws. So does asking for the last exchange when there is none, since
    // 0 - 1 wraps round to the largest size_t.
    Exchange& operator[](size_t index) { return *_exchanges.at(index); }
    Exchange& last() { return (*this)[count() - 1]; }

private:
    std::deque<Ref<Exchange>> _exchanges;
};

} // namespace lunaveil
