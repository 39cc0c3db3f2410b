// Kestravel::GPG::LocalGamesClient: a games-services client that runs on the
// device itself, for builds and machines without the online service.
//
// It registers itself as the games-services client when it wakes. A sign-in
// is answered on the frame loop SignInFrames frames after it was asked for:
// true, unless the stored setting SIGN_IN_FAILS_KEY is 1 (for tests, and for
// players who want no sign-in). Every request gets exactly one answer; one
// still open when the client goes away is answered false.
//
// Increments and scores go to a LocalGamesRecord in the data folder, written
// at the end of the frame in which they changed (and when the client goes
// away). The "screens" are in-game: ShowAchievements and ShowLeaderboards
// raise OnShowAchievements and OnShowLeaderboards, which the game's overlay
// answers by showing what the record holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games_services/GamesServicesClient.h"
#include "games_services/LocalGamesRecord.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace Kestravel::GPG {

class LocalGamesClient : public Engine::Component, public GamesServicesClient {
public:
    enum class STATE : int { SIGNED_OUT = 0, SIGNING_IN = 1, SIGNED_IN = 2 };

    // stored settings
    // int; 1 = every local sign-in fails; absent or any other value = it succeeds
    static inline const std::string SIGN_IN_FAILS_KEY = "MQ_GPG_LOCAL_SIGN_IN_FAILS";

    // scene: frames between a sign-in request and its answer (at least 1)
    int SignInFrames = 3;

    // raised by ShowAchievements / ShowLeaderboards while signed in
    Engine::Event<> OnShowAchievements;
    Engine::Event<> OnShowLeaderboards;

private:
    STATE _state = STATE::SIGNED_OUT;
    // frames still to wait before the open requests are answered
    int _framesLeft = 0;
    // callbacks of the sign-in requests not answered yet
    std::vector<Callback> _pending;
    LocalGamesRecord _record;
    // the record was read from the data folder
    bool _loaded = false;
    // the record changed since it was last written
    bool _dirty = false;
    bool _initialized = false;
    // a replay's: answers come from Tell only
    bool _answersWhenTold = false;
    std::optional<bool> _told;

public:
    // GamesServicesClient
    void Initialize() override;
    bool IsSignedIn() const override { return _state == STATE::SIGNED_IN; }
    void SignIn(Callback callback) override;
    void SignOut() override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId, Callback callback) override;
    void IncrementAchievement(const std::string& achievementId, int steps, Callback callback) override;
    void ShowAchievements() override;
    void ShowLeaderboards() override;

    // Replays: from now on sign-ins are answered only as told, each Tell
    // answering the open ones at the client's next step, as the recorded
    // session's service answered them then; a Tell with none open does nothing.
    void AnswerWhenTold() { _answersWhenTold = true; }
    void Tell(bool success) { _told = success; }

    // one player on a board that players share
    struct BoardLine {
        std::int64_t rank = 0;
        std::string name;
        std::int64_t score = 0;
        // the signed-in player's own line
        bool own = false;
        // the service's id of the game's recording; empty when it has none to give
        std::string recordingId;
    };
    // The shared board as its service last gave it, best first, the player's
    // own line last when it is below those; empty for this client, whose
    // board is the device's alone.
    virtual std::vector<BoardLine> SharedBoard() const { return {}; }
    // Fetches the recording of a board line's game into path, on the client's
    // own time; OnRecordingFetched(id, ok) answers it once, on the frame loop.
    // False, and no answer, when this client fetches none (this one: its
    // board is the device's, whose recordings are on the device).
    virtual bool FetchRecording(const std::string& /*recordingId*/, const std::string& /*path*/) { return false; }
    Engine::Event<const std::string&, bool> OnRecordingFetched;

    // queries
    STATE state() const { return _state; }
    bool initialized() const { return _initialized; }
    std::int64_t Steps(const std::string& achievementId);
    std::int64_t AchievementSteps(const std::string& achievementId) override { return Steps(achievementId); }
    std::optional<std::int64_t> BestScore(const std::string& leaderboardId) override;
    std::vector<ScoreEntry> TopScores(const std::string& leaderboardId, int count) override;
    // today's date on this device, "YYYY-MM-DD"; a test may fix it
    static std::string Today();
    static inline std::string FixedToday;
    // the file the record lives in
    static std::string FilePath();

protected:
    // lifecycle
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // steps
    void ChangeState(STATE state);
    // runs every open sign-in callback once with success
    void Answer(bool success);
    void EnsureLoaded();
    void SaveIfChanged();
    static void Reply(const Callback& callback, bool success);
};

}  // namespace Kestravel::GPG
