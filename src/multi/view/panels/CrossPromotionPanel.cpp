/*
 * Shows the games of one promotion slot in a single image that the cross promotion model fills.
 * The panel keeps just the slot's name and that image. The arrows pass both to the model with a
 * direction, and onPlay passes the slot alone, so it is the model that knows which game is
 * current.
 */
#include "multi/view/panels/CrossPromotionPanel.h"

#include "core/managers/LayoutManager.h"
#include "core/ui/Button.h"
#include "core/utils/ViewUtil.h"
#include "multi/controller/Context.h"
#include "multi/events/PanelInputs.h"
#include "multi/model/CrossPromotionModel.h"
#include "platform/controls/SliceImage.h"
#include "platform/display/Image.h"

namespace lunaveil {

namespace {

// Holds the keys of the texts, to be translated later.
struct SlotTexts {
    std::string_view title;
    std::string_view subtitle;
};

SlotTexts textsOf(std::string_view slot)
{
    if (slot == CrossPromotionModel::MODES_LOCKED_SLOT)
        return {"panel_crosspromo_modesLocked_title", "panel_crosspromo_modesLocked_subtitle"};
    if (slot == CrossPromotionModel::MORE_GAMES_SLOT)
        return {"panel_crosspromo_moreGames_title", "panel_crosspromo_moreGames_subtitle"};
    // Any slot but the two above gets the in-game texts, so a title is always found.
    return {"panel_crosspromo_inGame_title", "panel_crosspromo_inGame_subtitle"};
}

} // namespace

void CrossPromotionPanel::createChildren()
{
    CrossPromotionModel& promotion = Context::crossPromotionModel();
    _slot = input<CrossPromotionPanelInput>().slot;
    const SlotTexts texts = textsOf(_slot);
    const Rect area = LayoutManager::askRectangle("CrossPromotionPanel.picture");

    createCommonChildren("CrossPromotionPanel", lang(texts.title), {.decorations = {"crossPromoDecoration"}});
    addText("CrossPromotionPanel.txtSubtitle", lang(texts.subtitle));
    // A plain texture of the layout's size gives the picture its extent before a game is loaded
    // into it.
    _picture = add("CrossPromotionPanel.picture", make<Image>(Texture::fromColor(area.width, area.height, 0)));
    // The frame is added after the picture and lies over it, so the touch action belongs on the
    // frame.
    ViewUtil::addTouchAction(addNineSlice("CrossPromotionPanel.pictureFrame", "panels/pictureFrame"),
                             {.onPress = [this] { onPlay(); }});
    if (ENABLE_PLAY_BUTTON)
        addButton("CrossPromotionPanel.playButton", "panels/okButton", lang("button_play"), [this] { onPlay(); });
    // Without arrows the panel stays on the game that getPromoGame puts up.
    if (promotion.hasPromoGames(_slot, true)) {
        addArrow("CrossPromotionPanel.leftArrow", -1);
        addArrow("CrossPromotionPanel.rightArrow", 1);
    }
    promotion.getPromoGame(_slot, _picture);
    announceContentReady();
}

void CrossPromotionPanel::addArrow(std::string_view key, int direction)
{
    const Ref<Button> arrow = addButton(key, "lobbyArrow", [this, direction] {
        Context::crossPromotionModel().getNextGame(_slot, _picture, direction);
    });
    // One texture serves both arrows: with -1 it is mirrored, with 1 it stays as it is.
    if (direction < 0)
        AlignUtil::flip(arrow, AlignUtil::FLIP_HORIZONTAL);
}

void CrossPromotionPanel::onPlay()
{
    Context::crossPromotionModel().gotoPromoGame(_slot);
    close();
}

} // namespace lunaveil
