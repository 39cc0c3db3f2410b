#include "games_services/ScoreReporter.h"

#include <algorithm>

#include "games_services/GPGInterface.h"
#include "games_services/GPGSIds.h"
#include "platform/Application.h"
#include "platform/Settings.h"
#include "platform/SharedFile.h"
#include "platform/Stash.h"
#include "rules/PersistentStats.h"

namespace Brascotto {

using Kestravel::GPG::GPGInterface;

// One index serves this table, _achievementMax and the stored keys, so each row has to keep the
// order of ACHIEVEMENTS.
const std::array<std::array<const char*, ScoreReporter::TOTAL_ACHIEVEMENTS>, ScoreReporter::TOTAL_PLATFORMS>
    ScoreReporter::_achievements{{
        {GPGSIds::achievement_delivery_boy, GPGSIds::achievement_dough_roller, GPGSIds::achievement_chefs_assistant,
         GPGSIds::achievement_chef, GPGSIds::achievement_master_chef},
        {"pizza.500", "pizza.1250", "pizza.2500", "pizza.5000", "pizza.10000"},
    }};

const std::array<std::array<const char*, ScoreReporter::TOTAL_LEADERBOARDS>, ScoreReporter::TOTAL_PLATFORMS>
    ScoreReporter::_leaderboards{{
        {GPGSIds::leaderboard_high_score},
        {"com.marlquin.pizza.hiscore"},
    }};

namespace {
constexpr int ANDROID = static_cast<int>(ScoreReporter::PLATFORM::ANDROID);
}

bool ScoreReporter::AutoLogin() { return Engine::Settings::GetInt(GPGInterface::AUTO_LOGIN_KEY, 0) == 1; }

void ScoreReporter::SetAutoLogin(bool on) {
    Engine::Settings::SetInt(GPGInterface::AUTO_LOGIN_KEY, on ? 1 : 0);
    Engine::Settings::Save();
}

void ScoreReporter::Login() {
    SetAutoLogin(true);
    // Subscribes before the sign-in below, since an answer may arrive inside that call. The LIMBO
    // test keeps a repeated Login from adding a second handler, which would raise OnAuthenticated
    // twice for one answer.
    if (_state == STATE::LIMBO) {
        _authenticationListener = GPGInterface::OnAuthenticated.Add(&ScoreReporter::AuthenticationHandler);
        _state = STATE::INITIALIZED;
    }
    GPGInterface::Login();
}

bool ScoreReporter::IsAuthenticated() { return GPGInterface::IsAuthenticated(); }

void ScoreReporter::ShowAchievements() { GPGInterface::ShowAchievements(); }

void ScoreReporter::ShowLeaderboards() { GPGInterface::ShowLeaderboards(); }

void ScoreReporter::CheckAchievementsAndReportScore() {
    if (!IsAuthenticated()) return;
    // Another copy of the game sharing the data folder may have reported since:
    // the steps it sent and the totals it saved are taken first, all under the
    // folder's lock, so that no step is sent twice or left out.
    Engine::SharedFile::Locked(Engine::Application::dataPath(), "report", [] {
        if (!IsAuthenticated()) return;
        Engine::Settings::Refresh();
        PersistentStats::Refresh();
        const int good = PersistentStats::PizzasSlicedGood;
        for (int a = 0; a < TOTAL_ACHIEVEMENTS; ++a) {
            const auto achievement = static_cast<ACHIEVEMENTS>(a);
            IncrementAchievement(achievement, good - StoredSteps(achievement));
        }
        ReportScore(LEADERBOARDS::LEVEL_1, static_cast<std::int64_t>(PersistentStats::HighScore));
        Engine::Settings::Save();
    });
}

void ScoreReporter::ReportSessionScore() {
    if (!IsAuthenticated() || PersistentStats::SessionScore <= 0) return;
    ReportScore(LEADERBOARDS::LEVEL_1, static_cast<std::int64_t>(PersistentStats::SessionScore));
}

void ScoreReporter::IncrementAchievement(ACHIEVEMENTS achievement, int steps) {
    if (steps == 0 || !InRange(achievement)) return;
    // storing steps that never left would lose them for good
    if (!IsAuthenticated()) return;
    const int a = static_cast<int>(achievement);
    // in 64 bits: a sum of two ints may not fit in one
    const std::int64_t sent = static_cast<std::int64_t>(StoredSteps(achievement)) + steps;
    Engine::Settings::SetInt(StepsKey(achievement),
                             static_cast<int>(std::clamp<std::int64_t>(sent, 0, _achievementMax[a])));
    GPGInterface::IncrementAchievement(_achievements[ANDROID][a], steps);
}

void ScoreReporter::ReportScore(LEADERBOARDS leaderBoard, std::int64_t score) {
    const int b = static_cast<int>(leaderBoard);
    if (b < 0 || b >= TOTAL_LEADERBOARDS) return;
    GPGInterface::ReportScore(_leaderboards[ANDROID][b], score);
}

int ScoreReporter::StoredSteps(ACHIEVEMENTS achievement) {
    if (!InRange(achievement)) return 0;
    const int stored = Engine::Settings::GetInt(StepsKey(achievement), 0);
    return std::clamp(stored, 0, _achievementMax[static_cast<int>(achievement)]);
}

std::string ScoreReporter::AchievementId(ACHIEVEMENTS achievement) {
    return InRange(achievement) ? _achievements[ANDROID][static_cast<int>(achievement)] : "";
}

int ScoreReporter::AchievementMax(ACHIEVEMENTS achievement) {
    return InRange(achievement) ? _achievementMax[static_cast<int>(achievement)] : 0;
}

std::string ScoreReporter::LeaderboardId(LEADERBOARDS leaderBoard) {
    const int b = static_cast<int>(leaderBoard);
    return b >= 0 && b < TOTAL_LEADERBOARDS ? _leaderboards[ANDROID][b] : "";
}

// The key carries the enum number, so KILLS_2500 uses the prefix followed by 2. Renumbering
// ACHIEVEMENTS would attach steps already stored to a different achievement.
std::string ScoreReporter::StepsKey(ACHIEVEMENTS achievement) {
    return STEPS_KEY_PREFIX + std::to_string(static_cast<int>(achievement));
}

void ScoreReporter::ResetAll() {
    // Needs the listener id before it is zeroed; a handler left behind would be doubled by the
    // next Login.
    GPGInterface::OnAuthenticated.Remove(_authenticationListener);
    _authenticationListener = 0;
    _state = STATE::LIMBO;
    OnAuthenticated.Clear();
}

bool ScoreReporter::InRange(ACHIEVEMENTS achievement) {
    const int a = static_cast<int>(achievement);
    return a >= 0 && a < TOTAL_ACHIEVEMENTS;
}

// Signed in: the service catches up at once with what was earned while signed
// out, so its screens agree with the statistics before the next game ends. A
// player with nothing earned yet sends nothing (no score of 0 on the board).
void ScoreReporter::AuthenticationHandler(bool success) {
    if (success && (PersistentStats::PizzasSlicedGood > 0 || PersistentStats::HighScore > 0))
        CheckAchievementsAndReportScore();
    OnAuthenticated.Raise(success);
}

void ScoreReporter::Park(Engine::Stash& stash) {
    stash.Keep(_state, STATE::LIMBO);
    stash.Keep(_authenticationListener, Engine::ListenerId{0});
    stash.Keep(OnAuthenticated, Engine::Event<bool>{});
}
}  // namespace Brascotto
