/*
 * Offers the extra time helper for a limited time and turns the player's answer into a purchase or
 * a resignation. The close button and the timeout both lead to decline, the buy button to onBuy.
 * Both ask gameGoesOn first, since the game may end while the offer stands.
 */
#include "multi/view/panels/BuyExtraTimePanel.h"

#include "core/ui/Button.h"
#include "multi/controller/Context.h"
#include "multi/events/ServerEvent.h"
#include "multi/model/GameModel.h"
#include "multi/model/HelpersModel.h"
#include "platform/controls/SliceImage.h"
#include "platform/display/Image.h"

namespace lunaveil {
namespace {

constexpr Seconds AUTO_DECLINE = 15s;

/// Asks the host, which knows of an end a moment before the model does.
bool gameGoesOn()
{
    const GameModel& model = Context::gameModel();
    return model.playing() && model.getRoomVariable("status").text() == GameModel::STATUS_PLAYING;
}

} // namespace

void BuyExtraTimePanel::createChildren()
{
    createCommonChildren("BuyExtraTimePanel", lang("panel_buyExtraTime_title"),
                         {.decorations = {"challengeFriendDecoration"}}, [this] { decline(); });
    addText("BuyExtraTimePanel.txtMessage", lang("panel_buyExtraTime_message"));
    const auto holder = addNineSlice("BuyExtraTimePanel.holder", "panels/giftsHolder");
    // Without this helper the panel still opens, but with an empty holder and no buy button.
    if (const HelperVO* extraTime = Context::helpersModel().getHelper(HelpersModel::EXTRA_TIME)) {
        addContents(*extraTime, *holder);
        addBuyButton(*extraTime);
    }
    // The handle is kept so that onBuy and close can stop the timer; otherwise a late decline
    // could resign a game that the player has just paid to prolong.
    _autoCloseTimeout = after(AUTO_DECLINE, [this] { decline(); });
    Context::dispatcher().on(scope(), ServerEvent::END_TOURNEY_GAME, closer());
    announceContentReady();
}

void BuyExtraTimePanel::addContents(const HelperVO& extraTime, const DisplayObject& holder)
{
    const auto contents = addChild(make<View>());
    contents->addImage("BuyExtraTimePanel.timeIcon", "panels/timeIcon");
    contents->addText("BuyExtraTimePanel.txtTime", lang("panel_buyExtraTime_time", extraTime.params["time"].toInt()));
    // The joker and the cards are optional parts of the offer, each bringing its own plus sign.
    if (extraTime.params["joker"]) {
        contents->addImage("BuyExtraTimePanel.plusSign1", "panels/plus");
        contents->addImage("BuyExtraTimePanel.jokerHead", "panels/jokerHead");
        contents->addText("BuyExtraTimePanel.txtJoker", lang("panel_buyExtraTime_joker"));
    }
    if (extraTime.params["cards"]) {
        const int cards = Context::helpersModel().getCards(HelpersModel::EXTRA_CARDS);
        contents->addImage("BuyExtraTimePanel.plusSign2", "panels/plus");
        contents->addImage("BuyExtraTimePanel.extraCards", "panels/extraCards");
        contents->addText("BuyExtraTimePanel.txtCards", lang("panel_buyExtraTime_cards", cards));
    }
    // Centring comes last, as the extent of the contents depends on which parts were added.
    AlignUtil::center(holder.bounds(), contents);
}

void BuyExtraTimePanel::addBuyButton(const HelperVO& extraTime)
{
    _buyTimeButton = addButton("BuyExtraTimePanel.buyTimeButton", "panels/buyTimeButton", lang("button_buyTime"),
                               [this] { onBuy(); });
    const auto price = addOverlay(*_buyTimeButton);
    if (extraTime.currency == "cash")
        price->addImage("BuyExtraTimePanel.cashSymbol", "bars/cash");
    else
        price->addImage("BuyExtraTimePanel.coinSymbol", "bars/coin");
    price->addText("BuyExtraTimePanel.txtCost", std::to_string(extraTime.cost));
}

void BuyExtraTimePanel::onBuy()
{
    // The countdown is not started again if the purchase fails, so the panel then stays until the
    // player acts or the game ends.
    _autoCloseTimeout.cancel();
    // Disabled at once, so that a second press cannot buy twice; a refused purchase enables it
    // again after half a second.
    _buyTimeButton->setIsEnabled(false);
    // The helper is used only while the game goes on. If the game is over, the panel closes and
    // nothing is bought.
    if (!gameGoesOn() || Context::helpersModel().useHelper(HelpersModel::EXTRA_TIME))
        close();
    else
        after(500ms, [this] { _buyTimeButton->setIsEnabled(true); });
}

void BuyExtraTimePanel::decline()
{
    close();
    if (gameGoesOn())
        Context::gameModel().resignGame("noCards");
}

void BuyExtraTimePanel::close(Callback onClose)
{
    _autoCloseTimeout.cancel();
    Panel::close(std::move(onClose));
}

} // namespace lunaveil
