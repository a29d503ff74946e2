/*
 * Loads two asset files into plain fields, then lays the configured bots modes over the rooms just
 * read. Game data fills the levels, helpers and tables, while the server's own file fills the
 * rooms, bots and awards. After construction the lookups only search those vectors, and drawing a
 * level combines the rooms, the configuration and the loaded levels.
 */
#include "server/Catalogue.h"

#include "platform/base/Amf3.h"
#include "platform/base/Compression.h"
#include "platform/base/Json.h"
#include "server/ServerConfig.h"

#include <fmt/format.h>

namespace lunaveil {

namespace {

// Puts the file's name in front of a `DecodeError`; any other exception from `decode` passes
// through unchanged.
template <class Decode>
Value decodeFile(const files::Path& file, Decode decode)
{
    try {
        return decode();
    } catch (const DecodeError& error) {
        throw files::FileError(fmt::format("{}: {}", file.string(), error.what()));
    }
}

// The result points into `items`, so it is valid only until that vector changes. Of several
// matches the first wins.
template <class T>
const T* findBy(const std::vector<T>& items, std::string T::*key, std::string_view wanted)
{
    const auto found = std::ranges::find(items, wanted, key);
    return found == items.end() ? nullptr : &*found;
}

} // namespace

Catalogue::Catalogue(const files::Path& assetsFolder, const ServerConfig& serverConfig)
{
    readGameData(assetsFolder / "mobileData.bin");
    readServerData(assetsFolder / "server.json");
    setBotsModes(serverConfig.botsMode);
}

void Catalogue::readGameData(const files::Path& file)
{
    gameDataFile = files::read(file);
    const Value data = decodeFile(file, [&] { return amf3::decode(zlib::inflate(gameDataFile)); });
    config = fromValue<Config>(data["CONFIG"]);
    gameConfig = GameConfig::fromGameData(data);
    streakAward = data["GAME_CONFIG"]["STREAK_AWARD"].toInt();
    streakGoal = data["GAME_CONFIG"]["STREAK_GOAL"].toInt();
    experience = fromValue<ExperienceTable>(data["EXPERIENCE_LEVELS"]);
    helpers = HelperVO::fromRows(data["HELPERS"]);
    levels.loadLevels(data["LEVELS"]);
    // Must follow `loadLevels()`, since the board sizes come from the loaded levels. An id that
    // yields no level is passed over.
    for (const auto& [id, plain] : data["LEVELS"].members()) {
        if (const Level* level = levels.getLevel(id))
            largestBoard = std::max(largestBoard, static_cast<int32_t>(level->slots.size()));
    }
}

void Catalogue::readServerData(const files::Path& file)
{
    const Value data = decodeFile(file, [&] { return json::parse(files::read(file)); });
    rooms = fromValue<std::vector<RoomVO>>(data["rooms"]);
    bots = fromValue<std::vector<UserVO>>(data["bots"]);
    startingPurse = fromValue<Price>(data["startingPurse"]);
    dailyBonus = fromValue<Price>(data["dailyBonus"]["award"]);
    dailyBonusCooldown = data["dailyBonus"]["cooldown"].toInt();
    autoPop = data["autoPop"];
}

void Catalogue::setBotsModes(const std::map<std::string, int32_t>& modes)
{
    // Every name is checked before any room is changed, and an unknown one stops the start.
    for (const auto& entry : modes) {
        if (!room(entry.first) && !findBy(rooms, &RoomVO::type, entry.first))
            throw std::runtime_error(fmt::format("\"botsMode\" names \"{}\", which is no room or type", entry.first));
    }
    for (RoomVO& room : rooms) {
        // The type comes first so that the id overrides it: with mode 0 for a type and 2 for one
        // room of that type, that room ends at 2 and its siblings at 0. A room named neither way
        // keeps the mode it was read with.
        for (const std::string& key : {room.type, room.id}) {
            if (modes.contains(key))
                room.botsMode = modes.at(key);
        }
    }
}

const RoomVO* Catalogue::room(std::string_view id) const
{
    return findBy(rooms, &RoomVO::id, id);
}

const HelperVO* Catalogue::helper(std::string_view name) const
{
    return findBy(helpers, &HelperVO::name, name);
}

const Level* Catalogue::drawLevel(const RoomVO& room, int32_t xpLevel, std::vector<std::string>& used) const
{
    return levels.drawLevel(LevelsModel::environmentsFor(config.LEVELS_SELECTION_MODE, rooms, room, xpLevel), used);
}

} // namespace lunaveil
