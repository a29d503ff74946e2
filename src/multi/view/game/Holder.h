#pragma once

#include "core/ui/View.h"
#include "multi/model/vos/PileName.h"
#include "multi/model/vos/Slot.h"

namespace lunaveil {

class Card;
class Quad;

/// One pile of the table: a deck, a main pile or a slot of the board with its obstacle and its key.
/// It turns a touch into a move. Its origin is the middle of its cards.
class Holder : public View {
public:
    static constexpr std::string_view DECK_HOLDER = "deck";
    static constexpr std::string_view MAIN_HOLDER = "main";
    static constexpr std::string_view OPPONENT_MAIN_HOLDER = "opponentMain";
    static constexpr std::string_view OPPONENT_DECK_HOLDER = "opponentDeck";
    static constexpr std::string_view BOARD_HOLDER = "slot";

    static constexpr Obstacle COBWEB = Obstacle::cobweb;
    static constexpr Obstacle FROZEN = Obstacle::frozen;
    static constexpr Obstacle SAND = Obstacle::sand;
    static constexpr Obstacle LOCKED = Obstacle::locked;
    static constexpr Obstacle WAXED = Obstacle::waxed;
    static constexpr ObstacleKey ICEPICK = ObstacleKey::icepick;
    static constexpr ObstacleKey TOOL = ObstacleKey::tool;
    static constexpr ObstacleKey KEY = ObstacleKey::key;
    static constexpr ObstacleKey CANDLE = ObstacleKey::candle;

    static constexpr std::string_view INVALID_ANIMATION = "invalid";
    static constexpr std::string_view BLOCKED_ANIMATION = "blocked";
    static constexpr std::string_view MISSED_ANIMATION = "missed";
    static constexpr std::string_view STREAK_SMALL_ANIMATION = "streakSmall";
    static constexpr std::string_view STREAK_BIG_ANIMATION = "streakBig";
    static constexpr std::string_view STREAK_BREAK_ANIMATION = "streakBreak";

    /// How many cards of a deck are fanned out.
    static inline int VISIBLE_DECK_CARDS = 3;
    static inline int OPPONENT_VISIBLE_DECK_CARDS = 2;

    /// One of the four piles beside the board.
    explicit Holder(std::string_view holder);
    /// A slot, in its place on the board.
    Holder(PileName holder, const Slot& slotData);

    void resetHolder(const CardPile& cards = {});
    void addCard(const Ref<Card>& card, bool skipVisibilityUpdate = false);
    /// Also spends the slot's key and its gold. The pile must hold a card.
    Ref<Card> removeCard();
    void activateCard(bool dependencyFree, bool selectable);
    /// One strike of a key; true when the obstacle is gone.
    bool removeObstacle();
    /// Dropped while the pile itself is moving.
    void showAnimation(std::string_view name);
    /// Puts out a streak that still burns; a break plays on.
    void quenchStreak();
    void clearGAFs();
    void setHinted(bool hinted);

    const std::string& holder() const { return _holder; }
    /// Unknown for the opponent's piles.
    PileName pileName() const { return _pile; }
    bool isBoardHolder() const { return _pile.isSlot(); }
    int slotIndex() const { return isBoardHolder() ? static_cast<int>(_pile.index) : -1; }

    int cardsNo() const { return static_cast<int>(_cards.size()); }
    Ref<Card> lastCard() const { return _cards.empty() ? nullptr : _cards.back(); }
    /// No card when the pile is empty.
    PlayingCard topValue() const;
    CardPile values() const;

    const std::vector<uint32_t>& dependency() const { return _slot.dependency; }
    const std::vector<uint32_t>& allDependencies() const { return _slot.allDependencies; }
    bool dependencyFree() const { return _dependencyFree; }
    bool selectable() const { return _selectable; }
    bool gold() const { return _slot.gold; }
    Obstacle obstacle() const { return _slot.obstacle; }
    /// Under an obstacle that only a key removes.
    bool obstructed() const { return _slot.obstructed(); }
    ObstacleKey key() const { return _slot.key; }

private:
    struct Fan {
        int cards = 0;
        float step = 0;
    };

    template <class T>
    Ref<T> addCardSized(Ref<T> quad);
    void createObstacle();
    void createKey();
    Fan fan() const;
    void updateVisibility();
    void announceDeck() const;
    void fadeDimmer(float alpha);
    void onPress();
    void shake();
    void wobble();
    void pulse();
    void showStreak(std::string_view animation, Point position, bool loop);
    void drop(Ref<Clip>& clip);

    std::string _holder;
    PileName _pile;
    /// Its card and its place are not kept up to date.
    Slot _slot;
    std::vector<Ref<Card>> _cards;
    bool _dependencyFree = false;
    bool _selectable = false;
    int _strikes = 0;
    float _dimming = 0;

    Ref<Image> _dimmer;
    Ref<Clip> _obstacleClip;
    Ref<Clip> _keyClip;
    Ref<Clip> _streakClip;
    Ref<Quad> _hint;
};

} // namespace lunaveil
