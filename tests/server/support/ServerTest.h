#pragma once

#include "platform/base/Json.h"
#include "platform/base/Loop.h"
#include "platform/wire/Dialer.h"
#include "server/CompanionServer.h"
#include "server/HeldPort.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace lunaveil {

/// A real server on loopback and a virtual clock, with the small assets, and a caller of its web API.
class ServerTest : public testing::Test {
public:
    struct Answer {
        int status = 0;
        std::string body;
    };

    /// A signed-in player.
    struct Member {
        std::string id;
        std::string token;
    };

    ServerTest();

    /// On the same data folder and ports, which are held in between. No connection is told, as when the server is
    /// killed.
    void restart(std::string_view config = "null");
    /// Without a time it only lets the traffic settle.
    void pass(Seconds time = 0s) { loop.advance(time); }
    /// For long waits, in which nothing but the date matters.
    void skip(Millis time) { loop.setWallTime(loop.wallTime() + time); }

    /// To the web port, or to another that leads there.
    /// Lets up to `patience` pass for an answer that waits on a timer.
    Answer request(WebLine::Request request, uint16_t port = 0, Seconds patience = 0s);
    /// With the secret that the server has handed out for `userId`, if any, and the message id if one is given.
    WebLine::Request envelope(const std::string& userId, std::string_view endpoint, std::string_view json,
                              std::string_view messageId = {}) const;
    /// Null for an error. Keeps the secret that a reply hands over.
    Value call(const std::string& userId, std::string_view endpoint, const Value& params = Value::object(),
               std::string_view messageId = {});
    /// The status of the call.
    int status(const std::string& userId, std::string_view endpoint, const Value& params = Value::object());

    Value init(const std::string& userId, const Value& token = {});
    Value user(const std::string& userId) { return init(userId)["userData"]; }
    int coins(const std::string& userId) { return user(userId)["coins"].toInt(); }
    std::string newGuest() { return user("unidentified")["userId"].text(); }

    /// With the secret that the device holds for the account, if any.
    Value signIn(const std::string& name, const std::string& passphrase = "open sesame", const std::string& held = "");
    /// The status of the answer.
    int signOut(const std::string& token, const std::string& secret);
    Member newMember(const std::string& name);

    /// Endpoints with their parameters in JSON, in which "ME" stands for the caller's id.
    using Calls = std::vector<std::pair<std::string, std::string>>;
    /// Returns a letter for each call: + when it was booked, - when it was refused; nothing when the whole batch was.
    std::string batch(const std::string& userId, const Calls& calls, std::string_view messageId = {});
    /// The JSON of such a batch.
    static std::string batchOf(const std::string& userId, const Calls& calls);
    void winBotDuel(const std::string& userId);

    /// The secrets that the server has handed out, by the id that they were asked for under and by the account's.
    std::map<std::string, std::string> secrets;

    Loop loop{Loop::Clock::virtual_, 1};
    TempFolder folder;
    HeldPorts ports;
    ServerOptions options = ports.lend({.dataFolder = folder / "data", .assetsFolder = folder / "assets"});
    std::optional<CompanionServer> server;
    ServerAccess access;
};

/// Holds for an object that has the members given in JSON, whatever else it has.
MATCHER_P(Has, members, std::string("has ") + members)
{
    const Value expected = json::parse(members);
    return std::ranges::all_of(expected.members(),
                               [&](const auto& member) { return arg[member.first] == member.second; });
}

} // namespace lunaveil
