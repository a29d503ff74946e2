#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace lunaveil {

/// The web API's answered calls, each with the alias under which it travels.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 8> ENDPOINT_ALIASES{{
    {"multi/initGame", "vt3q4vt3"},
    {"multi/awardDailyBonus", "9M2qNgJn"},
    {"multi/getLeaderBoard", "8t2fUkq1"},
    {"multi/getHallOfFame", "QKJxDO6Q"},
    {"multi/mergeGuestToFb", "4w00vUcI"},
    {"awardActiveTimeBonus", "iQL4qic5"},
    {"openGraphPost", "X6k4Cz6I"},
    {"processCalls", "21ZLvsKc"},
}};

} // namespace lunaveil
