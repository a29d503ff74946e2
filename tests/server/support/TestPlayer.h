#pragma once

#include "platform/net/RealtimeClient.h"
#include "server/support/ServerTest.h"

namespace lunaveil {

/// Plays on the real-time server through the real client, and notes all that it hears. Each action lets the
/// traffic that it causes settle.
class TestPlayer {
public:
    /// Connects and logs in, with the server's own address unless `settings` give another, and with the secret that
    /// the server has handed out for the account unless another is given.
    TestPlayer(ServerTest& test, std::string userId, RealtimeClient::Settings settings = {}, bool skipLobby = false,
               std::optional<std::string> secret = {});

    void request(std::string_view command, const Value& params = Value::object());
    void search(std::string_view roomId) { request("searchMatch", Value::object({{"roomId", roomId}})); }
    /// Asks to start the match that was last reported, or the given one.
    void start(const Value& match = {});
    /// Returns the answer; null when none came.
    Value command(std::string_view name, std::string_view params = "{}");
    Value move(std::string_view from, std::string_view to = "main");
    /// Buys a joker and plays the slot onto it, for each slot.
    void take(std::initializer_list<int> slots);
    void leaveRoom();

    /// The events since the last call, with blanks between them; a response goes by its command.
    std::string heard() { return std::exchange(_heard, ""); }
    /// The parameters of the latest response of that name; null before the first.
    Value last(std::string_view command) const { return _responses[command]; }
    Value variable(std::string_view name) const;

    const std::string id;
    RealtimeClient client;
    std::vector<std::string> chat;

private:
    void note(const RealtimeEvent& event);

    ServerTest& _test;
    std::string _heard;
    Value _responses;
    Scope _scope;
};

/// Brings both to a dealt table in the duel room, `first` in the first seat, and forgets what they heard on the way.
void startDuel(TestPlayer& first, TestPlayer& second);

} // namespace lunaveil
