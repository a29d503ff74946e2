#pragma once

#include "multi/model/vos/PlayingCard.h"
#include "platform/display/Sprite.h"

namespace lunaveil {

class Clip;
class Image;

/// One playing card, showing its back or its face. Its origin is its top left corner.
class Card : public Sprite {
public:
    static inline float CARD_WIDTH = 87;
    static inline float CARD_HEIGHT = 129;

    static constexpr char HEARTS = 'H';
    static constexpr char DIAMONDS = 'D';
    static constexpr char CLUBS = 'C';
    static constexpr char SPADES = 'S';
    static constexpr PlayingCard JOKER = PlayingCard::joker();

    /// From a card's origin to its middle.
    static Point halfSize() { return {CARD_WIDTH / 2, CARD_HEIGHT / 2}; }

    /// Without a `value` it has only a back.
    explicit Card(PlayingCard value = {}, bool keepFaceDown = false, bool isGold = false);
    void dispose() override;

    void showFace(bool faceUp = true, bool animated = false);
    void removeGlare();
    /// Makes the card's position that of its middle.
    void centerPivot() { setPivot(CARD_WIDTH / 2, CARD_HEIGHT / 2); }

    PlayingCard value() const { return _value; }
    int rank() const { return _value.rank; }
    char suit() const { return _value.isJoker() ? '\0' : _value.suit; }
    std::string cardStr() const { return _value.text(); }
    bool isGold() const { return _isGold; }
    bool faceUp() const { return _face && _face->visible(); }
    bool isTurning() const { return _turning; }

    /// Whatever the owner wants to tag the card with.
    const Value& data() const { return _data; }
    void setData(Value data) { _data = std::move(data); }

private:
    void createFace();
    void showSide(bool face);
    void playGlare();

    PlayingCard _value;
    bool _isGold;
    bool _turning = false;
    Value _data;
    Ref<Sprite> _content;
    Ref<Image> _back;
    Ref<Sprite> _face;
    Ref<Clip> _glare;
    Handle _glareReplay;
    Scope _flip;
};

} // namespace lunaveil
