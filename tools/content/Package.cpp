/*
 * Reads the compiled assets back and checks that the parts fit together. Package::read decodes the
 * game and server data and gathers one set of names out of file paths and atlas regions.
 * Package::check hands these to a Checker, whose methods look settings up in the data, and
 * pictures and tunes up in the names. Whatever is wrong ends in refuse, which throws at once and
 * names the source to mend, not the compiled file.
 */
#include "content/Package.h"

#include "content/art/Atlas.h"
#include "multi/model/vos/Config.h"
#include "platform/base/Amf3.h"
#include "platform/base/Compression.h"
#include "platform/base/Json.h"

#include <algorithm>
#include <fmt/format.h>
#include <map>

namespace lunaveil::content {

namespace {

constexpr int LEAST_LEVELS = 8;
/// The largest tourney seats the player and so many bots.
constexpr size_t LEAST_BOTS = 15;

// Records with the keys that the game reads, each with a value of the kind that it expects.
constexpr std::string_view GAME_CONFIG = R"({
    "BASE_CARD_SCORE": 0, "STREAK_CARD_SCORE": 0, "GOLD_CARD_SCORE": 0, "STREAK_TASK_SCORE": 0,
    "CARDS_LEFT_TASK_SCORE": 0, "DONE_TIME": 0, "STREAK_GOAL": 0, "STREAK_AWARD": 0,
    "NEWCOMER_DRAWS_IN_A_ROW": 0})";
constexpr std::string_view BOT_SETTINGS = R"({
    "MAX_PLANNING_DEPTH": 0, "REGULAR_CARD_FITNESS": 0, "CARD_UNDERNEATH_FITNESS": 0, "GOLD_CARD_FITNESS": 0,
    "KEY_CARD_FITNESS": 0, "RETHINK_PLAN_PROBABILITY": 0, "SCAN_ACTION_DELAY": [], "PLAY_ACTION_DELAY": [],
    "DRAW_ACTION_DELAY": [], "ALLOWED_JOKERS": 0, "JOKER_BY_STREAK_PROBABILITY": [], "JOKER_BY_DRAW_PROBABILITY": [],
    "ALLOWED_EXTRA_CARDS": 0, "BUY_EXTRA_CARDS_PROBABILITY": 0, "RESIGN_PROBABILITY": 0, "RESIGN_DELAY": []})";
constexpr std::string_view BOT_HOST_SETTINGS = R"({
    "FIND_DUEL_MATCH_DELAY": [], "FIND_TOURNEY_MATCH_DELAY": [], "ADVANCE_TOURNEY_DELAY": [],
    "EXIT_WON_PROBABILITY": 0, "EXIT_LOST_PROBABILITY": 0, "EXIT_OR_REMATCH_DELAY": []})";
constexpr std::string_view EXPERIENCE_LEVEL = R"({"xp": 0, "coins": 0, "cash": 0})";
constexpr std::string_view ACCOUNTS = R"({"startingPurse": {}, "dailyBonus": {}, "autoPop": {}})";

// The names are found by the number of the kind, so they must stay in the order of Value's kinds.
// Two kinds are both called a number, which lets 1 and 1.5 stand for each other in require.
std::string_view kindOf(const Value& value)
{
    constexpr std::array NAMES{"nothing", "true or false", "a number", "a number", "a text", "a list", "a map"};
    return NAMES[static_cast<size_t>(value.kind())];
}

bool holdsObstacle(const Value& level, const Value& obstacle)
{
    // Slots come in layers, so this is a list of lists; one match in any layer is enough.
    return std::ranges::any_of(level["slots"].items(), [&](const Value& layer) {
        return std::ranges::any_of(layer.items(), [&](const Value& slot) { return slot["obstacle"] == obstacle; });
    });
}

// Holds references, so the package and the path must outlive it.
class Checker {
public:
    Checker(const Package& package, const Path& content)
        : _data(package.gameData), _server(package.serverData), _names(package.names), _content(content)
    {
    }

    void checkLooseFiles() const
    {
        const std::pair<const char*, const char*> needed[] = {
            {"splash.jpg", "pictures"}, {"icon.png", "pictures"}, {"sounds/music/mapMusic.mp3", "music"}};
        for (const auto& [name, folder] : needed) {
            if (!_names.contains(name))
                refuse(folder, "nothing here makes {}", name);
        }
    }

    void checkSettings() const
    {
        // The defaults of Config serve as the model: a field added there must be given in the YAML
        // too.
        requireOnly("data/CONFIG.yaml", _data["CONFIG"], toValue(Config{}));
        requireOnly("data/GAME_CONFIG.yaml", _data["GAME_CONFIG"], json::parse(GAME_CONFIG));
        // Extra keys are allowed in these two: the first also holds the saloons' sections s1, s2
        // and so on, the second the rooms and bots.
        require("data/BOTS.yaml", _data["BOTS"]["BOTS_CONFIG"], json::parse(BOT_HOST_SETTINGS));
        require("server/accounts.yaml", _server, json::parse(ACCOUNTS));
    }

    void checkHelpers() const
    {
        for (const char* name : {"undo", "extraJoker", "extraCards", "extraCards2", "extraTime"}) {
            // A row that is missing and one of the wrong length come to the same complaint.
            const auto isItsRow = [&](const Value& row) { return row[0] == name && row.size() == 8; };
            if (std::ranges::none_of(_data["HELPERS"].items(), isItsRow))
                refuse("data/HELPERS.yaml", "\"{}\" needs a row of eight values", name);
        }
    }

    void checkExperience() const
    {
        const Value& levels = _data["EXPERIENCE_LEVELS"];
        for (size_t level = 0; level < levels.size(); ++level) {
            require("data/EXPERIENCE_LEVELS.yaml", levels[level], json::parse(EXPERIENCE_LEVEL));
            // Levels 0 and 1 are not compared, so points of 0, 0, 100 pass, while 0, 0, 100, 100
            // are refused at level 3.
            if (level > 1 && levels[level]["xp"].toInt() <= levels[level - 1]["xp"].toInt())
                refuse("data/EXPERIENCE_LEVELS.yaml", "level {} takes no more points than the one before", level);
        }
    }

    void checkTeachingLevels() const
    {
        if (!_data["LEVELS"].has("tutor_1"))
            refuse("levels/tutor.yaml", "there is no level \"1\" for the first duel");
        for (const auto& [id, obstacle] : _data["CONFIG"]["TUTORIAL_LEVELS"].members()) {
            if (!holdsObstacle(_data["LEVELS"][id], obstacle))
                refuse("data/CONFIG.yaml", "there is no level \"{}\" with \"{}\"", id, obstacle.toText());
        }
    }

    void checkSaloons() const
    {
        const Value& rooms = _server["rooms"];
        if (rooms[0]["bet"]["coins"] || rooms[0]["bet"]["cash"])
            refuse("server/rooms.yaml", "the first bonus game must be free, or an empty purse stays empty");
        // Counts duel rooms alone, for that number picks the bot settings: the second duel room
        // takes s2 however many other rooms stand before it.
        int number = 0;
        for (const Value& room : rooms.items()) {
            // The level is an index into the list, so with 30 entries 29 is the highest that
            // passes.
            if (!_data["EXPERIENCE_LEVELS"][room["minLevel"].toInt()])
                refuse("server/rooms.yaml", "no one can reach level {}", room["minLevel"].toText());
            if (room["type"] == "duel")
                checkSaloon(room["environment"].text(), ++number);
        }
    }

    void checkBots() const
    {
        if (_server["bots"].size() < LEAST_BOTS)
            refuse("server/bots.yaml", "it takes {} bots to fill a tourney", LEAST_BOTS);
        // A player meets many of them, and one face under two names would look like a trick.
        std::map<std::string, std::string> faces;
        for (const Value& bot : _server["bots"].items()) {
            for (const std::string& picture : {bot["photoPath"].toText(), "flags/" + bot["country"].toText()}) {
                if (!_names.contains(picture))
                    refuse("server/bots.yaml", "{}: there is no picture \"{}\"", bot["username"].toText(), picture);
            }
            // emplace keeps the earlier owner when the portrait is already there, so that the
            // complaint can name both bots.
            const auto [first, isNew] = faces.emplace(bot["photoPath"].toText(), bot["username"].toText());
            if (!isNew)
                refuse("server/bots.yaml", "{} has the portrait of {}", bot["username"].toText(), first->second);
        }
    }

private:
    void checkSaloon(const std::string& saloon, int number) const
    {
        // A level counts for a saloon if the saloon's name occurs anywhere in its id.
        const auto isItsOwn = [&](const Value::Member& level) { return level.first.find(saloon) != saloon.npos; };
        if (std::ranges::count_if(_data["LEVELS"].members(), isItsOwn) < LEAST_LEVELS)
            refuse("levels/" + saloon + ".yaml", "a saloon needs {} levels", LEAST_LEVELS);
        if (!_names.contains("graphics/mobile/backgrounds/" + saloon + ".jpg"))
            refuse("backdrops", "there is no picture \"{}\"", saloon);
        // An atlas picture goes by its bare name, unlike the files around it, which go by path and
        // extension.
        if (!_names.contains(saloon + "Card"))
            refuse("atlases/saloons", "there is no picture \"{}Card\"", saloon);
        if (!_names.contains("sounds/music/" + saloon + ".mp3"))
            refuse("music/" + saloon + ".abc", "the saloon's tune is missing");

        const std::string section = fmt::format("s{}", number);
        require("data/BOTS.yaml", _data["BOTS"]["BOTS_CONFIG"][section], json::parse(BOT_SETTINGS), section + ".");
    }

    void require(const Path& source, const Value& record, const Value& model, std::string_view prefix = {}) const
    {
        // A key that is absent yields nothing, which matches no sample, so missing and wrong are
        // caught alike. A text "3" for RESIGN_PROBABILITY in s1 gives: s1.RESIGN_PROBABILITY must
        // be a number, but is a text. What a list or map contains is not looked at.
        for (const auto& [key, sample] : model.members()) {
            if (kindOf(record[key]) != kindOf(sample))
                refuse(source, "{}{} must be {}, but is {}", prefix, key, kindOf(sample), kindOf(record[key]));
        }
    }

    void requireOnly(const Path& source, const Value& record, const Value& model) const
    {
        // Unknown keys come first, so a misspelt key is reported as it was written and not as a
        // missing one.
        for (const auto& [key, value] : record.members()) {
            if (!model.has(key))
                refuse(source, "nothing reads {}", key);
        }
        require(source, record, model);
    }

    template <class... Args>
    [[noreturn]] void refuse(const Path& source, fmt::format_string<Args...> reason, Args&&... args) const
    {
        throw ContentError(_content / source, fmt::format(reason, std::forward<Args>(args)...));
    }

    const Value& _data;
    const Value& _server;
    const std::set<std::string>& _names;
    const Path& _content;
};

} // namespace

Package Package::read(const Path& assets)
{
    Package package{amf3::decode(zlib::inflate(files::read(assets / "mobileData.bin"))),
                    json::parse(files::read(assets / "server.json"))};
    // Paths are kept relative to the assets, such as sounds/music/mapMusic.mp3, the form in which
    // the checks ask for them.
    for (const Path& file : filesIn(assets))
        package.names.insert(file.lexically_relative(assets));
    // Every .xml among the assets is read as an atlas description.
    for (const Path& atlas : filesIn(assets, ".xml")) {
        for (const auto& region : AtlasDescription::parse(files::read(atlas)).regions)
            package.names.insert(region.name);
    }
    return package;
}

void Package::check(const Path& content) const
{
    // The first refusal ends the check, so this order settles which of several mistakes is
    // reported.
    const Checker checker(*this, content);
    checker.checkLooseFiles();
    checker.checkSettings();
    checker.checkHelpers();
    checker.checkExperience();
    checker.checkTeachingLevels();
    checker.checkSaloons();
    checker.checkBots();
}

} // namespace lunaveil::content
