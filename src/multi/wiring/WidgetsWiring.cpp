/*
 * Fills the static defaults from which the framework draws its tool tips and generic alerts, with
 * styles, grids, textures and wording looked up by key. The two loaders do not depend on each
 * other.
 */
#include "core/managers/LayoutManager.h"
#include "core/managers/PopUpManager.h"
#include "core/ui/ToolTip.h"
#include "multi/wiring/Wiring.h"

namespace lunaveil {

void WidgetsWiring::loadToolTipLook()
{
    ToolTip::DEFAULT_STYLE = LayoutManager::askStyle("ToolTip.txtTip");
    ToolTip::DEFAULT_SCALE9_TEXTURE = {View::texture("toolTip"), LayoutManager::askRectangle("ToolTip.support.grid")};
}

void WidgetsWiring::loadGenericAlertLook()
{
    // The whole description is replaced at once, so a field left out of this list gets its default
    // and does not keep an earlier value. Designated initializers must also stay in the order in
    // which the struct declares its fields.
    PopUpManager::GENERIC_ALERT = {
        .supportTexture = View::texture("panels/alertBack"),
        .supportGrid = LayoutManager::askRectangle("GenericAlert.support.grid"),
        .supportLayout = "GenericAlert.support",
        .titleStyle = LayoutManager::askStyle("GenericAlert.titleStyle"),
        .messageStyle = LayoutManager::askStyle("GenericAlert.messageStyle"),
        .buttonTexture = View::texture("panels/okButton"),
        .buttonLabelStyle = LayoutManager::askStyle("GenericAlert.genericButton.label"),
        .okButton = View::lang("button_ok"),
        .cancelButton = View::lang("button_cancel"),
        .yesButton = View::lang("button_yes"),
        .noButton = View::lang("button_no"),
        .buttonsGap = LayoutManager::require("GenericAlert.buttonsGap").toInt(),
        .buttonsOffset = LayoutManager::askPoint("GenericAlert.buttonsOffset"),
    };
}

} // namespace lunaveil
