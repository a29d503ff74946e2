#pragma once

#include "core/utils/MultiTimer.h"
#include "multi/controller/interfaces/IBotManager.h"
#include "multi/controller/server/BotPlanner.h"
#include "multi/model/vos/RoomVO.h"

#include <span>

namespace lunaveil {

/// Plays one seat for one game, at a person's pace and with the commands that a person's table sends.
class BotController {
public:
    static constexpr std::string_view THINKING_MODE = "thinking";
    static constexpr std::string_view PLAYING_MODE = "playing";
    static constexpr std::string_view DRAWING_MODE = "drawing";

    /// `manager` must outlive the bot, or dispose it. Without a timer the bot makes its own.
    BotController(UserVO user, IBotManager& manager, Ref<MultiTimer> multiTimer = nullptr);
    ~BotController() { dispose(); }

    const UserVO& user() const { return _user; }
    const std::string& userId() const { return _user.userId; }

    /// Starts from the room variables as they are now. A tutor never moves; it only answers `getNextMove`.
    void startGame(const RoomVO& roomVO, std::span<const UserVO> users, bool isTutor = false);
    void dispose();

    /// A bot that is held waits, and its pace and its resignation with it, for as long as it is held.
    void hold(bool held);

    /// The slot to play next; -1 when the player should draw.
    int getNextMove();

    /// Takes the answers to the bot's commands, and the notice that someone is done.
    void serverCommand(std::string_view command, const Value& params);
    /// The bot reads the room variables when it needs them, so a change means nothing to it.
    void gameSynch() {}
    void removeObstacle(std::span<const int> slotIndexes);

private:
    /// What a step has settled on. The bot's own board already shows it.
    struct Action {
        /// The mode in which to wait for the next step; empty when there is none.
        std::string_view mode;
        std::string_view command;
        Value params;
    };

    void think();
    std::optional<Action> decide();
    Action playPlannedCard(std::string_view mode);
    Action drawCard();
    std::optional<Action> whenStuck();
    bool wantsJoker() const;
    bool waitsForPlayer() const;

    void scheduleStep(std::string_view mode);
    void scheduleResignation();
    void resign(std::string_view reason);
    void onExtraCards(const Value& cards);
    void onExtraJoker();
    void onDone(const Value& params);
    void sendStats(std::string_view mode);

    BotPlan makePlan(int depth);
    bool chance(std::string_view key) const;
    Value tallyOf(size_t seat) const;
    /// The bot's score less the opponent's; nothing without an opponent.
    std::optional<int> lead() const;

    UserVO _user;
    IBotManager* _manager;
    bool _isGameBot;
    Ref<MultiTimer> _multiTimer;
    uint32_t _thinkInterval = 0;
    uint32_t _resignTimeout = 0;
    Scope _scope;

    size_t _myPos = 0;
    std::optional<size_t> _opponentPos;
    BotBoard _board;
    BotPlanner _planner;
    BotPlan _plan;
    bool _responsePending = false;
    std::string _doneUser;

    int _allowedJokers = 0;
    int _allowedExtraCards = 0;
    int _jokersBought = 0;
    int _extraCardsBought = 0;
    /// Deck cards drawn since the last board card.
    int _blankDrawsCount = 0;
    Seconds _totalThinkingTime{};
    int _actionsCount = 0;
    bool _recovery = false;
};

} // namespace lunaveil
