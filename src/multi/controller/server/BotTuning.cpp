/*
 * Looks up bot settings by section and round, with fallbacks, and turns some of them into random
 * draws. Settings come back as references into the record passed in, which must outlive them.
 */
#include "multi/controller/server/BotTuning.h"

#include "core/utils/ArrayUtil.h"
#include "core/utils/MathUtil.h"

#include <fmt/format.h>

namespace lunaveil::botTuning {

namespace {

std::string roundName(int stage)
{
    // Stage 0 is "round1".
    return "round" + std::to_string(stage + 1);
}

} // namespace

std::string selectSection(const Value& selectionChances, int highestSaloon, int roomSaloon, int stage)
{
    if (highestSaloon == roomSaloon || !selectionChances["active"])
        return fmt::format("s{}", roomSaloon);

    const std::string key = fmt::format("s{}-s{}", highestSaloon, roomSaloon);
    // The first table found wins: the round's, then the pair's, such as "s3-s1", then the whole
    // record.
    const Value& forRound = selectionChances[roundName(stage)][key];
    const Value& weights = forRound ? forRound : selectionChances[key] ? selectionChances[key] : selectionChances;

    std::vector<std::string_view> entries;
    for (const auto& [section, weight] : weights.members()) {
        // The whole record also holds the switch and other tables, which are no sections.
        if (weight.isNumber() && weight.toReal() > 0)
            entries.insert(entries.end(), static_cast<size_t>(weight.toReal() * 100), section);
    }
    return std::string(ArrayUtil::getRandomElement(entries).value_or(""));
}

const Value& sectionSetting(const Value& botsConfig, std::string_view section, int stage, std::string_view key)
{
    const Value& settings = botsConfig[section];
    const Value& forRound = settings[roundName(stage)][key];
    // Tested for null, so a round's 0 or false still overrides the section's value.
    return forRound.isNull() ? settings[key] : forRound;
}

const Value& setting(const Value& botsConfig, std::string_view section, int stage, std::string_view key)
{
    const Value& value = sectionSetting(botsConfig, section, stage, key);
    // Tested for truth, so a section's 0 gives way to the top level.
    return value ? value : botsConfig[key];
}

const Value& hintSetting(const Value& botsConfig, std::string_view section, std::string_view key)
{
    // Where the section exists, a key that it lacks stays null. Stage 0 means that "round1" is
    // asked first.
    return botsConfig.has(section) ? sectionSetting(botsConfig, section, 0, key) : botsConfig[key];
}

BotWeights hintWeights(const Value& botsConfig, std::string_view section)
{
    const auto weight = [&](std::string_view key) { return hintSetting(botsConfig, section, key).toReal(); };
    return {weight("REGULAR_CARD_FITNESS"), weight("CARD_UNDERNEATH_FITNESS"), weight("GOLD_CARD_FITNESS"),
            weight("KEY_CARD_FITNESS")};
}

Seconds drawDelay(const Value& range)
{
    // The range [0.5, 2] gives a wait between half a second and two seconds.
    return Seconds(MathUtil::randomNumber(range[0].toReal(), range[1].toReal()));
}

} // namespace lunaveil::botTuning
