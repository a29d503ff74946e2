/*
 * Turns what a game server's session reports into events, and calls into messages to the server.
 * Each `connect` makes a connection with its own dialer, session and poller. Polling the dialer
 * lets the session report to the observer methods, which only queue work; the same poll then runs
 * the queue, which updates the zone and the room and dispatches events. Closing empties the queue,
 * so reports not yet acted on reach no listener.
 */
#include "platform/net/RealtimeClient.h"

#include "platform/base/Diagnostics.h"
#include "platform/base/Json.h"
#include "platform/base/Loop.h"
#include "platform/base/Record.h"
#include "platform/base/Utf8.h"
#include "platform/base/ValueShape.h"
#include "platform/wire/ClientSession.h"
#include "platform/wire/Protocol.h"

#include <fmt/format.h>

namespace lunaveil {

/// One call of `connect`. What the session reports is queued, and acted on once its sockets are off the stack,
/// since a listener may do anything.
class RealtimeClient::Connection : ClientSession::Observer, public std::enable_shared_from_this<Connection> {
public:
    // Fields are initialised in the order of their declaration, so `dialer` has to stay above
    // `session`, which is built on it.
    Connection(RealtimeClient& client, const Settings& settings)
        : settings(settings), dialer(settings.certificate),
          session(dialer, {settings.host, settings.port, settings.useTunnel ? settings.tunnelPort : uint16_t{0}},
                  *this),
          _client(client)
    {
        // The call holds a reference of its own, so the connection survives a listener that
        // disconnects, reconnects or destroys the client during the poll. It is taken in the
        // lambda because `shared_from_this` doesn't work yet inside the constructor.
        Loop::current().addPoller(_scope, [this] { return shared_from_this()->poll(); });
    }

    // Drops the message unless the connection is open; the trace is printed either way.
    void send(Value message)
    {
        trace(">", message);
        if (connected)
            session.send(message);
    }

    void close()
    {
        session.sayGoodbye();
        // One last poll for the goodbye, since clearing the scope ends the polling. It may queue
        // new reports, so the queue is cleared after it.
        dialer.poll();
        _pending.clear();
        _scope.clear();
        connected = false;
        zone.clear();
        room = nullptr;
    }

    // Queues the ending like one that the session reports, so the event comes from the loop.
    // Before the connection has opened, that event is a failed CONNECTION.
    void kill()
    {
        session.sayGoodbye();
        _pending.clear();
        onEnded("killed");
    }

    const Settings settings;
    Dialer dialer;
    ClientSession session;
    // Set when the opening is acted on and cleared by `close`; a drop or a resumption leaves it as
    // it is.
    bool connected = false;
    std::string zone;
    Ref<RealtimeRoom> room;

private:
    /// The polls for which a virtual clock is held up for an answer. Loopback needs far fewer, and a line that is
    /// slow or silent on purpose needs that clock to move on.
    static constexpr int64_t PATIENCE = 200;

    Activity poll()
    {
        // Work can also be waiting when the dialer had none, for instance after `kill`.
        const bool worked = dialer.poll() || !_pending.empty();
        while (!_pending.empty()) {
            // Taken out of the queue before it runs, because it may call `close`, which clears the
            // queue and would destroy it in mid-call.
            const Callback next = std::move(_pending.front());
            _pending.pop_front();
            next();
        }
        // Counts the polls in a row that did nothing while an answer was due. Unless the session
        // is dialling, the 1st to the 199th return `waiting` and the 200th `idle`; any work starts
        // the count again.
        _idlePolls = worked || !session.awaitsAnswer() ? 0 : _idlePolls + 1;
        if (worked)
            return Activity::worked;
        return session.isDialling() || (_idlePolls > 0 && _idlePolls < PATIENCE) ? Activity::waiting : Activity::idle;
    }

    void onOpened() override
    {
        // The flag changes together with its event, not when the session reports, so listeners
        // never see the one without the other.
        _pending.push_back([this] {
            connected = true;
            RealtimeEvent event(RealtimeEvent::CONNECTION);
            event.success = true;
            _client.dispatchEvent(event);
        });
    }

    void onMessage(const Value& message) override
    {
        // Captures the message by value, as the reference need not outlast this call.
        _pending.push_back([this, message] { handle(message); });
    }

    void onDropped() override
    {
        _pending.push_back([this] { _client.dispatchEvent(RealtimeEvent(RealtimeEvent::CONNECTION_RETRY)); });
    }

    void onResumed() override
    {
        _pending.push_back([this] { _client.dispatchEvent(RealtimeEvent(RealtimeEvent::CONNECTION_RESUME)); });
    }

    void onEnded(std::string_view reason) override
    {
        // `connected` is read when this runs, not when it is queued. If an opening and an ending
        // are reported in one poll, listeners get a successful CONNECTION and then
        // CONNECTION_LOST.
        _pending.push_back([this, reason = std::string(reason)] {
            closeWith(connected ? RealtimeEvent::CONNECTION_LOST : RealtimeEvent::CONNECTION, reason);
        });
    }

    // Closes first, so that a listener finds the client disconnected and may connect again. The
    // dispatch comes last, because the client may be gone after it.
    void closeWith(std::string_view type, const std::string& reason)
    {
        close();
        RealtimeEvent event(type);
        event.message = reason;
        _client.dispatchEvent(event);
    }

    // Checks the fields that a type needs before it acts on them. An unusable message is reported
    // and dropped, except a login without a zone, which ends the connection.
    void handle(const Value& message)
    {
        trace("<", message);
        const std::string& type = message["type"].text();
        if (type == protocol::LOGIN) {
            if (!shape::isName(message["zone"])) {
                reportUnusable(type, "zone");
                return closeWith(RealtimeEvent::LOGIN_ERROR, "no zone");
            }
            // Set before the event, so that `currentZone` already answers for the listener.
            zone = message["zone"].text();
            announce(RealtimeEvent::LOGIN, message);
        } else if (type == protocol::LOGIN_ERROR) {
            closeWith(RealtimeEvent::LOGIN_ERROR, message["message"].toText());
        } else if (type == protocol::RESPONSE) {
            if (shape::isName(message["command"]))
                announce(RealtimeEvent::EXTENSION_RESPONSE, message);
            else
                reportUnusable(type, "command");
        } else if (type == protocol::PRIVATE_MESSAGE || type == protocol::MODERATOR_MESSAGE) {
            if (!shape::isName(message["sender"]))
                reportUnusable(type, "sender");
            else if (!message["message"].isText())
                reportUnusable(type, "message");
            else
                announce(type == protocol::PRIVATE_MESSAGE ? RealtimeEvent::PRIVATE_MESSAGE
                                                           : RealtimeEvent::MODERATOR_MESSAGE,
                         message);
        } else if (type == protocol::ROOM_JOINED) {
            // Joining sends no event of its own. It makes a new room object, so a listener that
            // kept the previous one sees no more changes in it.
            if (!shape::isName(message["room"]))
                reportUnusable(type, "room");
            else if (areUsers(type, message["users"]))
                room =
                    make<RealtimeRoom>(message["room"].text(), fromValue<std::vector<std::string>>(message["users"]));
        } else if (type == protocol::ROOM_VARIABLES || type == protocol::ROOM_USERS || type == protocol::ROOM_LEFT) {
            // News of a room that was just left may still be on its way.
            if (room)
                handleInRoom(type, message);
        } else {
            console::print(
                fmt::format("The game server sent a message of the unknown type {}", json::stringify(message["type"])));
        }
    }

    // Needs a `room`; `handle` checks for one.
    void handleInRoom(const std::string& type, const Value& message)
    {
        if (type == protocol::ROOM_VARIABLES) {
            const Value& variables = message["variables"];
            if (!variables.isObject()) {
                reportUnusable(type, "variables");
                return;
            }
            // Asked before the first variable is set, so a refused update leaves the room
            // untouched.
            if (settings.acceptsVariables && !settings.acceptsVariables(variables))
                return;
            // Merges by name: {"a": 1, "b": 2} updated with {"b": 3} keeps "a" at 1. The list of
            // users, by contrast, is replaced whole.
            for (const auto& [name, value] : variables.members())
                room->variables.set(name, value);
            announce(RealtimeEvent::ROOM_VARIABLES_UPDATE, message);
        } else if (type == protocol::ROOM_USERS) {
            if (!areUsers(type, message["users"]))
                return;
            room->users = fromValue<std::vector<std::string>>(message["users"]);
            announce(RealtimeEvent::USER_COUNT_CHANGE, message);
        } else {
            // No event here either; whoever still holds the room keeps its last state.
            room = nullptr;
        }
    }

    /// Says so when they are not.
    static bool areUsers(std::string_view type, const Value& users)
    {
        if (shape::isListOf(users, SIZE_MAX, shape::isName))
            return true;
        reportUnusable(type, "users");
        return false;
    }

    void announce(std::string_view type, const Value& message)
    {
        RealtimeEvent event(type);
        event.command = message["command"].text();
        event.params = message["params"];
        // The shared room and not a snapshot: a listener that keeps it sees later updates.
        event.room = room;
        event.sender = message["sender"].text();
        event.message = message["message"].text();
        _client.dispatchEvent(event);
    }

    void trace(std::string_view direction, const Value& message) const
    {
        // Prints only the type and the command, so the password and secret of a login stay off the
        // console.
        if (settings.debug)
            console::print(fmt::format("{} {} {}", direction, message["type"].text(), message["command"].text()));
    }

    // Stays valid for as long as it is used: the client's destructor closes the connection, which
    // drops the queued work that refers to it.
    RealtimeClient& _client;
    std::deque<Callback> _pending;
    int64_t _idlePolls = 0;
    Scope _scope;
};

bool reportUnusable(std::string_view message, std::string_view field)
{
    return console::unusable(fmt::format("game server's \"{}\"", message), field);
}

RealtimeClient::RealtimeClient() = default;

RealtimeClient::~RealtimeClient()
{
    disconnect();
}

void RealtimeClient::connect(const Settings& settings)
{
    disconnect();
    _connection = make<Connection>(*this, settings);
}

void RealtimeClient::disconnect()
{
    // The field is emptied before the connection closes, and the local reference keeps the
    // connection alive until that is done.
    if (const Ref<Connection> connection = std::exchange(_connection, nullptr))
        connection->close();
}

void RealtimeClient::killConnection()
{
    if (_connection)
        _connection->kill();
}

bool RealtimeClient::isConnected() const
{
    // A connection that has failed or been killed stays in `_connection` until the next `connect`
    // or `disconnect`, so the pointer alone says too little.
    return _connection && _connection->connected;
}

bool RealtimeClient::isTunnelled() const
{
    return isConnected() && _connection->session.isTunnelled();
}

const std::string& RealtimeClient::currentZone() const
{
    // Gives the returned reference something to refer to when there is no connection.
    static const std::string none;
    return _connection ? _connection->zone : none;
}

Ref<RealtimeRoom> RealtimeClient::joinedRoom() const
{
    return _connection ? _connection->room : nullptr;
}

void RealtimeClient::login(std::string_view name, std::string_view password, std::string_view zone, const Value& params,
                           std::string_view secret)
{
    if (!_connection)
        return;
    _connection->send(Value::object({{"type", protocol::LOGIN},
                                     {"zone", zone.empty() ? _connection->settings.zone : zone},
                                     {"name", name},
                                     {"password", password},
                                     {"secret", secret},
                                     {"params", params}}));
}

void RealtimeClient::sendRequest(std::string_view command, const Value& params)
{
    if (_connection)
        _connection->send(Value::object({{"type", protocol::REQUEST}, {"command", command}, {"params", params}}));
}

void RealtimeClient::sendPrivateMessage(std::string_view recipient, std::string_view message)
{
    if (!_connection)
        return;
    _connection->send(Value::object({{"type", protocol::PRIVATE_MESSAGE},
                                     {"recipient", recipient},
                                     {"message", utf8::truncate(message, protocol::MAX_CHAT_LENGTH)}}));
}

void RealtimeClient::leaveRoom()
{
    if (!_connection)
        return;
    // Forgotten at once: an update that is already on its way must not start the game anew.
    _connection->room = nullptr;
    _connection->send(Value::object({{"type", protocol::LEAVE_ROOM}}));
}

} // namespace lunaveil
