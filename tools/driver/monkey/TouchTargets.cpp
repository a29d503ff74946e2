/*
 * Gathers, on construction, named points that a touch would reach, by walking the display tree and
 * adding the places of the current tutorial step. The draws then choose from that list, either
 * evenly or weighted by appeal. The list is a snapshot, so a new one has to be built once the
 * stage has changed.
 */
#include "driver/monkey/TouchTargets.h"

#include "multi/controller/Context.h"
#include "multi/model/TutorialsModel.h"

#include <numeric>

namespace lunaveil {
namespace {

/// By a part of the name; the first that fits counts, and all else has 1.
constexpr std::pair<std::string_view, double> APPEAL[]{
    {"SettingsPanel.exitButton", 0.05},
    {"StartPanel.closeButton", 0.02},
    {"StartScreen.facebookButton", 0.1},
    {"RoomSelector.closeButton", 1},
    {"RoomSelector.", 4},
    {"Disabled", 0.2},
    {"Settings", 0.3},
    {"ChatBar.", 0.1},
    {"FriendsBar", 0.1},
    {"LobbyScreen.", 0.2},
    {"okButton", 5},
    {"closeButton", 2},
    {"returnButton", 3},
    {"TypePanel.", 5},
};

// The order of the table matters: "RoomSelector.closeButton" gets 1 because its row stands before
// the broader "RoomSelector.", which would give it 4.
double appealOf(const TouchTargets::Target& target)
{
    for (const auto& [part, appeal] : APPEAL) {
        if (target.name.find(part) != std::string::npos)
            return appeal;
    }
    return 1;
}

// Climbs to the nearest ancestor with a name, and falls back on the object's own class.
std::string nameOf(const DisplayObject& object)
{
    for (const DisplayObject* each = &object; each; each = each->parent()) {
        if (!each->name().empty())
            return each->name();
    }
    return object.className();
}

} // namespace

std::string TouchTargets::nameAt(Stage& stage, Point point)
{
    const DisplayObject* hit = stage.hitTest(point);
    return hit ? nameOf(*hit) : "nothing";
}

TouchTargets::TouchTargets(Stage& stage) : _stage(stage)
{
    collect(stage, {});
    if (Context::hasInstance())
        collectTutorial();
}

void TouchTargets::collect(DisplayObject& object, const Matrix& toStage)
{
    if (object.useHandCursor()) {
        // Clipping to the stage first keeps the point on the visible part of an object that sticks
        // out. The hit test then drops the object if something else covers that point; a hit on
        // one of its descendants counts as its own.
        const Point point = object.boundsUnder(toStage).intersection(Rect::of(_stage.stageSize())).center();
        if (const DisplayObject* hit = _stage.hitTest(point); hit && hit->isWithin(object))
            _targets.push_back({nameOf(object), point});
    }
    if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) {
        for (const Ref<DisplayObject>& child : sprite->children()) {
            // A hidden or untouchable child takes its whole subtree out of the search.
            if (child->hasVisibleArea() && child->touchable())
                collect(*child, toStage * child->transform());
        }
    }
}

void TouchTargets::collectTutorial()
{
    const TutorialsModel& tutorials = Context::tutorialsModel();
    const TutorialVO* step = tutorials.getTutorial(tutorials.currentTutorialId());
    if (!step)
        return;
    const auto places = tutorials.placeShapes(*step).touchBubbles;
    for (const TutorialBubble& place : places)
        _targets.push_back({step->id, place.bounds().center()});
    // A step without places still yields one target, close to the stage's origin.
    if (places.empty())
        _targets.push_back({step->id, {4, 4}});
}

std::optional<TouchTargets::Target> TouchTargets::anyOne(Chance& chance) const
{
    return _targets.empty() ? std::nullopt : std::optional(chance.anyOf(_targets));
}

std::optional<TouchTargets::Target> TouchTargets::sensibleOne(Chance& chance) const
{
    // With little that appeals, it would rather wait.
    const double total = std::transform_reduce(_targets.begin(), _targets.end(), 0.0, std::plus(), appealOf);
    // Drawing from at least 1 leaves room for no choice. With appeals 0.2 and 0.1, a draw of 0.25
    // passes the first target and takes the second, while a draw of 0.6 takes neither.
    double left = chance.between(0, std::max(total, 1.0));
    for (const Target& target : _targets) {
        if ((left -= appealOf(target)) < 0)
            return target;
    }
    return std::nullopt;
}

} // namespace lunaveil
