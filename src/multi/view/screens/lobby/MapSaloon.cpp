/*
 * Switches one saloon between its open and locked parts, and turns touches on them into hover
 * movement or a tap. All four parts share one handler, so the building and its ribbon react as
 * one. A tap closes the tutorial and asks for the room selector through events. The handlers and
 * tweens belong to `_scope` and end with the object.
 */
#include "multi/view/screens/lobby/MapSaloon.h"

#include "core/managers/SoundsManager.h"
#include "core/ui/TouchSheet.h"
#include "multi/controller/Context.h"
#include "multi/events/LobbyEvent.h"
#include "multi/events/TutorialEvent.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/TutorialsModel.h"
#include "platform/clips/Clip.h"
#include "platform/display/TextField.h"

namespace lunaveil {

namespace {

constexpr float HOVER_LIFT = 5;
constexpr Seconds HOVER_DURATION = 0.5s;

// The order is a priority: `onTouch` takes the first part here that has a touch.
std::array<DisplayObject*, 4> inTouchOrder(const MapSaloon::Parts& parts)
{
    return {parts.name.get(), parts.saloon.get(), parts.nameDisabled.get(), parts.saloonDisabled.get()};
}

} // namespace

// The name's position is read from `_parts`, as `parts` has been moved from by then. This relies
// on `_parts` being declared before `_namePos`.
MapSaloon::MapSaloon(std::string environment, Parts parts, Sprite& map)
    : _environment(std::move(environment)), _parts(std::move(parts)), _caption(map.addChild(make<View>())),
      _namePos(_parts.name->position())
{
    _caption->setPosition(_namePos);
    _txtName = _caption->addText("Map.txtName", View::lang("environment_" + _environment));
    _txtNameDisabled = _caption->addText("Map.txtNameDisabled", View::lang("environment_" + _environment));
    for (DisplayObject* part : inTouchOrder(_parts)) {
        part->setUseHandCursor(true);
        part->on<TouchEvent>(_scope, TouchEvent::TOUCH, [this](TouchEvent& event) { onTouch(event); });
    }
    // Locked at first, until the map's `update` says otherwise.
    setActive(false);
}

void MapSaloon::setActive(bool active)
{
    _active = active;
    _parts.saloon->setVisible(active);
    _parts.name->setVisible(active);
    _txtName->setVisible(active);
    _parts.saloonDisabled->setVisible(!active);
    _parts.nameDisabled->setVisible(!active);
    _txtNameDisabled->setVisible(!active);
    // Only the building is animated here. The ribbon waits for a hover, but locking stops both.
    if (active) {
        _parts.saloon->play(true);
    } else {
        _parts.saloon->stop(true);
        _parts.name->stop(true);
    }
}

Point MapSaloon::pos() const
{
    // The live position, which during a hover is up to `HOVER_LIFT` above `_namePos`.
    return _parts.name->position();
}

float MapSaloon::top() const
{
    // The still picture, which has no smoke or flags that come and go.
    return _parts.saloonDisabled->bounds().y;
}

float MapSaloon::bottom() const
{
    return _parts.nameDisabled->bounds().bottom();
}

void MapSaloon::onTouch(const TouchEvent& event)
{
    const Touch* touch = nullptr;
    for (const DisplayObject* part : inTouchOrder(_parts))
        touch = touch ? touch : event.getTouch(*part);

    if (!touch) {
        setRolledIn(false);
    } else if (touch->phase == TouchPhase::hover) {
        // A locked saloon doesn't react to hovering, though a tap on it still reaches `onTap`.
        setRolledIn(_active);
    } else if (touch->phase == TouchPhase::began) {
        _pressedPos = touch->position;
    } else if (touch->phase == TouchPhase::ended) {
        setRolledIn(false);
        const auto pressedPos = std::exchange(_pressedPos, std::nullopt);
        // Dragging the map must not open a saloon. The distance is a straight line: 3 across and 4
        // down count as 5. The press is used up either way.
        if (pressedPos && (touch->position - *pressedPos).length() <= TouchSheet::MIN_DRAG_DISTANCE)
            onTap();
    }
}

void MapSaloon::onTap() const
{
    // While this tutorial shows, a tap on a locked saloon is ignored and the tutorial stays. At
    // other times a locked saloon opens the selector as well.
    if (Context::tutorialsModel().isTutorialDisplayed("lobby_map") &&
        !Context::lobbyModel().isEnvironmentUnlocked(_environment))
        return;
    Context::dispatch(TutorialEvent(TutorialEvent::CLOSE_TUTORIAL));
    Context::dispatch(LobbyEvent(LobbyEvent::OPEN_ROOM_SELECTOR, {.environment = _environment}));
    Context::soundsManager().playSound("saloonClick");
}

void MapSaloon::setRolledIn(bool rolledIn)
{
    // Touch events repeat, so an unchanged state returns before it restarts the tweens.
    if (std::exchange(_rolledIn, rolledIn) == rolledIn)
        return;
    if (rolledIn)
        _parts.name->play();
    else
        _parts.name->stop();
    // Measured from the resting place, not the present one, so quick changes don't add up: a name
    // at 300 goes to 295 and back to 300. The caption gets the same goal to stay on its ribbon.
    const float y = _namePos.y - (rolledIn ? HOVER_LIFT : 0);
    Tween::to(_scope, _parts.name, HOVER_DURATION).y(y);
    Tween::to(_scope, _caption, HOVER_DURATION).y(y);
}

} // namespace lunaveil
