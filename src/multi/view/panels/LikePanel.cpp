/*
 * Builds a fixed panel of picture, text and an OK button that does nothing but close it.
 */
#include "multi/view/panels/LikePanel.h"

namespace lunaveil {

void LikePanel::createChildren()
{
    createCommonChildren("LikePanel", lang("panel_like_title"));
    addImage("LikePanel.picture", "panels/likePicture");
    addText("LikePanel.txtBody", lang("panel_like_body"));
    addButton("LikePanel.okButton", "panels/okButton", lang("button_ok"), closer());
    announceContentReady();
}

} // namespace lunaveil
