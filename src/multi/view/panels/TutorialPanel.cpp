/*
 * Builds one step of a tutorial from its `TutorialVO`. The tutorials model places the step's
 * shapes; the box around the bubbles then guides where the text box and the animation go. Parts
 * are added from the dimming up to the skip button, so later ones lie on top. Whether the model
 * holds play decides both if the dimming takes touches and if a touch may close the step. Closing
 * is a dispatched event, not a call to the panel's own close.
 */
#include "multi/view/panels/TutorialPanel.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/ScreensManager.h"
#include "core/ui/Button.h"
#include "core/utils/ViewUtil.h"
#include "multi/controller/Context.h"
#include "multi/events/TutorialEvent.h"
#include "multi/model/TutorialsModel.h"
#include "multi/view/components/TutorialScreen.h"
#include "platform/controls/SliceImage.h"
#include "platform/display/FrameClip.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Shapes.h"
#include "platform/display/TextField.h"

#include <fmt/format.h>
#include <numbers>

namespace lunaveil {

namespace {

void closeTutorial()
{
    Context::dispatch(TutorialEvent(TutorialEvent::CLOSE_TUTORIAL));
}

Ref<Quad> shapeOf(const TutorialBubble& bubble)
{
    if (bubble.type == TutorialsModel::TUTORIAL_BUBBLE_ELLIPSE)
        return shapes::ellipse(bubble.width, bubble.height);
    if (bubble.type == TutorialsModel::TUTORIAL_BUBBLE_ROUND_RECT) {
        // A radius of 0 counts as not given and takes the default.
        const float radius = bubble.rectRadius != 0 ? bubble.rectRadius : TutorialPanel::DEFAULT_RECT_RADIUS;
        return shapes::roundRect(bubble.width, bubble.height, radius);
    }
    return make<Quad>(bubble.width, bubble.height);
}

// Paints the whole stage with the shade, then cuts each bubble out of it, so the dimming and its
// holes are a single texture.
Ref<Texture> createDim(float alpha, const std::vector<TutorialBubble>& holes)
{
    const Rect stage = AlignUtil::stageRect();
    const auto dim = make<RenderTexture>(stage.width, stage.height);
    const auto shade = make<Quad>(stage.width, stage.height, 0);
    shade->setAlpha(alpha);
    dim->draw(*shade);
    for (const TutorialBubble& bubble : holes) {
        const Ref<Quad> hole = shapeOf(bubble);
        // The pivot in the middle makes the hole turn about its own centre. A bubble of 100 by 40
        // gets the pivot (50, 20), which is then put on the centre of its bounds.
        hole->setPivot(bubble.width / 2, bubble.height / 2);
        hole->setPosition(bubble.bounds().center());
        hole->setRotation(bubble.rotation);
        // Erasing removes the shade by the shape's alpha, so the shape's colour doesn't matter and
        // holes may overlap.
        hole->setBlendMode(BlendMode::erase);
        dim->draw(*hole);
    }
    return dim;
}

Ref<FrameClip> createLoop(std::string_view texturePrefix, float fps)
{
    const auto clip = make<FrameClip>(View::ASSETS_MANAGER->getTextures(texturePrefix), fps);
    clip->play();
    return clip;
}

/// The step's own numbers, with the layout's for those that it leaves at 0.
TutorialBox boxOf(const TutorialVO& step)
{
    TutorialBox box = step.panel ? TutorialsModel::processPanel(step.panel) : TutorialBox{};
    const auto defaults = fromValue<TutorialBox>(LayoutManager::require("TutorialPanel.support"));
    // As 0 means "not given", a step can't ask for a real 0 against the layout. A step that sets
    // only a width of 300 keeps it, and takes x, y and height from the layout.
    for (const auto number : {&TutorialBox::x, &TutorialBox::y, &TutorialBox::width, &TutorialBox::height})
        if (box.*number == 0)
            box.*number = defaults.*number;
    // Offsets may be missing in both places; `addTextBox` then picks its own.
    if (!box.offsets)
        box.offsets = defaults.offsets;
    return box;
}

/// As high as its text needs.
Ref<TextField> createText(const TutorialVO& step, float boxWidth)
{
    const Value entry = LayoutManager::require("TutorialPanel.txtTutorial");
    // With a box of 400, an x of 120 and a right padding of 20, the text gets 260.
    const float width = boxWidth - entry["x"].toFloat() - entry["paddingRight"].toFloat();
    const Ref<TextField> field = ViewUtil::createTextFieldFromStyle(
        LayoutManager::askStyle("TutorialPanel.txtTutorial", Value::object({{"width", width}, {"height", 1}})));
    // The height of 1 above is only a start. Scaling has to be off, or the text could be shrunk to
    // fit it instead of the field growing downwards.
    field->setAutoScale(false);
    field->setAutoSize(AutoSize::vertical);
    field->setText(View::lang(step.text, Value::List(step.textParams.begin(), step.textParams.end())));
    return field;
}

/// `closesAtATouch`: the box shows that a touch closes it.
Ref<View> createTextBox(const TutorialVO& step, const TutorialBox& box, bool closesAtATouch)
{
    const auto panel = make<View>();
    const Ref<NineSliceImage> support = panel->addNineSlice("TutorialPanel.support", "panels/tutorialPanel");
    // The layout's place for the support is dropped, because `addTextBox` positions the box as a
    // whole.
    support->setPosition(0, 0);
    if (!step.icon.empty())
        AlignUtil::fit(LayoutManager::askRectangle("TutorialPanel.character"),
                       panel->addChild(make<Image>(View::texture(step.icon))));

    const Ref<TextField> text = panel->addChild(createText(step, box.width));
    // Leaves the text's top margin below it as well. A text 150 high at a y of 20 needs 190, so a
    // box of 120 grows to 190, while a box of 250 stays. The alignments that follow rely on this
    // final size.
    support->setSize(box.width, std::max(box.height, text->height() + 2 * text->y()));
    AlignUtil::middle(support, text, LayoutManager::ask("TutorialPanel.txtTutorial.offsetY").toFloat());

    if (closesAtATouch)
        AlignUtil::centerBottom(
            support, panel->addChild(createLoop("panels/closeTutorial", TutorialPanel::DEFAULT_CLOSE_ICON_FPS)),
            LayoutManager::askPoint("TutorialPanel.closeTutorial.offset"));
    return panel;
}

} // namespace

bool TutorialPanel::isInBubble(Point point) const
{
    // Without a screen the answer is false. A screen that takes no touches lets every point
    // through; otherwise its bubbles decide.
    return _disablerScreen && (!_disablerScreen->touchable() || _disablerScreen->isInBubble(point));
}

void TutorialPanel::createChildren()
{
    const TutorialVO& step = input<TutorialVO>();
    const TutorialShapes shapes = Context::tutorialsModel().placeShapes(step);
    std::optional<Rect> highlighted;
    if (!shapes.bubbles.empty())
        highlighted = TutorialsModel::getBubblesBoundingBox(shapes.bubbles);

    // A step with neither bubbles nor text, such as a lone animation, gets no screen and so no
    // dimming.
    if (highlighted || !step.text.empty())
        addScreen(step, shapes);
    if (!step.text.empty())
        addTextBox(step, highlighted);
    if (step.animation)
        addAnimation(step.animation, highlighted);
    if (const auto& arrow = shapes.arrow)
        addChild(ViewUtil::showArrow(texture("panels/tutorialArrow"), {arrow->x, arrow->y}, arrow->rotation));
    if (step.skipButton)
        addSkipButton();
    announceContentReady();
}

void TutorialPanel::addScreen(const TutorialVO& step, const TutorialShapes& shapes)
{
    // Where it may not hold the player, it dims nothing and lets every touch through.
    const bool holds = Context::tutorialsModel().holdsPlay();
    // An invisible bubble only takes away the shade; the screen still takes touches if play is
    // held.
    const float alpha =
        step.invisibleBubble || !holds ? 0 : LayoutManager::require("TutorialPanel.overlay.alpha").toFloat();
    _disablerScreen = addChild(make<TutorialScreen>(createDim(alpha, shapes.bubbles)));
    // Touches have their own list of bubbles, so the area that lets them through can differ from
    // the hole that is drawn.
    _disablerScreen->setBubbles(shapes.touchBubbles);
    _disablerScreen->setTouchable(holds);
}

void TutorialPanel::addTextBox(const TutorialVO& step, std::optional<Rect> highlighted)
{
    const TutorialBox box = boxOf(step);
    // Where a touch goes past it, the box closes at the next move instead.
    const bool closesAtATouch =
        step.type == TutorialsModel::SIMPLE_CLICK_TUTORIAL && Context::tutorialsModel().holdsPlay();
    const Ref<View> panel = addChild(createTextBox(step, box, closesAtATouch));
    // Where the box has to lie over a bubble, what is highlighted must still take the touch.
    panel->setTouchable(false);
    // A fixed place needs both coordinates, after the layout's defaults are in: (40, 0) doesn't
    // count as one. Next comes a place around the highlighted box, and last the middle of the
    // stage.
    if (box.x != 0 && box.y != 0)
        panel->setPosition(box.x, box.y);
    else if (highlighted)
        AlignUtil::placeAround(*highlighted, panel, box.offsets.value_or(DEFAULT_PANEL_OFFSETS));
    else
        AlignUtil::centerMiddle(AlignUtil::stageRect(), panel, box.offsets.value_or(Point{}));

    // The press is caught on the whole panel, as the text box itself takes no touches.
    if (closesAtATouch)
        ViewUtil::addTouchAction(this, {.onPress = closeTutorial}, false);
}

void TutorialPanel::addAnimation(const Value& animation, std::optional<Rect> highlighted)
{
    const float fps = animation["fps"] ? animation["fps"].toFloat() : DEFAULT_ANIMATIONS_FPS;
    const Ref<FrameClip> clip = addChild(createLoop(animation["texture"].text(), fps));
    clip->setTouchable(false);
    // Centred before the rotation, so that the clip turns in place. The step gives degrees: 90
    // becomes about 1.57 radians.
    AlignUtil::pivotCenter(clip, false);
    clip->setRotation(animation["rotation"].toFloat() * std::numbers::pi_v<float> / 180);
    // Offsets count from the middle of the highlighted box. With no bubbles they are ignored, and
    // the animation's own point is used.
    if (animation["offsets"] && highlighted)
        AlignUtil::centerMiddle(*highlighted, clip, fromValue<Point>(animation["offsets"]));
    else
        clip->setPosition(fromValue<Point>(animation));
}

void TutorialPanel::addSkipButton()
{
    const Ref<Button> skip =
        addButton("TutorialPanel.skipButton", "panels/skipTutorialButton", lang("button_skipTutorial"), closeTutorial);
    // Each screen keeps a corner of the stage free for it.
    const std::string corner =
        fmt::format("TutorialPanel.skipButton.{}", Context::screensManager().currentScreenName());
    // Corner and offset come from the same entry. A screen's entry without a corner therefore gets
    // the bottom right, not the corner of the general entry.
    const std::string place = LayoutManager::has(corner) ? corner : "TutorialPanel.skipButton";
    const Value alignment = LayoutManager::ask(place + ".corner");
    AlignUtil::align(AlignUtil::stageRect(), skip, alignment ? alignment.text() : AlignUtil::ALIGN_RIGHT_BOTTOM,
                     LayoutManager::askPoint(place + ".buttonOffset"));
}

} // namespace lunaveil
