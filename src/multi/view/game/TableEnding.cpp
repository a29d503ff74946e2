/*
 * Plays the closing animations once a game has ended and works out how long they take. play()
 * stops what still runs on the table and picks a sequence by ending type and outcome. The steps
 * are timed from one common start with delays and view.after(), so nothing waits for another step
 * to finish. Each sequence ends in showFairy(), whose returned time is passed up to the caller, so
 * changing a delay means checking the start times handed to showFairy() too.
 */
#include "multi/view/game/TableEnding.h"

#include "core/events/ScreenEvent.h"
#include "core/ui/Button.h"
#include "core/utils/MathUtil.h"
#include "core/utils/ViewUtil.h"
#include "multi/controller/Context.h"
#include "multi/controller/server/GameServer.h"
#include "multi/view/components/GamePlayerBox.h"
#include "multi/view/game/Board.h"
#include "multi/view/game/Card.h"
#include "multi/view/game/Game.h"
#include "multi/view/game/GameTable.h"
#include "multi/view/game/TableKit.h"
#include "platform/clips/Clip.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenTimeline.h"

namespace lunaveil {
namespace {

constexpr Seconds FAIRY_LENGTH = 2.3s;
constexpr Seconds GREYING = 1.3s;
constexpr Seconds THROW_INTERVAL = 0.2s;
constexpr float DIM = 0.6f;

} // namespace

// Returns 0s when there is nothing to show: for the player who resigned, and for an ending type
// that no branch names.
Seconds TableEnding::play(std::string_view endingType, bool won)
{
    _table.helpers.hideToolTip();
    _table.done.stopCountdown();
    _table.debug.stopAssistant();

    if (endingType == GameServer::RESIGNED_ENDING)
        return won && _table.opponent.box ? showOpponentLeaving() : 0s;
    if (endingType == GameServer::RESIGNED_NO_CARDS_ENDING) {
        // The banner needs 1.75s, so the winner's fairy waits 2s and the whole takes 4.3s; the
        // loser sees the fairy at once, 2.3s in all.
        if (won)
            showOpponentResigned();
        return showFairy(won ? 2s : 0s, won);
    }
    // showOpponentCleared() uses the opponent's box without checking it, so a loser without such a
    // box gets just the fairy.
    if (endingType == GameServer::CLEARED_BOARD_ENDING || endingType == GameServer::GOLD_COLLECTED_ENDING)
        return won ? showTableCleared() : _table.opponent.box ? showOpponentCleared() : showFairy(0s, false);
    return endingType == GameServer::DONE_TIMEOUT_ENDING ? showFairy(0s, won) : 0s;
}

// The box shrinks, then flies up from 0.9s to 1.5s, when the banner appears. The banner is gone at
// 3.25s and the fairy follows at 3.5s, which gives 5.8s in all. The fairy adds no dim of its own,
// because the banner's dim still lies over the table.
Seconds TableEnding::showOpponentLeaving()
{
    Game& view = _table.view;
    view.tween(_table.opponent.box, 1s).scale(0.8f);
    view.tween(_table.opponent.box, 0.6s).yBy(-200).ease(ease::backInBy(1.8)).delay(0.9s);
    view.after(1.5s, [this] { showOpponentResigned(); });
    return showFairy(3.5s, true, false);
}

void TableEnding::showOpponentResigned()
{
    Game& view = _table.view;
    addDim(DIM);
    const auto banner = view.addText("GameScreen.txtOpponentResign", View::lang("opponent_resigned"));
    banner->setPivot(banner->width() / 2, 0);
    // The target is given in screen coordinates, so the view's position is taken off. With the
    // pivot at half the width, the text stays centred while it grows.
    banner->setPosition(Point{AlignUtil::screenCenter().x, -10} - view.position());
    banner->setScale(0.05f);
    banner->setFilters({make<BevelFilter>(Bevel{.highlightColor = 0xFFFF00, .shadowColor = 0xFF9900}),
                        make<DropShadowFilter>(DropShadow{.distance = 3, .color = 0x773610, .blur = 0}),
                        make<GlowFilter>(Glow{.color = 0xFFFFCC, .blur = 10})});

    TweenTimeline steps(view.scope());
    steps.to(banner, 0.3s).scale(1.22f).y(270);
    steps.to(banner, 0.15s).scale(1);
    steps.to(banner, 0.3s).alpha(0).y(170).delay(1s);
}

Seconds TableEnding::showTableCleared()
{
    // Cards still in flight must be on the deck first, or destroyDeckCardsLeft() would not count
    // them.
    _table.helpers.hurryExtraCards();
    return showFairy(destroyDeckCardsLeft(_table.board->destroyRemainingCards()), true);
}

// The count is read once, before the first throw, and each timer then lifts one card. With 5 cards
// and a start of 1s the throws come at 1.0s to 1.8s and the answer is 2s; the last card is then
// still in its 0.5s flight.
Seconds TableEnding::destroyDeckCardsLeft(Seconds start)
{
    const int cards = _table.mine.deckHolder->cardsNo();
    for (int i = 0; i < cards; ++i)
        _table.view.after(start + THROW_INTERVAL * i, [this] { throwDeckCard(); });
    return start + THROW_INTERVAL * cards;
}

void TableEnding::throwDeckCard()
{
    Holder& deck = *_table.mine.deckHolder;
    const Ref<Card> card = _table.moves.liftCard(deck);
    card->showFace(true, true);
    // The random x keeps 100 from both stage edges; taking off the view's x turns it into a place
    // within the view.
    const auto x = static_cast<float>(MathUtil::randomInt(100, AlignUtil::STAGE_WIDTH - 100));
    const auto y = static_cast<float>(MathUtil::randomInt(200, 400));
    _table.view.tween(card, 0.5s).position({x - _table.view.x(), y}).ease(ease::cubicOut).then([this, card] {
        _table.board->dissolve(card);
    });
    _table.mine.txtDeckCounter->setText(std::to_string(deck.cardsNo()));
    tableKit::playSound("deckCardDispose");
}

// The player's side turns grey at once, the board drops at 1.5s, the top row leaves at 2s, and the
// boxes are compared until they fall at 5s.
Seconds TableEnding::showOpponentCleared()
{
    Game& view = _table.view;
    greyOutMySide();
    view.after(1.5s, [this] { _table.board->dropCards(0.8s); });

    std::vector<Ref<DisplayObject>> topRow = _table.opponent.pieces();
    topRow.push_back(_table.gameTopBar);
    for (const Ref<DisplayObject>& piece : topRow)
        view.tween(piece, 1s).y(-200).delay(2s);

    // The dim has to be added before presentScores(), which adds the boxes to the view after it
    // and so puts them on top.
    view.tweenFrom(addDim(0.4f), 0.4s).alpha(0).delay(1.8s);
    presentScores();
    return showFairy(5.5s, false);
}

void TableEnding::greyOutMySide()
{
    const TableSide& mine = _table.mine;
    _table.board->grayOutCards(GREYING);
    mine.mainHolder->clearGAFs();
    for (const ObjectArg piece :
         std::initializer_list<ObjectArg>{_table.undoButton, mine.deckHolder, mine.mainHolder, mine.jokerHolder,
                                          mine.cardsLeft, mine.txtDeckCounter, mine.box})
        ViewUtil::greyOut(piece, GREYING);
}

/// Brings both boxes to the middle, ticks the opponent's, and lets all fall.
void TableEnding::presentScores()
{
    Game& view = _table.view;
    const auto fallAfter = [&view](ObjectArg piece, Seconds wait) {
        view.tween(piece, 1s).y(1000).ease(ease::backIn).delay(wait);
    };
    const GamePlayerBox& myBox = *_table.mine.box;
    // All three pieces move by the same offset and so keep their places relative to each other.
    // With the screen's centre at 400 and a box 100 high at y 40, the offset is 300.
    const float offset = std::trunc(AlignUtil::screenCenter().y - myBox.height() / 2 - myBox.y() - 10);
    for (const auto& piece : std::vector<Ref<DisplayObject>>{_table.mine.box, _table.opponent.box, _table.vsSign}) {
        view.tween(view.addChild(piece), 1s).yBy(offset).ease(ease::backOut).delay(2s);
        fallAfter(piece, 5s);
    }

    // The boxes arrive at 3s, so only then is the opponent's position right for placing the mark.
    // The mark waits 2s more and falls together with the boxes at 5s.
    Tween::delayedCall(view.scope(), 3s, [&view, fallAfter, box = _table.opponent.box] {
        const auto mark = view.addChild(make<Image>(View::texture("panels/wonMark")));
        AlignUtil::pivotCenter(mark);
        mark->setPosition(box->position() + Point{75, box->height() / 2 + 10});
        view.tweenFrom(mark, 1s).scale(2).ease(ease::backOut);
        fallAfter(mark, 2s);
    });
}

// The time returned is the start plus 2.3s, whether or not the clip exists. A start of zero shows
// the fairy within this call, not through a timer.
Seconds TableEnding::showFairy(Seconds start, bool won, bool dimmed)
{
    const auto show = [this, won, dimmed] {
        if (dimmed)
            addDim(DIM);
        if (const auto clip = tableKit::makeEffect(won ? "WinnerEnding" : "LoserEnding", "Misc"))
            ViewUtil::playAndDispose(_table.view.addChild(clip));
        tableKit::playSound(won ? "levelSuccess" : "levelFail");
    };
    if (start > 0s)
        _table.view.after(start, show);
    else
        show();
    return start + FAIRY_LENGTH;
}

Ref<Quad> TableEnding::addDim(float alpha)
{
    const auto dim = _table.view.addChild(make<Quad>(0, 0, 0x000000));
    // The quad is made without a size, and this gives it one, now and after each resize. The shift
    // by the negative table offset moves it from the table's corner to the stage's: an offset of
    // (100, 50) puts it at (-100, -50). The listener holds a plain pointer and is registered under
    // the quad's own scope.
    const auto coverStage = [quad = dim.get()] {
        quad->setNaturalSize(AlignUtil::stageRect().size());
        quad->setPosition(tableKit::tableOffset() * -1);
    };
    coverStage();
    Context::dispatcher().on(dim->scope(), ScreenEvent::RESIZE, coverStage);
    dim->setAlpha(alpha);
    return dim;
}

} // namespace lunaveil
