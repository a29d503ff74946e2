#pragma once

#include "multi/controller/interfaces/ILocalController.h"
#include "multi/controller/server/GameBoard.h"
#include "multi/controller/server/GamePlayer.h"
#include "multi/controller/server/MoveReferee.h"
#include "multi/model/vos/RoomVO.h"
#include "platform/base/Scope.h"

namespace lunaveil {

/// Runs one game: deals, carries out and answers the players' commands, keeps the room variables and the
/// done timer, and names the winner. The local match host and the real-time server both play with it.
class GameServer {
public:
    static constexpr std::string_view CLEARED_BOARD_ENDING = "clearedBoardEnding";
    static constexpr std::string_view GOLD_COLLECTED_ENDING = "goldCollectedEnding";
    static constexpr std::string_view DONE_TIMEOUT_ENDING = "doneTimeoutEnding";
    static constexpr std::string_view RESIGNED_ENDING = "resignedEnding";
    static constexpr std::string_view RESIGNED_NO_CARDS_ENDING = "resignedNoCardsEnding";

    /// Of the current local match; the local host sets it at each start.
    static inline GameConfig GAME_CONFIG;

    struct Options {
        GameConfig config = GAME_CONFIG;
        /// The main card of the deal is rigged to fit, and the deck is eased for a newcomer (`GameBoard::easeDeck`).
        bool firstRun = false;
        /// How the table's hints weigh the cards, on a first run.
        BotWeights hints;
        /// For players who are not trusted: a `MoveReferee` judges every move, and there is no free "shuffle".
        bool strict = false;
    };

    GameServer() : GameServer(Options{}) {}
    explicit GameServer(const Options& options) : _options(options) {}

    /// Once per server. `manager` must outlive it; `users` are by seat, one or two.
    void initGame(ILocalController& manager, const RoomVO& roomVO, std::vector<UserVO> users, const Level& levelData);
    void dispose();

    /// "transferCard", "done", "undo", "extraCards", "extraJoker" or "shuffle". Any other command, one from a
    /// user without a seat, and one after the end are ignored.
    void gameCommand(const UserVO& player, std::string_view cmd, const Value& params = {});
    /// The user resigns.
    void userLeft(const UserVO& user, bool outOfCards);
    /// Ends the game in favour of whoever leads.
    void doneTimeout();
    /// Restarts the done timer.
    void increaseDoneTime(Seconds time);
    /// The higher score wins; a tie goes to the player who declared done, else to the first seat.
    UserVO findWinner() const;

    const GameBoard& board(size_t seat) const { return _seats.at(seat).board; }
    const PlayerTally& tally(size_t seat) const { return _seats.at(seat).player.tally(); }

private:
    struct Seat {
        size_t pos;
        GameBoard board;
        GamePlayer player;
        MoveReferee referee;
    };

    bool playing() const;
    Seat* seatOf(const UserVO& user);

    void onTransferCard(Seat& seat, const Value& params);
    void onDone(const Seat& seat);
    void onUndo(Seat& seat);
    void onExtraCards(Seat& seat, bool extendedVersion);
    void onExtraJoker(Seat& seat);
    void onShuffle(Seat& seat);

    bool playMove(Seat& seat, PileName from, PileName to);
    bool charge(const Seat& seat, std::string_view helper);
    void answer(const Seat& seat, std::string_view cmd, const Value& params);
    void publishTally(const Seat& seat);
    void startDoneTimer(Seconds time);
    void endGame(UserVO winner, std::string_view endingType);

    Options _options;
    ILocalController* _manager = nullptr;
    bool _isBonusGame = false;
    std::vector<UserVO> _users;
    std::vector<Seat> _seats;
    /// The room variable "players".
    Value _players;
    std::optional<size_t> _doneSeat;
    Scope _doneTimer;
};

} // namespace lunaveil
