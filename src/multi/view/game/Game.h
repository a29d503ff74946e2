#pragma once

#include "core/ui/View.h"
#include "multi/controller/interfaces/IBotManager.h"
#include "multi/controller/interfaces/ITable.h"
#include "multi/model/vos/PileName.h"

namespace lunaveil {

class Holder;
class ServerEvent;
struct GameTable;

/// The match view. It sets up a new `GameTable` for every game, passes the host's news on to it, and is the table's
/// face to the rest of the game: to the piles, the match model, the tutorials and the bots that play on it.
///
/// All but the listeners and `disposeTable` need a standing table, which `instance` vouches for.
class Game : public View, public ITable, public IBotManager {
public:
    static constexpr std::string_view GAME_COMMAND_TRANSFER_CARD = "transferCard";
    static constexpr std::string_view GAME_COMMAND_DONE = "done";
    static constexpr std::string_view GAME_COMMAND_UNDO = "undo";
    static constexpr std::string_view GAME_COMMAND_EXTRA_CARDS = "extraCards";
    static constexpr std::string_view GAME_COMMAND_EXTRA_JOKER = "extraJoker";
    static constexpr std::string_view GAME_COMMAND_SHUFFLE = "shuffle";

    /// Null while no table stands.
    static Game* instance() { return dynamic_cast<Game*>(ITable::instance); }

    Game();
    ~Game() override;
    void dispose() override;
    void setupListeners(bool add = true);
    void onStartGame(const ServerEvent& event);
    /// The listeners stay, for the next game.
    void disposeTable();

    /// Whether a touch on a pile counts right now.
    bool acceptsMoves() const;
    bool isTransferAllowed(PileName from, PileName to) const;
    void transferCard(PileName from, PileName to);

    bool doneMyself() const;
    bool hasQueuedUndo() const;
    bool hasCardsInDeck() const;
    bool botAssistantActive() const;
    /// The deal or a card of the player's is under way.
    bool isMoving() const;
    void setIsMoving(bool moving);
    bool isPendingResponse() const;
    void setIsPendingResponse(bool pending);
    const Ref<Holder>& foundationHolder() const;
    const Ref<Holder>& opponentFoundationHolder() const;
    const Ref<Holder>& cardsDeckHolder() const;

    Seconds performGameEnding(std::string_view winner, std::string_view endingType, bool nextRound = false) override;
    std::string doneUser() const override;
    bool isCardMoving() const override;
    bool offersHelper(std::string_view helper) const override;
    int getNextMove() override;
    std::string getNextMoveOutcome(int cardIndex) override;
    TutorialHighlight getTutorialData(int cardIndex, bool includeFoundation = false) override;
    std::vector<TutorialBubble> getTutorialKeys(std::string_view key) override;
    Value describe() const override;

    /// "slots" and "deck" are given as they lie now.
    Value getRoomVariable(std::string_view name) const override;
    void gameCommand(const UserVO& player, std::string_view cmd, const Value& params = {}) override;
    void resignGame(const UserVO& player, std::string_view reason) override;
    Value getBotConfig(std::string_view key) const override;
    void updateBotStats(BotStats stats) override;
    bool playing() const override;
    bool isFirstRun() const override;

private:
    /// The listener hears only what comes during play.
    template <class E, class F>
    void listen(EventDispatcher& source, std::string_view type, F listener);
    void onServerCommand(const ServerEvent& event);
    void finishEnding(bool nextRound);

    std::unique_ptr<GameTable> _table;
    Scope _listeners;
};

} // namespace lunaveil
