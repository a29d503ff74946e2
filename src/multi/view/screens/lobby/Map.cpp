/*
 * Lays out the lobby's map and keeps one `MapSaloon` for each environment of the lobby model. The
 * constructor puts down the ground, then the animated clip with its saloons, and finally marks the
 * ones unlocked. The position of a saloon in `_mapSaloons` matches the lobby's order, and both
 * `update` and `saloonPos` turn saloon numbers into indexes on that ground.
 */
#include "multi/view/screens/lobby/Map.h"

#include "core/managers/AssetsManager.h"
#include "multi/controller/Context.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/TutorialsModel.h"
#include "multi/view/screens/lobby/MapSaloon.h"
#include "platform/base/Diagnostics.h"
#include "platform/clips/Clip.h"
#include "platform/display/Image.h"

#include <fmt/format.h>

namespace lunaveil {

namespace {

constexpr float BLANK_SECTION_SIDE = 1024;
/// Keeps a seam from opening between two sections when the map is scaled.
constexpr float SECTION_OVERLAP = 1;

// A section without a texture becomes a white square, so that the sections after it still have
// something to line up against.
Ref<Quad> makeSection(int number)
{
    const std::string name = fmt::format("map{}", number);
    if (View::ASSETS_MANAGER->hasTexture(name))
        return make<Image>(View::texture(name));
    return make<Quad>(BLANK_SECTION_SIDE, BLANK_SECTION_SIDE, 0xFFFFFF);
}

// Saloons are numbered from 1, so the number of the highest unlocked one is also their count:
// number 3 makes indexes 0 to 2 active.
size_t unlockedCount()
{
    const LobbyModel& lobby = Context::lobbyModel();
    return lobby.getSaloonNumber(lobby.highestUnlockedEnvironment());
}

} // namespace

Map::Map() : _ground(addChild(make<Sprite>()))
{
    createGround();
    createSaloons();
    // There is no reference to hand out until the map is owned.
    on(scope(), Event::ADDED_TO_STAGE, [this] { Context::tutorialsModel().registerOrigin("map", refTo(this)); });
    update();
}

Map::~Map() = default;

void Map::dispose()
{
    // Ends the saloons' touch handlers and tweens, which live in their scopes, before the view
    // itself is disposed.
    _mapSaloons.clear();
    View::dispose();
}

void Map::update()
{
    const size_t unlocked = unlockedCount();
    for (size_t i = 0; i < _mapSaloons.size(); ++i) {
        if (_mapSaloons[i])
            _mapSaloons[i]->setActive(i < unlocked);
    }
}

Point Map::saloonPos(std::string_view environment, Room room) const
{
    // Number 3 gives index 2. The `max` turns 0 into 1 before the subtraction, which would
    // otherwise wrap around, as the type is unsigned.
    const size_t index = std::max<size_t>(Context::lobbyModel().getSaloonNumber(environment), 1) - 1;
    if (index >= _mapSaloons.size() || !_mapSaloons[index])
        return {};
    const MapSaloon& saloon = *_mapSaloons[index];
    // With the name at 500, the top at 200 and 250 above, y becomes 450. If the bottom is at 540
    // with 60 below, the next line raises it to 480: the ribbon's limit is applied last and wins.
    const float y = std::min(saloon.pos().y, saloon.top() + room.above);
    return {saloon.pos().x, std::max(y, saloon.bottom() - room.below)};
}

void Map::createGround()
{
    Point next;
    for (int number = 1; number <= MAP_SECTIONS; ++number) {
        const Ref<Quad> section = _ground->addChild(makeSection(number));
        section->setPosition(next);
        // Any orientation but left to right stacks the sections downwards. Blank ones 1024 high
        // start at 0, 1023 and 2046.
        if (MAP_ORIENTATION == MAP_LEFT_TO_RIGHT_ORIENATION)
            next.x += section->width();
        else
            next.y += section->height() - SECTION_OVERLAP;
    }
}

void Map::createSaloons()
{
    const Ref<Clip> mapMc = addChild(ASSETS_MANAGER->createGAFAnimation("Map"));
    // Leaves `_mapSaloons` empty; `update` then has nothing to do and `saloonPos` returns the
    // origin.
    if (!mapMc)
        return;
    mapMc->play(true);
    for (const std::string& environment : Context::lobbyModel().environments()) {
        const MapSaloon::Parts parts{.saloon = mapMc->nestedClip(environment),
                                     .name = mapMc->nestedClip(environment + "Name"),
                                     .saloonDisabled = mapMc->part(environment + "Disabled"),
                                     .nameDisabled = mapMc->part(environment + "NameDisabled")};
        const bool whole = parts.saloon && parts.name && parts.saloonDisabled && parts.nameDisabled;
        if (!whole)
            problems::report(fmt::format("missing part of the map: {}", environment));
        // An incomplete saloon still takes its slot, as null. Skipping it would shift the index of
        // every saloon after it.
        _mapSaloons.push_back(whole ? std::make_unique<MapSaloon>(environment, parts, *this) : nullptr);
    }
}

} // namespace lunaveil
