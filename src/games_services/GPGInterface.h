// Kestravel::GPG::GPGInterface: a thin static wrapper over the games-services
// client registered in Engine::FrontDoor<GamesServicesClient>.
//
// It starts the client on the first sign-in and never again, turns each
// sign-in answer into OnAuthenticated, and skips every report and screen
// while the player is not signed in.
//
// Without a registered client a sign-in is answered at once with
// OnAuthenticated(false): callers wait for that answer without a time-out, so
// a request nobody will ever answer must not be left open.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Event.h"

namespace Engine {
class Stash;
}

namespace Kestravel::GPG {

class GamesServicesClient;

class GPGInterface {
public:
    // keeps this process-wide state aside for a second scene (Engine::Stash), leaving it as a fresh start has it
    static void Park(Engine::Stash& stash);
    enum class STATE : int { LIMBO = 0, INITIALIZED = 1 };

    // stored settings
    // int; 1 = sign in automatically at start; absent or any other value = no
    static inline const std::string AUTO_LOGIN_KEY = "MQ_GPG_AUTO_LOGIN";

private:
    // LIMBO until a client was started; never goes back
    static inline STATE _state = STATE::LIMBO;

public:
    // raised once per sign-in answer (success)
    static inline Engine::Event<bool> OnAuthenticated;

    // operations
    // starts the registered client once; nothing without a client
    static void Initialize();
    // Starts the client if needed, then: already signed in, OnAuthenticated(true)
    // before returning; otherwise the client's answer raises it later.
    static void Login();
    // stores automatic sign-in off (written to disk) and signs out if signed in
    static void LogOut();
    static bool IsAuthenticated();
    static void ReportScore(const std::string& leaderBoardID, std::int64_t score);
    static void IncrementAchievement(const std::string& achievementID, int steps);
    static void ShowAchievements();
    static void ShowLeaderboards();

    // queries
    static STATE state() { return _state; }
    // the registered client, or null
    static GamesServicesClient* client();
    // back to a fresh process: LIMBO, no listeners (tests)
    static void ResetAll();

private:
    static void AuthenticationAnswer(bool success);
};

}  // namespace Kestravel::GPG
