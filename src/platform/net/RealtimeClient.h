#pragma once

#include "platform/base/EventDispatcher.h"
#include "platform/net/RealtimeRoom.h"

namespace lunaveil {

/// Says on the console that a message of the server, of this type or command, has a field that can't be used.
bool reportUnusable(std::string_view message, std::string_view field);

/// What a `RealtimeClient` reports; each type names the fields that it fills.
class RealtimeEvent : public Event {
public:
    /// `success`. After a failure no other event follows.
    static constexpr std::string_view CONNECTION = "connection";
    static constexpr std::string_view CONNECTION_RETRY = "connectionRetry";
    static constexpr std::string_view CONNECTION_RESUME = "connectionResume";
    /// `message`: the reason.
    static constexpr std::string_view CONNECTION_LOST = "connectionLost";
    static constexpr std::string_view LOGIN = "login";
    /// `message`. The server has ended the connection; no other event follows.
    static constexpr std::string_view LOGIN_ERROR = "loginError";
    /// `command`, `params`.
    static constexpr std::string_view EXTENSION_RESPONSE = "extensionResponse";
    /// `room`.
    static constexpr std::string_view ROOM_VARIABLES_UPDATE = "roomVariablesUpdate";
    /// `room`.
    static constexpr std::string_view USER_COUNT_CHANGE = "userCountChange";
    /// `sender`, `message`.
    static constexpr std::string_view PRIVATE_MESSAGE = "privateMessage";
    /// `sender`, `message`.
    static constexpr std::string_view MODERATOR_MESSAGE = "moderatorMessage";

    using Event::Event;

    bool success = false;
    std::string command;
    Value params;
    Ref<RealtimeRoom> room;
    std::string sender;
    std::string message;
};

/// One connection to the game server, over a secure WebSocket or, where that can't be opened, a tunnel of
/// web requests. A dropped connection is retried for 20 seconds and resumes with no message lost or repeated.
///
/// Events come from the loop, never from inside a call, and a listener may destroy the client.
class RealtimeClient : public EventDispatcher {
public:
    struct Settings {
        std::string host;
        uint16_t port = 0;
        std::string zone;
        /// In PEM form; no other certificate is trusted.
        std::string certificate;
        bool useTunnel = true;
        uint16_t tunnelPort = 0;
        /// Prints the kind of each message to the console.
        bool debug = false;
        /// Sees the changed variables of each update of a room before they are kept. An update that it refuses is
        /// dropped whole, and it says why.
        std::function<bool(const Value& variables)> acceptsVariables;
    };

    RealtimeClient();
    /// Disconnects.
    ~RealtimeClient() override;

    /// Replaces an earlier connection.
    void connect(const Settings& settings);
    /// Says goodbye, so that the server waits for no return. Sends no event.
    void disconnect();
    /// Ends the connection as a failure would, without a retry: CONNECTION_LOST follows.
    void killConnection();

    /// Stays true while a dropped connection is retried; what is sent meanwhile goes out when it resumes.
    bool isConnected() const;
    bool isTunnelled() const;
    /// Empty until the login has succeeded.
    const std::string& currentZone() const;
    /// A player is in one room at most; null in none.
    Ref<RealtimeRoom> joinedRoom() const;

    // These do nothing without a connection.

    /// An empty `zone` stands for the one in the settings.
    /// `secret` proves the account that `name` names; the server refuses a login without it.
    void login(std::string_view name, std::string_view password, std::string_view zone, const Value& params,
               std::string_view secret = {});
    void sendRequest(std::string_view command, const Value& params = Value::object());
    void sendPrivateMessage(std::string_view recipient, std::string_view message);
    void leaveRoom();

private:
    class Connection;
    Ref<Connection> _connection;
};

} // namespace lunaveil
