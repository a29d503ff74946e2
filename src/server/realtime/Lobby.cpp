/*
 * Turns the messages of sessions into logins, matches and table commands. A login ties a session
 * to a `Player`, as its lobby or its game session; after that `onMessage` looks the player up by
 * the session's user id and hands requests on to their match or table. Ways into a new match go
 * through `admit`, which first takes the player out of the old one. When sessions end, `onEnded`
 * undoes the ties, and the player is erased with the last of them.
 */
#include "server/realtime/Lobby.h"

#include "platform/base/Crypto.h"
#include "platform/wire/LoginPassword.h"
#include "server/realtime/Duel.h"
#include "server/realtime/Tourney.h"

namespace lunaveil {

namespace {

// What follows the prefix goes to the table: "gameCommand.x" arrives there as "x".
constexpr std::string_view GAME_COMMAND = "gameCommand.";

// The `DecodeError` travels up to `Session::onFrame`, which ends the session as malformed.
const std::string& textOf(const Value& value)
{
    if (!value.isText())
        throw DecodeError("a text is missing");
    return value.text();
}

void leaveMatch(Player& player)
{
    if (player.match)
        player.match->leave(player);
}

// The error is queued before the end is noted, because a session that has ended queues nothing
// more. The flush then sends the error ahead of the "bye".
void refuseLogin(Session& session, std::string_view reason)
{
    session.send(Value::object({{"type", protocol::LOGIN_ERROR}, {"message", reason}}));
    session.end("loginRefused");
}

} // namespace

Lobby::Lobby(Venue venue, std::string gameKey) : _venue(std::move(venue)), _gameKey(std::move(gameKey))
{
    _venue.store.credentials.whenRevoked([this](std::string_view proof) { endSessionsOf(proof); });
}

Lobby::~Lobby()
{
    // The callback holds `this`, so it must not outlive the lobby.
    _venue.store.credentials.whenRevoked({});
}

void Lobby::announce(std::string_view text) const
{
    const Value message =
        Value::object({{"type", protocol::MODERATOR_MESSAGE}, {"sender", MODERATOR}, {"message", text}});
    for (const auto& [id, player] : _players) {
        if (player.table)
            player.matchSession->send(message);
    }
}

void Lobby::onTutorialShown(std::string_view userId, std::string_view tutorialId)
{
    if (const Player* player = find(userId); player && player->table)
        player->table->onTutorialShown(*player, tutorialId);
}

void Lobby::onMessage(Session& session, const Value& message)
{
    const std::string& type = textOf(message["type"]);
    Player* player = find(session.userId());
    // A session that is already logged in can't log in again: its second login falls through to
    // the last branch and throws.
    if (!player && type == protocol::LOGIN)
        return login(session, message);
    if (!player)
        throw DecodeError("the login must come first");

    if (type == protocol::REQUEST) {
        onRequest(*player, session, textOf(message["command"]), message["params"]);
    } else if (type == protocol::PRIVATE_MESSAGE) {
        if (player->table)
            player->table->chat(*player, textOf(message["recipient"]), textOf(message["message"]));
    } else if (type == protocol::LEAVE_ROOM) {
        // A request to leave counts just from the session that came to the match, so a lobby
        // session can't end a game played over the other one.
        if (player->matchSession == &session)
            leaveMatch(*player);
    } else {
        throw DecodeError("unknown type of message");
    }
}

void Lobby::onEnded(Session& session)
{
    // Several sessions may share a proof, so the entry is picked by its pointer.
    const auto [first, last] = _byProof.equal_range(session.proof());
    if (const auto found = std::find_if(first, last, [&](const auto& entry) { return entry.second == &session; });
        found != last)
        _byProof.erase(found);
    Player* player = find(session.userId());
    if (!player)
        return;
    // A session that was replaced still gets here, and finds the player under the same id but tied
    // to the newer session. `detach` then matches neither pointer and changes nothing. The player
    // is erased after `detach`, since presence and the match hold plain pointers to them.
    detach(*player, session);
    if (!player->lobbySession && !player->gameSession)
        _players.erase(session.userId());
}

void Lobby::login(Session& session, const Value& message)
{
    const std::string& name = textOf(message["name"]);
    const Value& params = message["params"];
    if (message["zone"] && message["zone"].text() != ZONE)
        return refuseLogin(session, "unknown zone");
    if (!crypto::equalInConstantTime(textOf(message["password"]), loginPassword(_gameKey, name, params)))
        return refuseLogin(session, "wrong password");
    // Everyone has the key, and ids are public: only the secret shows that the device is the player's.
    const std::optional<Account> account = _venue.store.accounts.find(name);
    const Value& secret = message["secret"];
    if (!account || !secret.isText() || !_venue.store.credentials.proves(account->id(), secret.text()))
        return refuseLogin(session, "unknown player, or not theirs");

    const std::string& id = account->id();
    const bool forLobby = !params["skipLobby"];
    const std::vector<Accounts::Friend> friends = _venue.store.accounts.friendsOf(*account);
    // Nothing past this point refuses the login, so a refused one leaves no player without a
    // session behind.
    Player& player = _players[id];
    player.id = id;
    // A lobby login replaces both earlier sessions, a login with `skipLobby` just the game
    // session. `end` merely notes the reason and asks for a flush, so the old session is detached
    // here, before the new one takes its place.
    for (Session* earlier : {player.gameSession, forLobby ? player.lobbySession : nullptr}) {
        if (earlier) {
            earlier->end("replaced");
            detach(player, *earlier);
        }
    }

    (forLobby ? player.lobbySession : player.gameSession) = &session;
    // `logIn` comes before the entry is made, so that it is filed under the proof by which
    // `onEnded` will look for it.
    session.logIn(id, Credentials::keyOf(secret.text()));
    _byProof.emplace(session.proof(), &session);
    session.send(Value::object({{"type", protocol::LOGIN}, {"zone", ZONE}}));
    if (forLobby) {
        // `detach` has emptied the list if there was an earlier lobby session, so no friend is
        // added twice. It must be filled before `watch`, which walks it.
        for (const Accounts::Friend& each : friends)
            player.friends.push_back(each.id);
        _venue.presence.watch(player);
        setInBotGame(player, false);
    }
}

void Lobby::detach(Player& player, Session& session)
{
    if (&session == player.lobbySession) {
        // `unwatch` walks the list of friends, so it comes before the list is cleared. The session
        // is unset before the match is left, so that friends see the player go straight to offline
        // rather than available for a moment. The last update serves a player who had no match;
        // otherwise it finds nothing changed.
        _venue.presence.unwatch(player);
        player.friends.clear();
        player.lobbySession = nullptr;
        leaveMatch(player);
        _venue.presence.update(player);
    } else if (&session == player.gameSession) {
        // A game session that has not come to the match can close without costing the player their
        // place.
        if (player.matchSession == &session)
            leaveMatch(player);
        player.gameSession = nullptr;
    }
}

void Lobby::onRequest(Player& player, Session& session, std::string_view command, const Value& params)
{
    if (!params.isObject() && !params.isNull())
        throw DecodeError("the parameters must be an object");

    if (command == "startGame" || command == "startTourney") {
        // `arrive` checks the id and the password. Without a match, the bare "matchUpdate" tells
        // the device that there is none.
        if (player.match)
            player.match->arrive(player, session, textOf(params["matchId"]), textOf(params["password"]));
        else
            player.respondInLobby("matchUpdate");
    } else if (command == "askRematch" || command == "resignGame" || command.starts_with(GAME_COMMAND)) {
        // Table commands count just from the session that came to the match; from the other one
        // they are dropped in silence.
        if (player.table && player.matchSession == &session)
            onTableRequest(player, command, params);
    } else if (&session != player.lobbySession) {
        // The commands below belong to the lobby session. Sent over a game session, they have no
        // effect and get no answer.
        return;
    } else if (command == "searchMatch") {
        searchMatch(player, params);
    } else if (command == "challengeFriend") {
        challengeFriend(player, params);
    } else if (command == "challengeResponse") {
        answerChallenge(player, params);
    } else if (command == "cancelMatch" || command == "announceBotGame") {
        // The flag comes first, so that friends don't see the player free in between.
        setInBotGame(player, params["botGameInProgress"].truthy());
        // "cancelMatch" leaves in either case, "announceBotGame" just when a bot game begins.
        if (command == "cancelMatch" || player.inBotGame)
            leaveMatch(player);
    }
}

// The caller lets through the two named commands and those with the prefix, so the last branch can
// cut the prefix off unchecked.
void Lobby::onTableRequest(Player& player, std::string_view command, const Value& params)
{
    if (command == "askRematch")
        player.match->askRematch(player);
    else if (command == "resignGame")
        player.table->resign(player, params["resignReason"].text() == "noCards");
    else
        player.table->gameCommand(player, command.substr(GAME_COMMAND.size()), params);
}

void Lobby::searchMatch(Player& player, const Value& params)
{
    const RoomVO* room = _venue.catalogue.room(textOf(params["roomId"]));
    // An unknown or bonus room is passed on as null, so that `admit` gives the refusal. Even then
    // the player has left their former match.
    const std::optional<UserVO> user = admit(player, room && !room->isBonus() ? room : nullptr);
    if (!user)
        return;

    // The reference is weak, so a match that its players have left is gone and a new one is made.
    // In a duel room the first to search makes the match, the second makes it ready, and the third
    // finds it ready and starts another. As `admit` has already taken the player out of their old
    // match, they can't meet themselves here.
    Ref<Match> match = _gathering[room->id].lock();
    if (!match || match->isReady()) {
        match = room->isDuel() ? Ref<Match>(make<Duel>(_venue, *room)) : make<Tourney>(_venue, *room);
        _gathering[room->id] = match;
    }
    match->join(player, *user);
}

void Lobby::challengeFriend(Player& player, const Value& params)
{
    const RoomVO* room = _venue.catalogue.room(textOf(params["roomId"]));
    const Player* other = find(textOf(params["friendId"]));
    const bool possible = room && room->isDuel() && other && std::ranges::count(player.friends, other->id) > 0 &&
                          Presence::statusOf(*other) == Presence::AVAILABLE;
    const std::optional<UserVO> user = admit(player, possible ? room : nullptr);
    if (!user)
        return;

    // The duel stays out of `_gathering`, so nobody who searches can take the friend's place. The
    // challenger joins before `reserveFor`, whose timer dismisses the player at place 0.
    const auto duel = make<Duel>(_venue, *room);
    duel->join(player, *user);
    duel->reserveFor(other->id);
    other->respondInLobby("friendChallengedYou", Value::object({{"match", duel->toObject()}}));
}

void Lobby::answerChallenge(Player& player, const Value& params)
{
    const bool accepted = params["accept"].truthy();
    Player* challenger = find(textOf(params["friendId"]));
    // A tourney, or no match at all, gives null here. The reference also keeps the duel alive
    // while the challenger is dismissed below.
    const auto duel = std::dynamic_pointer_cast<Duel>(challenger ? challenger->match : nullptr);
    if (!duel || duel->id() != params["matchId"].text() || !duel->awaitsAnswerOf(player.id)) {
        // Withdrawn. One who refuses is told nothing, since they may be in a search of their own.
        if (accepted && !player.match)
            player.respondInLobby("matchUpdate");
        return;
    }

    // One who accepts but may not enter ends the challenge just like one who refuses.
    if (const std::optional<UserVO> user = accepted ? admit(player, &duel->room()) : std::nullopt)
        duel->join(player, *user);
    else
        duel->dismiss(*challenger);
}

void Lobby::setInBotGame(Player& player, bool inBotGame)
{
    player.inBotGame = inBotGame;
    _venue.presence.update(player);
}

std::optional<UserVO> Lobby::admit(Player& player, const RoomVO* room)
{
    // Leaving comes before the account is read, so that the check sees whatever leaving a game has
    // booked.
    leaveMatch(player);
    setInBotGame(player, false);
    // Cooldowns are left to the device: the skip that it has just paid for travels by the web API, and may be late.
    const std::optional<Account> account = _venue.store.accounts.find(player.id);
    if (room && account && Ledger::mayEnter(*account, *room))
        return account->user;
    player.respondInLobby("matchUpdate");
    return std::nullopt;
}

// The player of a session that ends this way has left: in a game, they resign.
void Lobby::endSessionsOf(std::string_view proof)
{
    // The walk relies on `end` not calling `onEnded` at once, since that would erase the entry
    // under the iterator.
    const auto [first, last] = _byProof.equal_range(proof);
    for (auto each = first; each != last; ++each)
        each->second->end("revoked");
}

Player* Lobby::find(std::string_view userId)
{
    // Looks up without `[]`, which would add a player for an unknown id.
    const auto found = _players.find(userId);
    return found == _players.end() ? nullptr : &found->second;
}

} // namespace lunaveil
