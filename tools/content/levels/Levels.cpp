#include "content/levels/Levels.h"

#include "content/levels/LevelChecks.h"
#include "content/levels/LevelMarks.h"
#include "content/levels/LevelShapes.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>

namespace lunaveil::content {

namespace {

void refuseUnknownKeys(const Value& source)
{
    static constexpr std::array KNOWN{"grid",   "figures",  "deck",       "gold",
                                      "faceUp", "teaching", "streakTask", "cardsLeftTask"};
    for (const auto& [key, value] : source.members()) {
        if (std::ranges::find(KNOWN, key) == KNOWN.end() &&
            std::ranges::find(CURES, key, &Cure::obstacle) == CURES.end())
            throw Mistake(fmt::format("unknown key \"{}\"", key));
    }
}

void centre(LevelPlan& level)
{
    const Rect bounds = level.bounds();
    for (PlacedCard& card : level.cards) {
        card.x -= bounds.x + bounds.width / 2;
        card.y -= bounds.y + bounds.height / 2;
    }
}

} // namespace

LevelPlan buildLevel(std::string id, const Value& source)
{
    refuseUnknownKeys(source);
    LevelPlan level{std::move(id), cardsOfGrid(source["grid"].text()), source["deck"].toInt(),
                    source["streakTask"].toInt(), source["cardsLeftTask"].toInt()};
    for (const Value& figure : source["figures"].items())
        std::ranges::move(cardsOfFigure(figure.text()), std::back_inserter(level.cards));

    centre(level);
    level.stack();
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
