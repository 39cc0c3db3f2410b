// Kestravel::GPG::GamesServicesClient: what the game asks of a games service
// (sign-in, achievements, leaderboards), whichever service sits behind it.
//
// GPGInterface talks to the one client registered in
// Engine::FrontDoor<GamesServicesClient>; a client registers itself when it
// becomes available and releases the door when it goes. All calls come from
// the frame loop, and every callback comes on the frame loop too.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Kestravel::GPG {

class GamesServicesClient {
public:
    // the answer to one request: true on success
    using Callback = std::function<void(bool)>;

    GamesServicesClient() = default;
    GamesServicesClient(const GamesServicesClient&) = delete;
    GamesServicesClient& operator=(const GamesServicesClient&) = delete;
    virtual ~GamesServicesClient() = default;

    // Starts the client with its default configuration and makes it the
    // active games platform. Done once, before any other call. (Not "Start":
    // a client may also be a component, whose Start is its first frame.)
    virtual void Initialize() = 0;
    // answered at once
    virtual bool IsSignedIn() const = 0;
    // The callback runs exactly once per request, later, on the frame loop:
    // true when signed in, false when the sign-in failed.
    virtual void SignIn(Callback callback) = 0;
    virtual void SignOut() = 0;
    // the callback's answer is informational: callers may ignore it
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, Callback callback) = 0;
    virtual void IncrementAchievement(const std::string& achievementId, int steps, Callback callback) = 0;
    // the service's own screens
    virtual void ShowAchievements() = 0;
    virtual void ShowLeaderboards() = 0;

    // What the service holds for the signed-in player, for a game that draws
    // the screens itself; a service that cannot tell answers with nothing.
    struct ScoreEntry {
        std::int64_t score = 0;
        // the day it was first reported, "YYYY-MM-DD"; may be empty
        std::string date;
    };
    virtual std::int64_t AchievementSteps(const std::string& /*achievementId*/) { return 0; }
    virtual std::optional<std::int64_t> BestScore(const std::string& /*leaderboardId*/) { return std::nullopt; }
    // the player's best scores on the board, best first, at most `count`
    virtual std::vector<ScoreEntry> TopScores(const std::string& /*leaderboardId*/, int /*count*/) { return {}; }
};

}  // namespace Kestravel::GPG
