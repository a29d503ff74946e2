/*
 * Draws a card as a back and an optional face inside `_content`, with just one of the two visible
 * at a time. `showFace` swaps them at once or by a flip in two halves, whose tweens live in
 * `_flip` so that a new call can stop them. Gold cards also get a glare that schedules its own
 * replays until `removeGlare` ends it.
 */
#include "multi/view/game/Card.h"

#include "core/utils/MathUtil.h"
#include "multi/controller/Context.h"
#include "multi/model/GameModel.h"
#include "multi/view/game/TableKit.h"
#include "platform/clips/Clip.h"
#include "platform/display/Image.h"
#include "platform/tween/Tween.h"

namespace lunaveil {
namespace {

constexpr Seconds HALF_FLIP = 0.1s;
// A quarter turn, at which the card is too thin for the swap of its sides to show.
constexpr float EDGE_ON = tableKit::HALF_TURN / 2;

std::string faceRegion(PlayingCard card)
{
    constexpr std::string_view RANK_LETTERS = "A23456789TJQK";
    // Ranks count from 1 for the ace, so 10 gives T and the seven of hearts gives "card7H". A rank
    // outside 1 to 13 makes `at` throw.
    return card.isJoker() ? "joker" : fmt::format("card{}{}", RANK_LETTERS.at(card.rank - 1), card.suit);
}

Ref<Image> cardSized(std::string_view region)
{
    auto image = make<Image>(tableKit::cardTexture(region));
    image->setNaturalSize({Card::CARD_WIDTH, Card::CARD_HEIGHT});
    return image;
}

std::string saloonBack()
{
    const RoomVO* room = Context::gameModel().roomVO();
    return room ? room->environment : "";
}

} // namespace

Card::Card(PlayingCard value, bool keepFaceDown, bool isGold) : _value(value), _isGold(isGold)
{
    _content = addChild(make<Sprite>());
    _back = _content->addChild(cardSized(isGold ? "cardBackGold" : saloonBack()));
    if (value) {
        createFace();
        showSide(!keepFaceDown);
    }
    if (isGold && (_glare = addChild(tableKit::makeEffect("Glare", "Game"))))
        playGlare();
}

void Card::dispose()
{
    // The flip's callbacks hold a bare `this`, so they must not outlive the card.
    _flip.clear();
    Sprite::dispose();
}

void Card::createFace()
{
    _face = _content->addChild(make<Sprite>());
    _face->addChild(cardSized(faceRegion(_value)));
    if (_isGold) {
        const auto overlay = _face->addChild(make<Image>(tableKit::cardTexture("cardFaceGold")));
        overlay->setPosition(halfSize() - overlay->bounds().center());
    }
}

void Card::showFace(bool faceUp, bool animated)
{
    // A flip that is cut short leaves the content skewed and shifted, so both are put back before
    // anything else.
    _flip.clear();
    _content->setPosition(0, 0);
    _content->setSkewY(0);
    _turning = animated;
    // A flip starts from the opposite side: turning face up shows the back first, while without
    // animation the face shows at once.
    showSide(faceUp != animated);
    if (!animated)
        return;

    tableKit::playSound("cardTurn");
    const float halfWidth = CARD_WIDTH / 2;
    // Two halves of 0.1 s each. The shift by half a width, 43.5, goes along with the skew, which
    // works from the left edge, so that the card seems to turn about its middle. The second half
    // enters with the opposite skew and so carries on in the same direction.
    Tween::to(_flip, _content, HALF_FLIP)
        .skewY(EDGE_ON)
        .position({halfWidth, -halfWidth})
        .ease(ease::cubicIn)
        .then([this, faceUp, halfWidth] {
            showSide(faceUp);
            _content->setSkewY(-EDGE_ON);
            _content->setY(halfWidth);
            Tween::to(_flip, _content, HALF_FLIP).skewY(0).position({0, 0}).ease(ease::cubicOut).then([this] {
                _turning = false;
            });
        });
}

void Card::showSide(bool face)
{
    // A card without a value has no face, and its back stays visible whatever is asked.
    if (!_face)
        return;
    _face->setVisible(face);
    _back->setVisible(!face);
}

void Card::playGlare()
{
    _glare->gotoAndPlay(1);
    // Each showing books the next one, 3 to 8 seconds later.
    _glareReplay = scope().after(Seconds(MathUtil::randomNumber(3, 8)), [this] { playGlare(); });
}

void Card::removeGlare()
{
    // The replay is cancelled before the field is emptied, because `playGlare` uses `_glare`
    // unchecked.
    _glareReplay.cancel();
    removeChild(std::exchange(_glare, nullptr), true);
}

} // namespace lunaveil
