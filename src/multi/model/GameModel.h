#pragma once

#include "multi/model/AccountRefresh.h"
#include "multi/model/vos/GameRecords.h"
#include "multi/model/vos/MatchVO.h"
#include "multi/model/vos/RoomVO.h"
#include "multi/model/vos/Slot.h"

namespace lunaveil {

class ConnectionWatch;
class GameBoard;
class LocalController;
class MatchSettlement;
class ServerController;
class ServerEvent;
struct RealtimeRoom;

/// The one entry for everything that views do with a match. It hands each operation to whoever hosts the match,
/// the local host or the game server, and holds what views read about the game. It hears server events before
/// any view does, so their handlers find the room and the seats in place.
class GameModel {
public:
    static constexpr std::string_view STATUS_PLAYING = "playing";
    static constexpr std::string_view STATUS_FINISHED = "finished";

    /// The game data's record; `fromValue<GameConfig>` reads the scores and the done time from it.
    static inline Value GAME_CONFIG;

    GameModel();
    ~GameModel();

    /// Makes a new connection, unless a match depends on the present one: that one resumes by itself.
    void lobbyConnect();
    bool isLobbyConnected() const;
    void testDisconnect();

    /// Gives the match at once when the local host takes the search. Either way "matchUpdate" events follow.
    std::optional<MatchVO> searchMatch(const RoomVO& room, bool forceBotsPlay = false);
    void cancelMatch(const RoomVO& room, bool switchToBots = false);
    /// An opponent is found: the search must no longer give way to bots.
    void cancelSwitchToBots();
    void challengeFriend(const RoomVO& room, std::string_view friendId);
    void challengeResponse(const RoomVO& room, std::string_view friendId, std::string_view matchId, bool accept);

    /// "startGame" follows: within the call on the local host, later from the game server.
    void startGame(const MatchVO& match);
    /// The ending of a won tourney round has played.
    void readyForNextRound();
    /// Ends all that still runs for the match, and forgets it.
    void leaveRoom();

    // These do nothing while no room is held.

    /// Answered by a "serverCommand" event.
    void gameCommand(std::string_view command, const Value& params = {});
    /// `reason` is "noCards" or "".
    void resignGame(std::string_view reason);
    void askRematch();
    void sendChat(std::string_view message);
    /// On the local host only.
    void increaseDoneTime(Seconds time);
    /// Something, such as a tutorial, keeps the player from playing: on the local host the bots wait meanwhile.
    void holdPlayer(bool held);

    /// Without a room: whether the held one is played locally.
    bool isLocalPlay(const RoomVO* room = nullptr) const;
    /// From "startGame" until the game's end or the loss of its connection.
    bool playing() const { return _playing; }
    /// A game has been asked for and has not begun: the first of a match, a rematch, or a tourney's next round.
    bool awaitingGame() const { return _awaitingGame; }
    /// A rematch asked of the game server, whose game has not begun and whose offer has not ended.
    bool awaitingRematch() const { return _awaitingRematch; }
    /// From the match being ready on the game server, through the count-down, until its game begins.
    bool awaitingMatch() const { return _awaitingGame || _matchFound; }
    /// The game that was asked for, or the match that was found, will not begin: back to the lobby, where the
    /// server's account follows, and the player is told.
    void giveUpWaiting();
    bool forcedBotsPlay() const { return _forcedBotsPlay; }
    int32_t gameSessionsCounter() const { return _gameSessionsCounter; }
    Millis elapsedGameTime() const;

    /// The room of the running or last game; null once it is left.
    const RoomVO* roomVO() const { return _roomVO ? &*_roomVO : nullptr; }
    /// By seat.
    const std::vector<UserVO>& players() const { return _players; }
    /// Those who are still in the room.
    int usersNo() const;
    int myPos() const { return _myPos; }
    /// -1 unless there are exactly two players.
    int opponentPos() const;
    /// Null for a seat that does not exist, whose id is empty.
    const UserVO* getUserData(int seat) const;
    const UserVO* myUserData() const { return getUserData(_myPos); }
    const UserVO* opponentUserData() const { return getUserData(opponentPos()); }
    std::string myUserId() const { return myUserData() ? myUserData()->userId : ""; }
    std::string opponentUserId() const { return opponentUserData() ? opponentUserData()->userId : ""; }

    /// Null when it is not set. The host's own value: read it, don't change it.
    Value getRoomVariable(std::string_view name) const;

    /// The player's board as the local host holds it, for checking the table against; else null.
    const GameBoard* localBoard() const;

    // The room variables in typed form; what is not set reads as empty or 0.

    /// From 1.
    int32_t round() const { return getRoomVariable("round").toInt(); }
    std::string levelId() const { return getRoomVariable("levelId").text(); }
    /// The board and the deck as they were dealt.
    std::vector<Slot> slots() const { return fromValue<std::vector<Slot>>(getRoomVariable("slots")); }
    CardPile deck() const { return fromValue<CardPile>(getRoomVariable("deck")); }
    GameTasks tasks() const { return fromValue<GameTasks>(getRoomVariable("tasks")); }
    /// How a seat stands now.
    PlayerTally tally(int seat) const { return fromValue<PlayerTally>(getRoomVariable("players")[seat]); }
    PlayerTally myTally() const { return tally(_myPos); }
    PlayerTally opponentTally() const { return tally(opponentPos()); }
    std::string doneUser() const { return getRoomVariable("doneUser").text(); }
    /// True when the user asks for a rematch, false when they refuse; nothing while they have not said.
    std::optional<bool> rematchWish(std::string_view userId) const;

private:
    friend class ConnectionWatch;

    void forgetSearch();
    void onStartGame(const ServerEvent& event);
    bool takeSeats(const ServerEvent& event);
    void onEndGame(const ServerEvent& event);
    /// Takes the player back to the lobby with the game unsettled.
    void abandonGame();
    void awaitGame(Seconds patience);
    void checkRematchOffer();

    std::unique_ptr<ServerController> _serverController;
    std::unique_ptr<LocalController> _localController;
    std::unique_ptr<MatchSettlement> _settlement;
    std::unique_ptr<ConnectionWatch> _connectionWatch;
    AccountRefresh _accountRefresh{*this};

    bool _playing = false;
    /// The game screen waits for a game to start: the first of a match, or a tourney's next.
    bool _awaitingGame = false;
    /// The player has asked the game server for a rematch, and neither its game nor the end of the offer has come.
    bool _awaitingRematch = false;
    /// From a search or a challenge on the game server until it is cancelled or its room is left.
    bool _serverHoldsMatch = false;
    /// A match on the game server is ready, and its first game has not been asked for yet.
    bool _matchFound = false;
    /// From asking the game server for a game until that match is settled on the device too.
    bool _serverMayBeAhead = false;
    bool _forcedBotsPlay = false;
    bool _isFriendsGame = false;
    int32_t _gameSessionsCounter = 0;
    Micros _gameStartTime{};

    /// On the game server only.
    Ref<RealtimeRoom> _room;
    std::optional<RoomVO> _roomVO;
    std::vector<UserVO> _players;
    int _myPos = 0;

    Handle _switchToBotsTimeout;
    Handle _gameAwaited;
    Scope _search;
    Scope _listeners;
};

} // namespace lunaveil
