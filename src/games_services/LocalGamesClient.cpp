/*
 * Queues sign-in callbacks and answers them from the frame step, and passes reports on to a record
 * on disk while the player is signed in. SignIn starts a countdown; Update runs it down, sets the
 * new state and has Answer empty the queue. The record is read on first use, and changes to it
 * raise a dirty flag that Update and OnDestroy turn into a write. Reading steps and scores needs
 * no sign-in, but reporting them or opening a screen does.
 */
#include "games_services/LocalGamesClient.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "games_services/GamesClientChoice.h"
#include "platform/Application.h"
#include "platform/FrontDoor.h"
#include "platform/GameObject.h"
#include "platform/Settings.h"
#include "platform/Stash.h"

namespace Kestravel::GPG {
namespace {
// sign-ins asked for while one is open are few; room for them is made once
constexpr std::size_t PENDING_ROOM = 8;
}  // namespace

namespace {
GamesClientMaker g_maker;
}

void SetGamesClientMaker(GamesClientMaker maker) { g_maker = std::move(maker); }

void ParkGamesClientMaker(Engine::Stash& stash) { stash.Keep(g_maker, GamesClientMaker{}); }

LocalGamesClient& MakeGamesClient(Engine::GameObject& object) {
    // A maker that tests false counts as none, which leaves the local client as the default.
    if (g_maker) return g_maker(object);
    return object.AddComponent<LocalGamesClient>();
}

std::string LocalGamesClient::FilePath() { return Engine::Application::dataPath() + LocalGamesRecord::FILE_NAME; }

void LocalGamesClient::Awake() {
    _pending.reserve(PENDING_ROOM);
    Engine::FrontDoor<GamesServicesClient>::Register(this);
}

void LocalGamesClient::Update() {
    if (_answersWhenTold) {
        if (_told && !_pending.empty()) {
            ChangeState(*_told ? STATE::SIGNED_IN : STATE::SIGNED_OUT);
            Answer(*_told);
        }
        // Dropped even when nobody was waiting, so an old answer cannot settle a sign-in asked for
        // later.
        _told.reset();
        SaveIfChanged();
        return;
    }
    switch (_state) {
        case STATE::SIGNED_OUT:
            break;
        case STATE::SIGNING_IN:
            // With SignInFrames at 3 the count goes 3, 2, 1, 0, and the third step answers.
            if (--_framesLeft > 0) break;
            // The state changes before the callbacks run, so one that reports a score straight
            // away is already signed in. The setting is read here, when the wait ends, not when
            // the sign-in was asked for.
            ChangeState(Engine::Settings::GetInt(SIGN_IN_FAILS_KEY, 0) == 1 ? STATE::SIGNED_OUT : STATE::SIGNED_IN);
            Answer(_state == STATE::SIGNED_IN);
            break;
        case STATE::SIGNED_IN:
            // a sign-in asked for while signed in is answered as promised: later, true
            if (!_pending.empty() && --_framesLeft <= 0) Answer(true);
            break;
    }
    // Comes after the answers, so what a callback has just reported goes out in this same step.
    SaveIfChanged();
}

void LocalGamesClient::OnDestroy() {
    // released first, so a callback that asks again finds no client and is answered at once
    Engine::FrontDoor<GamesServicesClient>::Release(this);
    ChangeState(STATE::SIGNED_OUT);
    Answer(false);
    SaveIfChanged();
}

void LocalGamesClient::ChangeState(STATE state) {
    _state = state;
    switch (state) {
        case STATE::SIGNING_IN:
            // At least 1, so a setting of 0 or less still waits for the next step.
            _framesLeft = std::max(SignInFrames, 1);
            break;
        case STATE::SIGNED_OUT:
        case STATE::SIGNED_IN:
            break;
    }
}

void LocalGamesClient::Initialize() {
    _initialized = true;
    EnsureLoaded();
}

// Only queues the callback. While signed in, the first one queued sets the countdown and later
// ones share it; a request made during a sign-in joins those already waiting and does not restart
// the count.
void LocalGamesClient::SignIn(Callback callback) {
    EnsureLoaded();
    _pending.push_back(std::move(callback));
    if (_state == STATE::SIGNED_OUT)
        ChangeState(STATE::SIGNING_IN);
    else if (_state == STATE::SIGNED_IN && _pending.size() == 1)
        _framesLeft = std::max(SignInFrames, 1);
}

void LocalGamesClient::SignOut() {
    // Signed out first, so a callback that asks again from inside Answer starts a new sign-in with
    // its own countdown.
    ChangeState(STATE::SIGNED_OUT);
    // a sign-in still open is answered: it failed
    Answer(false);
}

void LocalGamesClient::ReportScore(std::int64_t score, const std::string& leaderboardId, Callback callback) {
    if (!IsSignedIn()) {
        Reply(callback, false);
        return;
    }
    EnsureLoaded();
    // A score that changes nothing, such as the same best sent again, causes no write but is still
    // answered true.
    if (_record.SubmitScore(leaderboardId, score, Today())) _dirty = true;
    Reply(callback, true);
}

void LocalGamesClient::IncrementAchievement(const std::string& achievementId, int steps, Callback callback) {
    // a service cannot take progress back: no steps, or fewer than none, are refused
    if (!IsSignedIn() || steps < 1) {
        Reply(callback, false);
        return;
    }
    EnsureLoaded();
    // AddSteps stands left of the || on purpose: the other way round, a flag already set would
    // skip the call and lose the steps.
    _dirty = _record.AddSteps(achievementId, steps) || _dirty;
    Reply(callback, true);
}

void LocalGamesClient::ShowAchievements() {
    if (IsSignedIn()) OnShowAchievements.Raise();
}

void LocalGamesClient::ShowLeaderboards() {
    if (IsSignedIn()) OnShowLeaderboards.Raise();
}

std::int64_t LocalGamesClient::Steps(const std::string& achievementId) {
    EnsureLoaded();
    return _record.Steps(achievementId);
}

std::optional<std::int64_t> LocalGamesClient::BestScore(const std::string& leaderboardId) {
    EnsureLoaded();
    return _record.BestScore(leaderboardId);
}

std::vector<GamesServicesClient::ScoreEntry> LocalGamesClient::TopScores(const std::string& leaderboardId, int count) {
    EnsureLoaded();
    std::vector<ScoreEntry> top;
    for (const LocalGamesRecord::Score& s : _record.Scores(leaderboardId)) {
        // Compared as int, so a count of 0 or below gives an empty list; a negative one compared
        // unsigned would let every score through.
        if (static_cast<int>(top.size()) >= count) break;
        top.push_back({s.score, s.date});
    }
    return top;
}

std::string LocalGamesClient::Today() {
    if (!FixedToday.empty()) return FixedToday;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return {};
    char text[16];
    if (std::strftime(text, sizeof text, "%Y-%m-%d", &local) == 0) return {};
    return text;
}

void LocalGamesClient::Answer(bool success) {
    if (_pending.empty()) return;
    // taken out first: a callback may ask again, or sign out, while this runs
    std::vector<Callback> answering;
    answering.swap(_pending);
    // The swap gave the reserved buffer away, so room is made again before a callback can queue
    // another request.
    _pending.reserve(PENDING_ROOM);
    for (const Callback& callback : answering) Reply(callback, success);
}

void LocalGamesClient::EnsureLoaded() {
    if (_loaded) return;
    // Load empties the record before it reads, so a second call would throw away steps not yet
    // written.
    _loaded = true;
    _record.Load(FilePath());
}

void LocalGamesClient::SaveIfChanged() {
    if (!_dirty) return;
    // a failed write is logged; the whole record goes out again with the next change
    _dirty = false;
    _record.Save(FilePath());
}

void LocalGamesClient::Reply(const Callback& callback, bool success) {
    if (callback) callback(success);
}

}  // namespace Kestravel::GPG
