#pragma once

#include "multi/view/game/OpponentCardFlight.h"
#include "multi/view/game/TableDebug.h"
#include "multi/view/game/TableDone.h"
#include "multi/view/game/TableEnding.h"
#include "multi/view/game/TableHelpers.h"
#include "multi/view/game/TableMoves.h"

namespace lunaveil {

class Board;
class BonusBar;
class Game;
class GamePlayerBox;
class Image;
class StreakBar;
struct PlayerTally;

/// What the table shows of one player. All null for the opponent of a bonus game.
struct TableSide {
    /// All but the box.
    std::vector<Ref<DisplayObject>> pieces() const;
    void showCounts(const PlayerTally& tally) const;

    Ref<GamePlayerBox> box;
    Ref<Holder> mainHolder;
    Ref<Holder> deckHolder;
    Ref<Card> jokerHolder;
    Ref<Image> cardsLeft;
    Ref<TextField> txtDeckCounter;
    Ref<StreakBar> streakBar;
};

/// The table of one game: its pieces, which are children of the match view, and those who work them.
/// Their timers and tweens go on the view's scope, which is cleared when the table goes.
struct GameTable {
    explicit GameTable(Game& view) : view(view) {}

    void build();
    /// Shows the host's latest tallies.
    void synchronise();
    /// The game is on, no card of the player's flies, and the player has neither declared done nor handed over to
    /// the debug assistant.
    bool isPlayersTurn() const;
    /// Beyond that no answer is awaited, as helpers and done require.
    bool acceptsActions() const;
    /// With the deck gone, the buttons for extra cards and done take its place.
    void showDeck(bool shown) const;

    Game& view;

    Ref<Board> board;
    Ref<Image> gameTopBar;
    Ref<Image> vsSign;
    Ref<BonusBar> bonusBar;
    TableSide mine;
    TableSide opponent;
    Ref<Button> undoButton;
    Ref<Button> extraCardsButton;
    Ref<Button> doneButton;
    Ref<Image> undoCostIcon;
    Ref<Image> jokerCostIcon;

    bool isMoving = false;
    bool isPendingResponse = false;

    TableMoves moves{*this};
    TableHelpers helpers{*this};
    TableDone done{*this};
    TableEnding ending{*this};
    OpponentCardFlight opponentCard{*this};
    TableDebug debug{*this};

private:
    void buildMyPiles();
    void buildControls();
    void buildOpponentSide();
    Ref<GamePlayerBox> addPlayerBox(int seat, std::string_view key);
    Ref<Holder> addPile(std::string_view name, std::string_view key, const CardPile& cards);
    Ref<Card> addJoker(std::string_view key);
    Ref<Image> addCostIcon(std::string_view key, std::string_view helper);
    void showStreak(int streak);
};

} // namespace lunaveil
