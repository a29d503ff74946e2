#pragma once

#include "platform/base/Loop.h"
#include "platform/wire/ClientSession.h"
#include "platform/wire/ServerAccess.h"

namespace lunaveil {

/// A hostile player who holds a server's client.json and nothing else, and knows other players only by the ids that
/// the server's replies show it. It speaks the protocol as docs/protocol.md has it, and sends whatever it likes.
class Intruder {
public:
    struct Answer {
        /// 0 when no answer came.
        int status = 0;
        std::string body;
        /// The deciphered JSON of a 200; else null.
        Value json;
    };

    /// What it holds of an account of its own, as the server handed it out.
    struct Account {
        std::string id;
        std::string secret;
        std::string token;
    };

    /// A 64-digit secret that proves nothing.
    static constexpr std::string_view MADE_UP_SECRET =
        "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

    explicit Intruder(ServerAccess access);
    ~Intruder();

    const ServerAccess& access() const { return _access; }

    /// An envelope call. An empty `secret` sends no SECRET header.
    WebLine::Request envelope(std::string_view userId, std::string_view endpoint, const Value& params,
                              std::string_view secret = {}) const;
    WebLine::Request form(std::string_view endpoint, const url::Form& fields) const;
    Answer send(WebLine::Request request);
    /// A line of its own to the web API, which works while the loop runs.
    Ref<WebLine> openLine() { return _dialer->openWebLine("127.0.0.1", _access.tunnelPort); }
    /// Each on a line of its own, all at once; the answers in the same order.
    std::vector<Answer> sendTogether(std::vector<WebLine::Request> requests, Seconds patience = 60s);

    Answer call(std::string_view userId, std::string_view endpoint, const Value& params, std::string_view secret = {})
    {
        return send(envelope(userId, endpoint, params, secret));
    }

    /// A new guest of its own; throws if the server makes none.
    Account newGuest();
    /// Registers the name, or signs in with it.
    Account signIn(std::string_view name, std::string_view passphrase);
    /// What the init call shows of one of its own accounts.
    Value booksOf(const Account& account);

    /// A session with the game server. It logs in with whatever it is given.
    class Seat : ClientSession::Observer {
    public:
        Seat(Intruder& intruder, uint16_t gamePort);
        ~Seat();

        /// The password is the right one for what the login says of itself, under the shared key.
        void login(std::string_view userId, std::string_view secret, bool skipLobby = false);
        void request(std::string_view command, const Value& params = Value::object());

        /// Waits for a message that has not been looked at yet and meets the condition; returns it, or null.
        Value await(const std::function<bool(const Value& message)>& condition, Seconds patience = 30s);
        /// The params of the next response with this command, or null.
        Value awaitResponse(std::string_view command, Seconds patience = 30s);
        /// The params of the next `serverCommand` answer to this game command, or null.
        Value awaitAnswer(std::string_view gameCommand, Seconds patience = 30s);
        /// The first message of this type that has come, or null.
        Value received(std::string_view type) const;
        /// Waits for the server's answer to the login: "login" when it is taken, else the reason of the end.
        std::string awaitLogin(Seconds patience = 15s);
        bool loggedIn() const { return !received("login").isNull(); }

        std::vector<Value> messages;
        std::optional<std::string> endReason;

    private:
        void onOpened() override {}
        void onMessage(const Value& message) override { messages.push_back(message); }
        void onDropped() override {}
        void onResumed() override {}
        void onEnded(std::string_view reason) override { endReason = reason; }

        Intruder& _intruder;
        std::unique_ptr<ClientSession> _session;
        size_t _seen = 0;
    };

private:
    ServerAccess _access;
    std::string _apiPath;
    std::unique_ptr<Dialer> _dialer;
    Scope _polling;
};

} // namespace lunaveil
