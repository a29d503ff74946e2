#pragma once

#include "platform/base/Record.h"

namespace lunaveil {

/// A row of the experience table: the points at which a level is reached, and what reaching it pays.
struct ExperienceLevel {
    int32_t xp = 0;
    int32_t coins = 0;
    int32_t cash = 0;

    static constexpr auto fields()
    {
        return std::tuple{field("xp", &ExperienceLevel::xp), field("coins", &ExperienceLevel::coins),
                          field("cash", &ExperienceLevel::cash)};
    }
};

/// Indexed by level, with rising thresholds; the row of level 0 is never read.
using ExperienceTable = std::vector<ExperienceLevel>;

inline int32_t levelForPoints(const ExperienceTable& table, int32_t points)
{
    size_t next = 1;
    while (next < table.size() && points >= table[next].xp)
        ++next;
    return static_cast<int32_t>(next - 1);
}

} // namespace lunaveil
