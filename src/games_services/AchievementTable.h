// The game's five incremental achievements: the games-service id of each, and
// the lifetime count of pizzas cut right at which it is complete. The reporter
// on the device and the scores service count against this one table.
#pragma once

#include <array>

#include "games_services/GPGSIds.h"

namespace Brascotto {

struct AchievementEntry {
    const char* id;
    int max;
};

inline constexpr std::array<AchievementEntry, 5> ACHIEVEMENT_TABLE{{
    {GPGSIds::achievement_delivery_boy, 500},
    {GPGSIds::achievement_dough_roller, 1250},
    {GPGSIds::achievement_chefs_assistant, 2500},
    {GPGSIds::achievement_chef, 5000},
    {GPGSIds::achievement_master_chef, 10000},
}};

}  // namespace Brascotto
