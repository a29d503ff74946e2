/*
 * Describes one helper at a time in a bubble by its control. Each update writes the texts, then
 * the price row, then places the bubble by the size of its support picture. The texts are chosen
 * by name, while the price comes from the helper's record, which may be null.
 */
#include "multi/view/components/HelperToolTip.h"

#include "core/managers/LayoutManager.h"
#include "core/utils/AlignUtil.h"
#include "multi/controller/Context.h"
#include "multi/model/GameModel.h"
#include "multi/model/HelpersModel.h"
#include "multi/view/game/TableKit.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

namespace lunaveil {
namespace {

/// What the body gains when no price shows.
constexpr float PRICE_ROW_HEIGHT = 20;

} // namespace

HelperToolTip::HelperToolTip()
{
    setTouchable(false);
    _support = addImage("HelperToolTip.support", "helperToolTip");
    _txtTitle = addText("HelperToolTip.txtTitle");
    _txtBody = addText("HelperToolTip.txtBody");
    _txtAmount = addText("HelperToolTip.txtAmount");
}

void HelperToolTip::update(std::string_view helper, Point pos)
{
    showTexts(helper);
    showPrice(Context::helpersModel().getHelper(helper));

    const float distance = LayoutManager::require("HelperToolTip.distance").toFloat();
    const Point tableOrigin = tableKit::tableOffset();
    // Centres the support on pos and puts its bottom edge at pos.y plus distance: a height of 120
    // and a distance of -10 place the top 130 above pos and the bottom 10 above it.
    setPosition(tableOrigin + pos + Point{-_support->width() / 2, distance - _support->height()});
    const float margin = LayoutManager::require("HelperToolTip.margin").toFloat();
    // The check needs the place on the screen, so the table's offset is added before it and taken
    // off again after it.
    AlignUtil::keepOnScreen(this, {margin, margin});
    setPosition(position() - tableOrigin);
}

void HelperToolTip::showTexts(std::string_view helper)
{
    const auto show = [this](std::string_view title, std::string_view body) {
        _txtTitle->setText(lang(title));
        _txtBody->setText(body);
    };
    if (helper == HelpersModel::EXTRA_CARDS || helper == HelpersModel::EXTRA_CARDS_2) {
        show("helper_extraCards", lang("helper_extraCards_descr", Context::helpersModel().getCards(helper)));
    } else if (helper == HelpersModel::EXTRA_JOKER) {
        show("helper_joker", lang("helper_joker_descr"));
    } else if (helper == HelpersModel::UNDO) {
        show("helper_undo", lang("helper_undo_descr"));
    } else {
        const RoomVO* room = Context::gameModel().roomVO();
        // Without a room the ordinary description is used.
        const bool isBonus = room && room->isBonus();
        show("helper_done",
             lang(isBonus ? "helper_done_descr_bonus" : "helper_done_descr", tableKit::gameConfig().DONE_TIME));
    }
}

void HelperToolTip::showPrice(const HelperVO* helper)
{
    // A price needs an amount used up and a cost: amount 0 with cost 50 shows 50, while amount 2
    // shows nothing.
    const bool priced = helper && helper->amount <= 0 && helper->cost != 0;
    // Taken from the layout rather than from the field, so the extra height does not add up from
    // one update to the next.
    const float bodyHeight = LayoutManager::require("HelperToolTip.txtBody.height").toFloat();
    _txtBody->setHeight(priced ? bodyHeight : bodyHeight + PRICE_ROW_HEIGHT);
    _txtAmount->setText(priced ? std::to_string(helper->cost) : "");

    // The exchange leaves _icon null, which is how it stays when no price follows.
    removeChild(std::exchange(_icon, nullptr), true);
    if (priced && helper->currency == "cash")
        _icon = addImage("HelperToolTip.cashIcon", "bars/cash");
    else if (priced)
        _icon = addImage("HelperToolTip.coinIcon", "bars/coin");
}

} // namespace lunaveil
