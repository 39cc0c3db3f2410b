// Brascotto::ScoreReporter: the game's achievements and leaderboard, reported
// through GPGInterface from the lifetime statistics.
//
// Five incremental achievements follow the lifetime count of pizzas cut right
// (PersistentStats::PizzasSlicedGood); the leaderboard holds the high score.
// The stored settings remember whether to sign in at start and how many steps
// of each achievement were already sent, so each report sends only what is new.
//
// A successful sign-in brings the service up to date (the report above)
// before OnAuthenticated is raised.
//
// Every Login() produces exactly one OnAuthenticated: at once when already
// signed in, otherwise when the client answers (or at once, as a failure, when
// there is no client at all).
//
// The stored settings it changes are written to disk at once: the steps sent
// must survive the process, or the next start would send them a second time.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "games_services/AchievementTable.h"
#include "platform/Event.h"

namespace Engine {
class Stash;
}

namespace Brascotto {

class ScoreReporter {
public:
    // keeps this process-wide state aside for a second scene (Engine::Stash), leaving it as a fresh start has it
    static void Park(Engine::Stash& stash);
    enum class ACHIEVEMENTS : int {
        KILLS_500 = 0,
        KILLS_1250 = 1,
        KILLS_2500 = 2,
        KILLS_5000 = 3,
        KILLS_10000 = 4,
        TOTAL = 5,
    };
    enum class LEADERBOARDS : int { LEVEL_1 = 0 };
    // indexes the first level of the id tables; only ANDROID is ever used
    enum class PLATFORM : int { ANDROID = 0, IOS = 1 };
    enum class STATE : int { LIMBO = 0, INITIALIZED = 1 };

    static constexpr int TOTAL_ACHIEVEMENTS = static_cast<int>(ACHIEVEMENTS::TOTAL);
    static constexpr int TOTAL_LEADERBOARDS = 1;
    static constexpr int TOTAL_PLATFORMS = 2;

    // stored settings
    // int per achievement, this prefix followed by its number (0..4): steps
    // already sent, 0..its maximum; absent = 0
    static inline const std::string STEPS_KEY_PREFIX = "MQ_CHIEVO_STEPS_";

private:
    // achievement ids by PLATFORM, then ACHIEVEMENTS
    static const std::array<std::array<const char*, TOTAL_ACHIEVEMENTS>, TOTAL_PLATFORMS> _achievements;
    // the step count at which each achievement is complete
    static constexpr std::array<int, TOTAL_ACHIEVEMENTS> _achievementMax{
        ACHIEVEMENT_TABLE[0].max, ACHIEVEMENT_TABLE[1].max, ACHIEVEMENT_TABLE[2].max, ACHIEVEMENT_TABLE[3].max,
        ACHIEVEMENT_TABLE[4].max};
    // leaderboard ids by PLATFORM, then LEADERBOARDS
    static const std::array<std::array<const char*, TOTAL_LEADERBOARDS>, TOTAL_PLATFORMS> _leaderboards;
    // INITIALIZED once the handler listens to GPGInterface::OnAuthenticated
    static inline STATE _state = STATE::LIMBO;
    // the handler's subscription; 0 while LIMBO
    static inline Engine::ListenerId _authenticationListener = 0;

public:
    // raised once for each sign-in answer (success)
    static inline Engine::Event<bool> OnAuthenticated;

    // settings
    // true when the stored automatic sign-in switch is 1
    static bool AutoLogin();
    // stores 1 or 0 and writes the store to disk
    static void SetAutoLogin(bool on);

    // operations
    // stores automatic sign-in on, then signs in through GPGInterface
    static void Login();
    static bool IsAuthenticated();
    // the service's screens, only while signed in
    static void ShowAchievements();
    static void ShowLeaderboards();
    // Signed in: brings every achievement up to the lifetime count of right
    // pizzas and reports the high score. Signed out: nothing is sent and
    // nothing stored, so the next signed-in report sends the whole difference.
    static void CheckAchievementsAndReportScore();
    // Signed in: reports the game just played (the session score, above 0) to
    // the leaderboard too, so the board keeps the player's best games and not
    // only the best of all. Nothing while signed out.
    static void ReportSessionScore();
    // Stores min(sent + steps, maximum) and sends steps. Nothing for 0 steps,
    // and nothing while signed out: steps are only counted as sent when they are.
    static void IncrementAchievement(ACHIEVEMENTS achievement, int steps);
    static void ReportScore(LEADERBOARDS leaderBoard, std::int64_t score);

    // queries
    static STATE state() { return _state; }
    // the steps stored as sent, clamped to 0..maximum (a hand-edited value
    // outside that is read as the nearest end); 0 for a number out of range
    static int StoredSteps(ACHIEVEMENTS achievement);
    // the id reports go to; "" out of range
    static std::string AchievementId(ACHIEVEMENTS achievement);
    // 0 out of range
    static int AchievementMax(ACHIEVEMENTS achievement);
    static std::string LeaderboardId(LEADERBOARDS leaderBoard);
    // the stored-settings key of an achievement's steps
    static std::string StepsKey(ACHIEVEMENTS achievement);
    // back to a fresh process: LIMBO, no listeners (tests)
    static void ResetAll();

private:
    static bool InRange(ACHIEVEMENTS achievement);
    static void AuthenticationHandler(bool success);
};

}  // namespace Brascotto
