// GPGSIds: the ids under which the games service knows the game's
// achievements and its leaderboard. This is the one place they are written;
// the reporter's id table refers to these names.
//
// They are the configuration of the game's entry on the service. The values
// here are the local client's own ids; a build for the real service puts the
// ids its console gave out here, under the same names.
#pragma once

struct GPGSIds {
    static constexpr const char* achievement_delivery_boy = "brascotto.achievement.delivery_boy";
    static constexpr const char* achievement_dough_roller = "brascotto.achievement.dough_roller";
    static constexpr const char* achievement_chefs_assistant = "brascotto.achievement.chefs_assistant";
    static constexpr const char* achievement_chef = "brascotto.achievement.chef";
    static constexpr const char* achievement_master_chef = "brascotto.achievement.master_chef";
    static constexpr const char* leaderboard_high_score = "brascotto.leaderboard.high_score";
};
