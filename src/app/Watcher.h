// Brascotto::Watcher: the program's side of the leaderboard's "watch"
// (RecordedGames): where each row's recorded game is, fetching the shared
// board's from the games client on demand into a small cache in the data
// folder (CacheFolder, the CACHE_KEPT newest), and the game played back
// (WatchedGame) once it is here.
//
// The player's own best game is recordings/best.brec (Recorder::BestPath),
// offered on the row of its score while the file's claim matches it. A fetched
// game is played when it arrives only while the leaderboard is still open; a
// fetch that fails (offline, a game no longer kept) marks its row unavailable
// until it is asked for again.
//
// The program calls BeforeFrame and AfterFrame around each frame of the host;
// a game asked for starts after the host's frame, never inside the scene's step.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/WatchedGame.h"
#include "games_services/RecordedGames.h"
#include "platform/Event.h"

namespace Engine {
class Scene;
}
namespace Kestravel::GPG {
class LocalGamesClient;
}

namespace Brascotto {

class Watcher : public RecordedGames {
public:
    // fetched recordings kept at most; the oldest make room
    static constexpr std::size_t CACHE_KEPT = 8;
    static std::string CacheFolder();

    // home: the player's scene; client (may be null) fetches the shared board's games
    Watcher(Engine::Scene& home, Kestravel::GPG::LocalGamesClient* client, WatchedGame::Stage stage);
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;
    ~Watcher() override;

    // RecordedGames
    std::optional<std::int64_t> OwnBestScore() const override;
    OFFER Offer(const std::string& id) const override;
    void Watch(const std::string& id, const std::string& name) override;

    // around each frame of the host
    void BeforeFrame();
    void AfterFrame();
    // ends a game being played back now; the player's scene is back
    void Stop() { _watched.reset(); }

    // a recorded game is being played back
    bool watching() const { return _watched != nullptr; }
    const WatchedGame* watched() const { return _watched.get(); }
    // games played back so far (tests, the page's status)
    int watches() const { return _watches; }

private:
    void Fetched(const std::string& id, bool ok);
    // keeps the cache within CACHE_KEPT, the newest first
    void Prune();
    std::string CachePath(const std::string& id) const;
    void MarkFetch(const std::string& id, OFFER offer);

    Engine::Scene& _home;
    Kestravel::GPG::LocalGamesClient* _client;
    WatchedGame::Stage _stage;
    Engine::ListenerId _fetchedListener = 0;
    // ids of the recordings in the cache
    std::vector<std::string> _kept;
    // ids being fetched (FETCHING) or whose fetch failed (UNAVAILABLE)
    struct Fetch {
        std::string id;
        OFFER offer;
    };
    std::vector<Fetch> _fetches;
    // the game asked for: its id while it is fetched, its file once it can start
    std::string _wanted;
    std::string _wantedName;
    std::string _startPath;
    std::unique_ptr<WatchedGame> _watched;
    int _watches = 0;
};

}  // namespace Brascotto
