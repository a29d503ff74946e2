/*
 * Builds the server's JSON data from YAML: the accounts file is the root, and the lists of rooms
 * and bots are added to it. Rooms are written by saloon and flattened here into one record for
 * each saloon and kind of room. Bots are written as short rows and filled out with the points of
 * their level, so that table is an input as well. Sources are checked before they are converted,
 * and errors name the file and the place.
 */
#include "content/steps/Steps.h"
#include "platform/base/Json.h"

#include <fmt/format.h>

namespace lunaveil::content {

namespace {

// What a kind of room has in common across all saloons. The type is both the key within a saloon
// in the source and the end of the room's id.
struct RoomKind {
    std::string_view type;
    int seats;
    int botsMode;
};

/// People are looked for in duels only; a server's own configuration can say otherwise.
constexpr std::array ROOM_KINDS{RoomKind{"bonus", 1, 2}, RoomKind{"duel", 2, 1}, RoomKind{"tourney4", 2, 2},
                                RoomKind{"tourney8", 2, 2}};

// A bare number means coins, so `bet: 50` is 50 coins, while an object names its coins and cash.
Value price(const Value& source)
{
    return Value::object(
        {{"coins", (source.isObject() ? source["coins"] : source).toInt()}, {"cash", source["cash"].toInt()}});
}

// Zero counts as an amount, which allows a free bet. Fractions, texts and negative numbers do not.
bool isAmount(const Value& value)
{
    return value.isInt() && value.toInt() >= 0;
}

void checkRoom(const Value& room)
{
    // Unknown keys are refused because compileRooms would pass over them, and a misspelt
    // `freeUndo` would quietly turn into false.
    for (const auto& [key, value] : room.members()) {
        if (key != "bet" && key != "winnings" && key != "xpGain" && key != "freeJoker" && key != "freeUndo")
            throw Mistake(fmt::format("unknown key \"{}\"", key));
    }
    for (const char* key : {"bet", "winnings"}) {
        // One valid amount is enough: a bare number, coins or cash.
        if (!isAmount(room[key]) && !isAmount(room[key]["coins"]) && !isAmount(room[key]["cash"]))
            throw Mistake(fmt::format("\"{}\" needs an amount", key));
    }
    if (!isAmount(room["xpGain"]))
        throw Mistake("\"xpGain\" needs an amount");
}

Value compileRooms(const Path& file)
{
    Value rooms = Value::list();
    const Value saloons = readYaml(file);
    for (const auto& [saloon, source] : saloons.members()) {
        // The game reads a room's id off the name of a match, up to the first "_".
        if (saloon.find('_') != std::string::npos)
            throw ContentError(file, fmt::format("the name \"{}\" holds a \"_\"", saloon));
        if (!isAmount(source["minLevel"]))
            throw ContentError(file, fmt::format("\"{}\" needs a \"minLevel\"", saloon));
        // Every saloon must describe all of these kinds. A saloon "x" gives the ids x-bonus,
        // x-duel, x-tourney4 and x-tourney8, in this order.
        for (const RoomKind& kind : ROOM_KINDS) {
            const Value& room = source[kind.type];
            try {
                checkRoom(room);
            } catch (const Mistake& mistake) {
                throw ContentError(file, fmt::format("{}.{}: {}", saloon, kind.type, mistake.what()));
            }
            // Both settings are optional in the source but present in every room that is written,
            // false where nothing was said.
            const auto freeUse = [&](const char* key) { return room.has(key) ? room[key] : Value(false); };
            rooms.push(Value::object({
                {"id", fmt::format("{}-{}", saloon, kind.type)},
                {"environment", saloon},
                {"type", kind.type},
                {"seats", kind.seats},
                {"minLevel", source["minLevel"]},
                {"botsMode", kind.botsMode},
                {"bet", price(room["bet"])},
                {"winnings", price(room["winnings"])},
                {"xpGain", room["xpGain"]},
                {"settings", Value::object({{"freeJoker", freeUse("freeJoker")}, {"freeUndo", freeUse("freeUndo")}})},
            }));
        }
    }
    return rooms;
}

Value compileBots(const Path& file, const Value& experienceLevels)
{
    Value bots = Value::list();
    const Value rows = readYaml(file);
    for (const Value& row : rows.items()) {
        // The last column is a level, looked up here for its points. A level without an entry is
        // refused along with rows of the wrong length.
        const Value& level = experienceLevels[row[3].toInt()];
        if (row.size() != 4 || !level)
            throw ContentError(
                file, fmt::format("{} is not a name, a country, a portrait and a level", json::stringify(row)));
        // The size is taken before the push, so ids count from BOT_001. They follow the order of
        // the rows: a row put in between renumbers all bots after it.
        bots.push(Value::object({{"userId", fmt::format("BOT_{:03}", bots.size() + 1)},
                                 {"username", row[0]},
                                 {"photoPath", row[2]},
                                 {"locale", "en"},
                                 {"country", row[1]},
                                 {"xpPoints", level["xp"]},
                                 {"xpLevel", row[3]}}));
    }
    return bots;
}

} // namespace

void addServerData(Build& build)
{
    // The experience levels belong to the inputs because the points of the bots are copied from
    // them.
    build.add("server", {"server", "data/EXPERIENCE_LEVELS.yaml"}, [&build] {
        Value data = readYaml(build.source("server/accounts.yaml"));
        data.set("rooms", compileRooms(build.source("server/rooms.yaml")));
        data.set("bots",
                 compileBots(build.source("server/bots.yaml"), readYaml(build.source("data/EXPERIENCE_LEVELS.yaml"))));
        return Outputs{{"server.json", json::stringify(data)}};
    });
}

} // namespace lunaveil::content
