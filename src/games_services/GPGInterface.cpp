/*
 * Passes sign-in, score and achievement calls to whichever client is registered at the moment of
 * the call. Each path through Login ends in AuthenticationAnswer, at once or from the client's
 * callback, and that raises OnAuthenticated. Reports and screens go through IsAuthenticated first,
 * so while signed out they are dropped, not queued.
 */
#include "games_services/GPGInterface.h"

#include "games_services/GamesServicesClient.h"
#include "platform/FrontDoor.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/Stash.h"

namespace Kestravel::GPG {

GamesServicesClient* GPGInterface::client() { return Engine::FrontDoor<GamesServicesClient>::Get(); }

void GPGInterface::Initialize() {
    GamesServicesClient* c = client();
    // the state stays LIMBO here, so a later Login tries again
    if (c == nullptr) return;
    c->Initialize();
    _state = STATE::INITIALIZED;
}

void GPGInterface::Login() {
    if (_state == STATE::LIMBO) Initialize();
    GamesServicesClient* c = client();
    if (c == nullptr || _state == STATE::LIMBO) {
        Engine::Log::Line("Games services: no client to sign in with; answering the sign-in as failed");
        AuthenticationAnswer(false);
        return;
    }
    if (c->IsSignedIn()) {
        // raised inside the call, so a listener has to be added before Login
        AuthenticationAnswer(true);
        return;
    }
    c->SignIn(&GPGInterface::AuthenticationAnswer);
}

void GPGInterface::LogOut() {
    // stored even when nobody is signed in
    Engine::Settings::SetInt(AUTO_LOGIN_KEY, 0);
    Engine::Settings::Save();
    if (IsAuthenticated()) client()->SignOut();
}

bool GPGInterface::IsAuthenticated() {
    const GamesServicesClient* c = client();
    // a signed-in client that was not started through Initialize still counts as signed out
    return _state == STATE::INITIALIZED && c != nullptr && c->IsSignedIn();
}

void GPGInterface::ReportScore(const std::string& leaderBoardID, std::int64_t score) {
    if (IsAuthenticated()) client()->ReportScore(score, leaderBoardID, nullptr);
}

void GPGInterface::IncrementAchievement(const std::string& achievementID, int steps) {
    if (IsAuthenticated()) client()->IncrementAchievement(achievementID, steps, nullptr);
}

void GPGInterface::ShowAchievements() {
    if (IsAuthenticated()) client()->ShowAchievements();
}

void GPGInterface::ShowLeaderboards() {
    if (IsAuthenticated()) client()->ShowLeaderboards();
}

void GPGInterface::ResetAll() {
    _state = STATE::LIMBO;
    OnAuthenticated.Clear();
}

void GPGInterface::AuthenticationAnswer(bool success) { OnAuthenticated.Raise(success); }

void GPGInterface::Park(Engine::Stash& stash) {
    stash.Keep(_state, STATE::LIMBO);
    stash.Keep(OnAuthenticated, Engine::Event<bool>{});
}
}  // namespace Kestravel::GPG
