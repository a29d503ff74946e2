/*
 * Builds the gift alert from a frame, three images and a button that closes it, with the number of
 * coins passed into the body text as its argument.
 */
#include "multi/view/alerts/AwardCoinAlert.h"

namespace lunaveil {

void AwardCoinAlert::createChildren()
{
    createFrame("AwardCoinAlert", lang("alert_awardCoin_title"), lang("alert_awardCoin_body", input<int32_t>()));
    addImage("AwardCoinAlert.puff1", "panels/passedFriendPuff1");
    addImage("AwardCoinAlert.puff2", "panels/passedFriendPuff2");
    addImage("AwardCoinAlert.coin", "bars/coin");
    addButton("AwardCoinAlert.okButton", "panels/okButton", lang("button_ok"), closer());
    Alert::createChildren();
}

} // namespace lunaveil
