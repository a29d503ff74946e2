/*
 * Drives a real client against the server under test and turns what comes back into text and
 * values that a test can compare. The constructor subscribes, connects and logs in; from then on
 * the events pass through note, which feeds heard, last and chat. Actions send first and then call
 * pass on the test, so an answer can be read as soon as the action returns.
 */
#include "server/support/TestPlayer.h"

#include "platform/wire/LoginPassword.h"

namespace lunaveil {

TestPlayer::TestPlayer(ServerTest& test, std::string userId, RealtimeClient::Settings settings, bool skipLobby,
                       std::optional<std::string> secret)
    : id(std::move(userId)), _test(test)
{
    using E = RealtimeEvent;
    for (const auto type : {E::CONNECTION, E::CONNECTION_RETRY, E::CONNECTION_RESUME, E::CONNECTION_LOST, E::LOGIN,
                            E::LOGIN_ERROR, E::EXTENSION_RESPONSE, E::ROOM_VARIABLES_UPDATE, E::USER_COUNT_CHANGE,
                            E::PRIVATE_MESSAGE, E::MODERATOR_MESSAGE})
        client.on<E>(_scope, type, [this](const E& event) { note(event); });

    // The parameters boast, as a cheat's would.
    const Value params = Value::object(
        {{"userId", id}, {"username", "Someone"}, {"coins", 1'000'000}, {"xpLevel", 99}, {"skipLobby", skipLobby}});
    // An id for which the test keeps no secret logs in with an empty one; contains is asked first
    // because at would throw.
    if (!secret)
        secret = test.secrets.contains(id) ? test.secrets.at(id) : "";
    // The handler outlives the constructor's locals, so it holds copies. The password is computed
    // from the very parameters that login sends, and the two must stay the same.
    client.on(_scope, E::CONNECTION,
              [this, params, password = loginPassword(test.access.gameKey, id, params), secret = *secret] {
                  client.login(id, password, "", params, secret);
              });

    client.connect({.host = settings.host.empty() ? "127.0.0.1" : settings.host,
                    .port = settings.port ? settings.port : test.access.gamePort,
                    .zone = "Solitaire",
                    .certificate = test.access.certificate,
                    .tunnelPort = settings.tunnelPort ? settings.tunnelPort : test.access.tunnelPort});
    _test.pass();
}

void TestPlayer::note(const RealtimeEvent& event)
{
    const bool isResponse = event.type() == RealtimeEvent::EXTENSION_RESPONSE;
    // A blank goes only between entries, so a connection and then a login read "connection login".
    _heard += (_heard.empty() ? "" : " ") + (isResponse ? event.command : event.type());
    if (isResponse)
        _responses.set(event.command, event.params);
    if (!event.sender.empty())
        chat.push_back(event.sender + ": " + event.message);
}

void TestPlayer::request(std::string_view command, const Value& params)
{
    client.sendRequest(command, params);
    _test.pass();
}

void TestPlayer::start(const Value& given)
{
    // Two users make a game, three or more a tourney.
    const Value match = given ? given : last("matchUpdate")["match"];
    request(match["users"].size() > 2 ? "startTourney" : "startGame",
            Value::object({{"matchId", match["id"]}, {"roomId", match["roomId"]}, {"password", match["password"]}}));
}

Value TestPlayer::command(std::string_view name, std::string_view params)
{
    // The previous answer is dropped first; otherwise a command that gets none would return the
    // answer to an earlier one.
    _responses.erase("serverCommand");
    request(fmt::format("gameCommand.{}", name), json::parse(params));
    return last("serverCommand")["params"];
}

Value TestPlayer::move(std::string_view from, std::string_view to)
{
    return command("transferCard", fmt::format(R"({{"from": "{}", "to": "{}"}})", from, to));
}

void TestPlayer::take(std::initializer_list<int> slots)
{
    for (const int slot : slots) {
        EXPECT_TRUE(command("extraJoker")["success"]);
        EXPECT_TRUE(move(fmt::format("slot-{}", slot))["success"]);
    }
}

void TestPlayer::leaveRoom()
{
    client.leaveRoom();
    _test.pass();
}

Value TestPlayer::variable(std::string_view name) const
{
    return client.joinedRoom() ? client.joinedRoom()->variable(name) : Value();
}

void startDuel(TestPlayer& first, TestPlayer& second)
{
    // The order of the searches decides the seats, so first has to search before second.
    first.search("duel");
    second.search("duel");
    first.start();
    second.start();
    EXPECT_EQ(first.variable("status"), "playing");
    first.heard();
    second.heard();
}

} // namespace lunaveil
