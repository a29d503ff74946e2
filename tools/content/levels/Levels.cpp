/*
 * Builds levels from YAML sources and gathers them into one object of game data. `compileLevels`
 * goes through the files, `readLevels` through a file's entries, and `buildLevel` lays out,
 * stacks, marks and checks a single level. A Mistake in an entry is rethrown as a ContentError
 * that names the file and the level.
 */
#include "content/levels/Levels.h"

#include "content/levels/LevelChecks.h"
#include "content/levels/LevelMarks.h"
#include "content/levels/LevelShapes.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>

namespace lunaveil::content {

namespace {

// Refuses unknown keys, so a misspelt one cannot be silently ignored. The obstacles in CURES are
// counts too, and zero is allowed.
void checkEntries(const Value& source)
{
    static constexpr std::array COUNTS{"deck", "gold", "streakTask", "cardsLeftTask"};
    static constexpr std::array OTHERS{"grid", "figures", "faceUp", "teaching"};
    for (const auto& [key, value] : source.members()) {
        const bool isCount = std::ranges::count(COUNTS, key) > 0 || std::ranges::count(CURES, key, &Cure::obstacle) > 0;
        if (isCount && (!value.isInt() || value.toInt() < 0))
            throw Mistake(fmt::format("\"{}\" takes a whole number", key));
        if (!isCount && std::ranges::count(OTHERS, key) == 0)
            throw Mistake(fmt::format("unknown key \"{}\"", key));
    }
}

void centre(LevelPlan& level)
{
    // Measured once before the loop, because moving the cards changes the bounds.
    const Rect bounds = level.bounds();
    for (PlacedCard& card : level.cards) {
        card.x -= bounds.x + bounds.width / 2;
        card.y -= bounds.y + bounds.height / 2;
    }
}

} // namespace

LevelPlan buildLevel(std::string id, const Value& source)
{
    checkEntries(source);
    LevelPlan level{std::move(id), cardsOfGrid(source["grid"].text()), source["deck"].toInt(),
                    source["streakTask"].toInt(), source["cardsLeftTask"].toInt()};
    // The figures' cards come after the grid's and so are drawn over them.
    for (const Value& figure : source["figures"].items())
        std::ranges::move(cardsOfFigure(figure.text()), std::back_inserter(level.cards));

    centre(level);
    level.stack();
    // The shapes set only place and rotation, so dependencies can be tested only after `stack`. A
    // card without any lies face up.
    for (PlacedCard& card : level.cards)
        card.faceDown = !card.dependency.empty() && !source["faceUp"];
    layMarks(level, source);
    checkLevel(level);
    return level;
}

std::vector<LevelPlan> readLevels(const Path& file)
{
    std::vector<LevelPlan> levels;
    const Value sources = readYaml(file);
    for (const auto& [name, source] : sources.members()) {
        // Entry "3" of "forest.yaml" becomes "forest_3", which keeps equal names in differently
        // named files apart.
        const std::string id = fmt::format("{}_{}", file.stem().string(), name);
        try {
            levels.push_back(buildLevel(id, source));
        } catch (const Mistake& mistake) {
            throw ContentError(file, fmt::format("level \"{}\": {}", id, mistake.what()));
        }
    }
    return levels;
}

Value compileLevels(const Path& folder)
{
    Value levels = Value::object();
    for (const Path& file : filesIn(folder, ".yaml")) {
        for (const LevelPlan& level : readLevels(file))
            levels.set(level.id, level.toGameData());
    }
    return levels;
}

} // namespace lunaveil::content
