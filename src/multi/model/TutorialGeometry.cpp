/*
 * Turns a tutorial's entries into shapes in stage coordinates and answers whether a touch there
 * may pass. An entry is a list of numbers, a record, or a text key that the layout manager
 * resolves for the current orientation. placeShapes drives the work: it resolves the entries, has
 * offsetBubble move and scale them, and last puts a directed arrow on an edge of the placed
 * bubbles. isLocationPermitted takes the same path, so touches are tested against shapes placed by
 * the same rules.
 */
#include "multi/model/TutorialsModel.h"

#include "core/managers/LayoutManager.h"
#include "core/utils/AlignUtil.h"
#include "multi/controller/Context.h"
#include "platform/display/DisplayObject.h"

#include <numbers>

// The share of TutorialsModel that turns a tutorial's compact entries into shapes on the stage.

namespace lunaveil {

namespace {

/// The record that an entry stands for: the entry itself, or for a layout key the record under it.
Value recordOf(const Value& entry)
{
    if (!entry.isText())
        return entry;
    // The text "deck" becomes "TutorialObjects.deck" in landscape and
    // "TutorialObjects_Portrait.deck" in portrait.
    return LayoutManager::require((Context::isLandscape() ? "TutorialObjects." : "TutorialObjects_Portrait.") +
                                  entry.text());
}

Rect rectOf(const Value& numbers)
{
    return {numbers[0].toFloat(), numbers[1].toFloat(), numbers[2].toFloat(), numbers[3].toFloat()};
}

float orOne(float scale)
{
    // A scale of zero counts as unset, since it would collapse the shapes to nothing.
    return scale != 0 ? scale : 1;
}

/// How far the stage's right and bottom edges lie beyond the design's, for a tutorial that follows them.
Point edgeShift(const TutorialVO& tutorial)
{
    const size_t orientation = Context::isLandscape() ? 0 : 1;
    // Index 0 is landscape and 1 portrait; a list too short for the orientation means no shift.
    if (orientation >= tutorial.stickToOppositeEdge.size() || !tutorial.stickToOppositeEdge[orientation])
        return {};
    const Point design = LayoutManager::getDefaultLayoutSize(Context::isLandscape());
    return {static_cast<float>(AlignUtil::STAGE_WIDTH) - design.x,
            static_cast<float>(AlignUtil::STAGE_HEIGHT) - design.y};
}

} // namespace

void TutorialsModel::registerOrigin(std::string_view name, const Ref<DisplayObject>& origin)
{
    // Held weakly, so an entry here doesn't keep the view alive. A later registration under the
    // same name replaces it.
    _origins[std::string(name)] = origin;
}

TutorialBubble TutorialsModel::processBubble(const Value& entry)
{
    if (!entry.isList())
        return fromValue<TutorialBubble>(recordOf(entry));
    const Rect rect = rectOf(entry);
    return {std::string(TUTORIAL_BUBBLE_ROUND_RECT), rect.x, rect.y, rect.width, rect.height};
}

TutorialArrow TutorialsModel::processArrow(const Value& entry)
{
    if (!entry.isList())
        return fromValue<TutorialArrow>(recordOf(entry));
    return {entry[0].toFloat(), entry[1].toFloat(), entry[2].toFloat()};
}

TutorialBox TutorialsModel::processPanel(const Value& entry)
{
    if (!entry.isList())
        return fromValue<TutorialBox>(recordOf(entry));
    const Rect rect = rectOf(entry);
    return {rect.x, rect.y, rect.width, rect.height};
}

TutorialShapes TutorialsModel::placeShapes(const TutorialVO& tutorial) const
{
    TutorialShapes shapes;
    if (tutorial.arrow)
        shapes.arrow = processArrow(tutorial.arrow);
    if (!tutorial.bubbles.empty()) {
        std::ranges::transform(tutorial.bubbles, std::back_inserter(shapes.bubbles), processBubble);
        if (tutorial.type != SIMPLE_CLICK_TUTORIAL)
            std::ranges::transform(tutorial.touchBubbles, std::back_inserter(shapes.touchBubbles), processBubble);
        offsetBubble(tutorial, shapes);
    }
    // Runs after offsetBubble because the box must be that of the placed bubbles. It replaces the
    // arrow's own point and rotation; an arrow without a direction keeps them.
    if (shapes.arrow && !shapes.arrow->direction.empty())
        shapes.arrow = determineArrowByDirection(*shapes.arrow, getBubblesBoundingBox(shapes.bubbles));
    return shapes;
}

void TutorialsModel::offsetBubble(const TutorialVO& tutorial, TutorialShapes& shapes) const
{
    Point scale{orOne(tutorial.bubblesScale), orOne(tutorial.bubblesScale)};
    Point offset = tutorial.bubblesOffset;
    const auto registered = _origins.find(tutorial.bubbleOrigin);
    // A name that isn't registered, or whose view is gone, leaves just the tutorial's own scale
    // and offset.
    if (const auto origin = registered == _origins.end() ? nullptr : registered->second.lock()) {
        scale = {scale.x * orOne(origin->scaleX()), scale.y * orOne(origin->scaleY())};
        offset = offset + Point{origin->x(), origin->y()};
    }

    const auto place = [&, shift = edgeShift(tutorial)](auto& shape) {
        // The shift is scaled too: with x 100, shift 50, scale 2 and offset 10 the result is 310.
        shape.x = (shape.x + shift.x) * scale.x + offset.x;
        shape.y = (shape.y + shift.y) * scale.y + offset.y;
    };
    for (auto* bubbles : {&shapes.bubbles, &shapes.touchBubbles}) {
        for (TutorialBubble& bubble : *bubbles) {
            place(bubble);
            bubble.width *= scale.x;
            bubble.height *= scale.y;
        }
    }
    if (shapes.arrow)
        place(*shapes.arrow);
}

Rect TutorialsModel::getBubblesBoundingBox(std::span<const TutorialBubble> bubbles)
{
    // Stays unset until a bubble with an area comes, so that an empty start doesn't stretch the
    // box to the zero point.
    std::optional<Rect> box;
    for (const TutorialBubble& bubble : bubbles)
        if (!bubble.bounds().isEmpty())
            box = box ? box->united(bubble.bounds()) : bubble.bounds();
    return box.value_or(Rect());
}

TutorialArrow TutorialsModel::determineArrowByDirection(const TutorialArrow& arrow, const Rect& box)
{
    constexpr float HALF_TURN = std::numbers::pi_v<float>;
    const auto at = [&](float x, float y, float rotation) {
        const Point offsets = arrow.offsets.value_or(Point());
        return TutorialArrow{x + offsets.x, y + offsets.y, rotation, arrow.direction, arrow.offsets};
    };

    if (arrow.direction == "left")
        return at(box.x, box.center().y, -HALF_TURN / 2);
    if (arrow.direction == "right")
        return at(box.right(), box.center().y, HALF_TURN / 2);
    if (arrow.direction == "down" || arrow.direction == "bottom")
        return at(box.center().x, box.bottom(), HALF_TURN);
    // Any other direction, such as "up", takes the top edge without rotation.
    return at(box.center().x, box.y, 0);
}

bool TutorialsModel::isLocationPermitted(float x, float y) const
{
    if (!isTutorialDisplayed() || !holdsPlay())
        return true;
    const TutorialVO* tutorial = getTutorial(_current.id);
    // The shapes are placed anew on each call, so an origin that has moved is followed. With no
    // touch bubbles nothing passes.
    return tutorial && std::ranges::any_of(placeShapes(*tutorial).touchBubbles, [&](const TutorialBubble& bubble) {
               return bubble.contains({x, y});
           });
}

} // namespace lunaveil
