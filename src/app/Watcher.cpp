/*
 * Turns a request to watch a recorded game into a playback. Watch either sets _startPath, for the
 * player's own best or a cached file, or starts a fetch whose answer arrives in Fetched and may
 * set it later. AfterFrame picks up _startPath once no game is being played back, loads the file
 * and starts the WatchedGame, to which both frame calls are then passed on. _kept lists the cached
 * ids, while _fetches holds only pending and failed ones, from which Offer answers.
 */
#include "app/Watcher.h"

#include <algorithm>
#include <filesystem>

#include "app/Recorder.h"
#include "app/Recording.h"
#include "games_services/GamesServicesOverlay.h"
#include "games_services/LocalGamesClient.h"
#include "platform/Application.h"
#include "platform/FrontDoor.h"
#include "platform/Log.h"

namespace Brascotto {

namespace fs = std::filesystem;

namespace {
constexpr const char* Kept = ".brec";
}  // namespace

std::string Watcher::CacheFolder() { return Engine::Application::dataPath() + "/watched"; }

Watcher::Watcher(Engine::Scene& home, Kestravel::GPG::LocalGamesClient* client, WatchedGame::Stage stage)
    : _home(home), _client(client), _stage(std::move(stage)) {
    Engine::FrontDoor<RecordedGames>::Register(this);
    if (_client)
        _fetchedListener = _client->OnRecordingFetched.Add([this](const std::string& id, bool ok) { Fetched(id, ok); });
    // With the error code, a cache folder that does not exist yet gives an empty listing instead
    // of an exception.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(CacheFolder(), error))
        if (entry.is_regular_file() && entry.path().extension() == Kept && IsRecordingId(entry.path().stem().string()))
            _kept.push_back(entry.path().stem().string());
}

Watcher::~Watcher() {
    // Ended first, so the parked process state is back before the front door is asked. The client
    // is used only if it is still the registered one; otherwise the pointer is left alone.
    _watched.reset();
    if (_client && Engine::FrontDoor<Kestravel::GPG::GamesServicesClient>::Get() == _client)
        _client->OnRecordingFetched.Remove(_fetchedListener);
    Engine::FrontDoor<RecordedGames>::Release(this);
}

std::string Watcher::CachePath(const std::string& id) const { return CacheFolder() + "/" + id + Kept; }

// Reads the file anew on each call. A missing or refused recording gives no score.
std::optional<std::int64_t> Watcher::OwnBestScore() const {
    const Recording::Result best = Recording::Load(Recorder::BestPath());
    if (!best.recording) return std::nullopt;
    return best.recording->header().claimedScore;
}

// OWN_BEST is tested before the id format because it stands for a local file, not a fetched id. An
// id without a fetch entry can be watched, whether it is cached or has yet to be fetched.
RecordedGames::OFFER Watcher::Offer(const std::string& id) const {
    if (id.empty()) return OFFER::NONE;
    if (id == OWN_BEST) return OFFER::WATCH;
    if (!IsRecordingId(id)) return OFFER::NONE;
    for (const Fetch& f : _fetches)
        if (f.id == id) return f.offer;
    return OFFER::WATCH;
}

// Keeps one entry per id, so Offer finds the latest status and a retry replaces an earlier
// failure.
void Watcher::MarkFetch(const std::string& id, OFFER offer) {
    for (Fetch& f : _fetches)
        if (f.id == id) {
            f.offer = offer;
            return;
        }
    _fetches.push_back({id, offer});
}

void Watcher::Watch(const std::string& id, const std::string& name) {
    if (_watched) return;
    _wantedName = name;
    if (id == OWN_BEST) {
        _startPath = Recorder::BestPath();
        return;
    }
    if (!IsRecordingId(id)) return;
    if (std::find(_kept.begin(), _kept.end(), id) != _kept.end()) {
        _startPath = CachePath(id);
        return;
    }
    std::error_code ignored;
    fs::create_directories(CacheFolder(), ignored);
    // A newer request replaces this id; an earlier fetch that lands afterwards is cached but does
    // not start.
    _wanted = id;
    // Without a client, or when the fetch cannot begin, the row turns unavailable at once. Watch
    // does not look at that mark, so asking again tries again.
    if (_client && _client->FetchRecording(id, CachePath(id)))
        MarkFetch(id, OFFER::FETCHING);
    else
        MarkFetch(id, OFFER::UNAVAILABLE);
}

void Watcher::Fetched(const std::string& id, bool ok) {
    // Dropping the entry is what makes Offer return WATCH after a success; a failure puts a new
    // one in.
    std::erase_if(_fetches, [&](const Fetch& f) { return f.id == id; });
    if (!ok) {
        MarkFetch(id, OFFER::UNAVAILABLE);
        return;
    }
    _kept.push_back(id);
    Prune();
    // played when it comes only if the player still waits on the board for it
    const GamesServicesOverlay* board = GamesServicesOverlay::instance();
    if (id == _wanted && board && board->IsOpen() && board->page() == GamesServicesOverlay::PAGE::LEADERBOARDS)
        _startPath = CachePath(id);
    // Cleared even when the board was closed, so the game does not start by itself later.
    if (id == _wanted) _wanted.clear();
}

void Watcher::Prune() {
    std::vector<std::pair<fs::file_time_type, std::string>> files;
    std::error_code error;
    // A file whose time cannot be read gets the earliest possible time, so it sorts last and is
    // dropped first.
    for (const std::string& id : _kept) files.emplace_back(fs::last_write_time(CachePath(id), error), id);
    if (files.size() <= CACHE_KEPT) return;
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Sorted newest first, so everything from index CACHE_KEPT on goes: of 10 files, those at 8
    // and 9.
    for (std::size_t i = CACHE_KEPT; i < files.size(); ++i) {
        fs::remove(CachePath(files[i].second), error);
        std::erase(_kept, files[i].second);
    }
}

void Watcher::BeforeFrame() {
    if (_watched) _watched->BeforeFrame();
}

void Watcher::AfterFrame() {
    if (_watched) {
        _watched->AfterFrame();
        if (_watched->ended()) _watched.reset();
        return;
    }
    if (_startPath.empty()) return;
    // Emptied before loading, so a file that cannot be played is tried once and not again every
    // frame.
    const std::string path = std::exchange(_startPath, std::string());
    Recording::Result read = Recording::Load(path);
    if (!read.recording) {
        // a kept file gone bad: fetched again next time
        Engine::Log::Line("Watching: " + path + ": " + read.reason);
        const std::string id = fs::path(path).stem().string();
        // The file is deleted only if its id was on the list of cached ones; a refused recording
        // from elsewhere stays on disk.
        if (std::erase(_kept, id) > 0) {
            std::error_code ignored;
            fs::remove(path, ignored);
        }
        return;
    }
    std::string problem;
    // The name is the one given in the latest Watch call. When the start fails, the request is
    // dropped and the player's scene stays staged.
    _watched = WatchedGame::Start(std::move(*read.recording), _wantedName, _home, _stage, problem);
    if (_watched)
        ++_watches;
    else
        Engine::Log::Line("Watching: " + problem);
}

}  // namespace Brascotto
