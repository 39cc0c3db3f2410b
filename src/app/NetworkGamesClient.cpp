/*
 * Puts a scores service behind the local games client: sign-in, scores and the shared board go
 * through a ScoresLink, while the local record is kept up as well. Install() stores the chosen
 * service in the settings and registers this class as the client to make; Awake() later builds the
 * link from those settings. From then on Update() steps the link and TakeNews() carries its
 * answers into settings, cached board and waiting callbacks. Those callbacks are shared by
 * sign-in, sign-out and teardown, and Answer() empties them.
 */
#include "app/NetworkGamesClient.h"

#include "app/Recorder.h"
#include "app/ScoresLink.h"
#include "games_services/GPGInterface.h"
#include "games_services/GPGSIds.h"
#include "games_services/GamesClientChoice.h"
#include "games_services/RecordedGames.h"
#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace Brascotto {

std::string NetworkGamesClient::BoardCachePath() { return Engine::Application::dataPath() + "/scores_board.json"; }

std::string NetworkGamesClient::QueueFolder() { return Engine::Application::dataPath() + "/scores-queue"; }

// Puts the current id and secret away under the old service's name and brings back those kept for
// the new one, so returning to a service finds the same account. The caller saves the settings.
void NetworkGamesClient::SwitchAccount(const std::string& from, const std::string& to) {
    using Engine::Settings;
    // With exceptions off, text that does not parse gives a value that is no object, so missing or
    // damaged data starts as an empty record.
    nlohmann::json kept = nlohmann::json::parse(Settings::GetString(ACCOUNTS_KEY), nullptr, false);
    if (!kept.is_object()) kept = nlohmann::json::object();
    const std::string id = Settings::GetString(PLAYER_ID_KEY);
    if (!from.empty() && !id.empty()) {
        kept[from] = {{"id", id}, {"secret", Settings::GetString(SECRET_KEY)}};
        Settings::DeleteKey(PLAYER_ID_KEY);
        Settings::DeleteKey(SECRET_KEY);
    }
    // Looked up after the old account has been stored, since the insertion above changes the
    // object.
    const auto back = kept.find(to);
    // An account still in place is not overwritten. That happens when an id exists but no old
    // service was named to put it away under.
    if (Settings::GetString(PLAYER_ID_KEY).empty() && back != kept.end() && back->is_object()) {
        const auto keptId = back->find("id"), keptSecret = back->find("secret");
        if (keptId != back->end() && keptId->is_string() && keptSecret != back->end() && keptSecret->is_string()) {
            Settings::SetString(PLAYER_ID_KEY, keptId->get<std::string>());
            Settings::SetString(SECRET_KEY, keptSecret->get<std::string>());
        }
        // The entry leaves the record once its account is the active one, so an account is not
        // held in two places.
        kept.erase(back);
    }
    if (kept.empty())
        Settings::DeleteKey(ACCOUNTS_KEY);
    else
        Settings::SetString(ACCOUNTS_KEY, kept.dump());
}

// Naming no service, or the one already stored, changes no settings and goes straight on to
// choosing the client maker.
void NetworkGamesClient::Install(const std::string& server) {
    using Engine::Settings;
    if (server == "none") {
        SwitchAccount(Settings::GetString(SERVER_KEY), "");
        Settings::DeleteKey(SERVER_KEY);
        Settings::Save();
    } else if (!server.empty() && server != Settings::GetString(SERVER_KEY)) {
        // the same service named again (a page names its own at every visit) leaves
        // the player's own choice as it is: a sign-out stays
        SwitchAccount(Settings::GetString(SERVER_KEY), server);
        Settings::SetString(SERVER_KEY, server);
        // A newly named service turns automatic sign-in on, whatever was set for the one before.
        Settings::SetInt(Kestravel::GPG::GPGInterface::AUTO_LOGIN_KEY, 1);
        Settings::Save();
    }
    // Read back from the settings, so a service stored on an earlier run is used too. Without one
    // the maker is cleared.
    if (Settings::GetString(SERVER_KEY).empty()) {
        Kestravel::GPG::SetGamesClientMaker(nullptr);
        return;
    }
    // The maker captures nothing; the new component reads the service from the settings in
    // Awake(), which is why they are written first.
    Kestravel::GPG::SetGamesClientMaker([](Engine::GameObject& object) -> Kestravel::GPG::LocalGamesClient& {
        return object.AddComponent<NetworkGamesClient>();
    });
}

// Defined where ScoresLink is a complete type, as destroying the owned link needs.
NetworkGamesClient::~NetworkGamesClient() = default;

void NetworkGamesClient::Awake() {
    LocalGamesClient::Awake();
    using Engine::Settings;
    // A copy of the settings as they are now: a service installed later is not seen by this link.
    ScoresLink::Config config;
    config.url = Settings::GetString(SERVER_KEY);
    config.playerId = Settings::GetString(PLAYER_ID_KEY);
    config.secret = Settings::GetString(SECRET_KEY);
    config.name = Settings::GetString(NAME_KEY);
    config.queueFolder = QueueFolder();
    _link = std::make_unique<ScoresLink>(std::move(config));
    // what the service said last time, until it says more
    std::string text, problem;
    // At most 1 MiB is read. If the file cannot be read or holds no object, the fields keep their
    // initial values until a PROFILE arrives.
    if (Engine::Files::ReadText(BoardCachePath(), text, std::size_t{1} << 20, problem)) {
        const auto kept = nlohmann::json::parse(text, nullptr, false);
        if (kept.is_object()) {
            // An unknown rank or best is stored as null, which is no integer, so it stays unset on
            // reading.
            if (kept.contains("rank") && kept["rank"].is_number_integer()) _rank = kept["rank"].get<std::int64_t>();
            if (kept.contains("best") && kept["best"].is_number_integer()) _best = kept["best"].get<std::int64_t>();
            _bestRecording = kept.value("best_recording", "");
            _name = kept.value("name", "");
            _board = kept.value("board", nlohmann::json());
        }
    }
}

// Gives up to SHARED_LINES entries of the board, with the player's own line after them if it was
// not among them. A player ranked 57 below a short list therefore still sees that line.
std::vector<Kestravel::GPG::LocalGamesClient::BoardLine> NetworkGamesClient::SharedBoard() const {
    std::vector<BoardLine> lines;
    if (!_board.is_object() || !_board.contains("entries") || !_board["entries"].is_array()) return lines;
    const std::string me = Engine::Settings::GetString(PLAYER_ID_KEY);
    bool ownShown = false;
    for (const auto& e : _board["entries"]) {
        if (lines.size() >= SHARED_LINES) break;
        if (!e.is_object()) continue;
        BoardLine line;
        line.rank = e.value("rank", std::int64_t{0});
        line.name = e.value("name", "");
        line.score = e.value("score", std::int64_t{0});
        // Without the test for an empty id, entries that carry no player_id would all be marked as
        // the player's own.
        line.own = !me.empty() && e.value("player_id", "") == me;
        line.recordingId = e.value("recording_id", "");
        ownShown = ownShown || line.own;
        lines.push_back(std::move(line));
    }
    if (!ownShown && _rank && _best) lines.push_back({*_rank, _name, *_best, true, _bestRecording});
    return lines;
}

// True means the request was handed to the link, not that the recording is there. The outcome
// comes later through OnRecordingFetched.
bool NetworkGamesClient::FetchRecording(const std::string& recordingId, const std::string& path) {
    if (!_link || !RecordedGames::IsRecordingId(recordingId)) return false;
    _link->FetchRecording(recordingId, path);
    return true;
}

void NetworkGamesClient::Update() {
    // The flag is cleared and _signedIn set before the callbacks run, so they find the client
    // signed in and may call SignIn() or SignOut() themselves.
    if (_answerNextStep) {
        _answerNextStep = false;
        _signedIn = true;
        Answer(true);
    }
    if (_link) _link->Step();
    TakeNews();
    LocalGamesClient::Update();
}

void NetworkGamesClient::TakeNews() {
    ScoresLink::News news;
    while (_link && _link->Poll(news)) {
        switch (news.kind) {
            case ScoresLink::News::KIND::ACCOUNT:
                // Saved at once, because the secret arrives with this news and later starts sign
                // in with it.
                Engine::Settings::SetString(PLAYER_ID_KEY, news.playerId);
                Engine::Settings::SetString(SECRET_KEY, news.secret);
                Engine::Settings::Save();
                break;
            case ScoresLink::News::KIND::SIGNED_IN:
                // With nobody waiting the answer is ignored. SignOut() empties the list, so a late
                // success does not sign the player back in.
                if (!_waiting.empty()) {
                    _signedIn = true;
                    Answer(true);
                }
                break;
            case ScoresLink::News::KIND::SIGN_IN_FAILED:
                // A player already signed in through a stored account stays so when the service
                // cannot be reached.
                if (!_signedIn) Answer(false);
                break;
            // Local progress is raised, not lowered: 120 steps at the service against 100 here
            // adds 20, while 90 against 100 adds nothing.
            case ScoresLink::News::KIND::PROFILE:
                _rank = news.rank;
                _best = news.best;
                _bestRecording = news.bestRecording;
                _name = news.name;
                _board = std::move(news.board);
                Engine::Files::WriteAtomic(BoardCachePath(),
                                           nlohmann::json{{"rank", _rank ? nlohmann::json(*_rank) : nlohmann::json()},
                                                          {"best", _best ? nlohmann::json(*_best) : nlohmann::json()},
                                                          {"best_recording", _bestRecording},
                                                          {"name", _name},
                                                          {"board", _board}}
                                               .dump());
                // the record keeps what is ahead: the service's verified figures, or the
                // local count of games it has not verified yet
                for (const auto& [id, steps] : news.steps)
                    if (const std::int64_t ahead = steps - Steps(id); ahead > 0 && IsSignedIn())
                        LocalGamesClient::IncrementAchievement(
                            id, static_cast<int>(std::min<std::int64_t>(ahead, 1 << 30)), nullptr);
                // The base class's version is called by name: this class's own ReportScore would
                // submit the last recording again.
                if (news.best && IsSignedIn())
                    LocalGamesClient::ReportScore(*news.best, GPGSIds::leaderboard_high_score, nullptr);
                break;
            case ScoresLink::News::KIND::RECORDING:
                OnRecordingFetched.Raise(news.name, news.fetched);
                break;
            case ScoresLink::News::KIND::NOTE:
                Engine::Log::Line(news.text);
                break;
        }
    }
}

void NetworkGamesClient::OnDestroy() {
    // the queue goes out as far as a moment allows; what is left stays on disk for the
    // next start, and an account made meanwhile is kept
    if (_link) {
        // The order matters: Finish() may bring more news, which has to be taken before the link
        // is gone.
        _link->Finish();
        TakeNews();
        _link.reset();
    }
    // Callbacks still waiting are told of a failure instead of being dropped.
    _signedIn = false;
    Answer(false);
    LocalGamesClient::OnDestroy();
}

// The callback is not run inside this call. With a stored account it is answered at the next
// Update(), without waiting for the service; a new player waits for the link's SIGNED_IN or
// SIGN_IN_FAILED.
void NetworkGamesClient::SignIn(Callback callback) {
    _waiting.push_back(std::move(callback));
    if (!_link) return;
    if (_signedIn || !Engine::Settings::GetString(PLAYER_ID_KEY).empty()) _answerNextStep = true;
    // sends what waits in the queue, and makes the account when there is none
    _link->SignIn();
}

// Also withdraws a success due at the next Update(), which would otherwise sign the player in
// again. The stored id and secret stay for the next sign-in.
void NetworkGamesClient::SignOut() {
    _signedIn = false;
    _answerNextStep = false;
    Answer(false);
}

// The link gets the path of the last recording, not the score, so that recording must belong to
// the game being reported. The local record is written whether or not anyone is signed in.
void NetworkGamesClient::ReportScore(std::int64_t score, const std::string& leaderboardId, Callback callback) {
    if (IsSignedIn() && _link) _link->Submit(Recorder::LastPath());
    LocalGamesClient::ReportScore(score, leaderboardId, std::move(callback));
}

void NetworkGamesClient::Answer(bool success) {
    if (_waiting.empty()) return;
    std::vector<Callback> answering;
    // The list is emptied before the first call, so a callback that signs in again adds to a fresh
    // list instead of the one being walked, and none is answered twice.
    answering.swap(_waiting);
    for (const Callback& c : answering)
        if (c) c(success);
}

}  // namespace Brascotto
