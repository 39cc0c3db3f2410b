// The leaderboard's "watch": the real scene on the headless backend, with the
// program's recorder and watcher around every frame as main() has them. A
// row's recorded game is played back in the same program, its score rising,
// and the player comes back to the board exactly as they left it: their
// statistics and files as they were, and their own session still a recording
// that replays to the very figures they played.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/Autoplayer.h"
#include "app/NetworkGamesClient.h"
#include "app/Recorder.h"
#include "app/Recording.h"
#include "app/Summary.h"
#include "app/Watcher.h"
#include "games_services/GamesClientChoice.h"
#include "games_services/GamesServicesOverlay.h"
#include "localization/MultiLanguageText.h"
#include "localization/Texts.h"
#include "platform/Settings.h"
#include "platform/TextMesh.h"
#include "rules/PersistentStats.h"
#include "scene/MenuTaps.h"
#include "support/ProgramProcess.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using Brascotto::GamesServicesOverlay;
using Brascotto::Main;
using Brascotto::RecordedGames;
using Brascotto::WatchedGame;
using Kestravel::Language::Texts;
using Kestravel::UI::Menu::BUTTONS;
using OFFER = RecordedGames::OFFER;
using S = Brascotto::PersistentStats;

class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "brascotto-watch-XXXXXX").string();
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

// every file of a folder and its bytes, but for the watched games' cache
std::map<std::string, std::string> Files(const std::string& folder) {
    std::map<std::string, std::string> files;
    std::error_code error;
    for (const auto& e : fs::recursive_directory_iterator(folder, error)) {
        if (!e.is_regular_file()) continue;
        const std::string name = fs::relative(e.path(), folder).string();
        if (name.rfind("watched/", 0) == 0) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[name] = bytes.str();
    }
    return files;
}

// the lifetime and session figures a watched game must leave alone
std::vector<int> Statistics() {
    return {S::PizzasSpawned, S::PizzasSlicedGood, S::PizzasSlicedBad, S::PizzasDropped, S::Halves,
            S::Quarters,      S::Slices,           S::HighScore,       S::SessionScore,  S::SessionPizzasSlicedGood,
            S::Multiplier};
}

// The program's headless session, as main() runs it: the recorder and the
// watcher around each of the host's frames, the built-in player when asked.
struct Session {
    ProgramRun::Program p;
    Brascotto::Recorder recorder;
    Brascotto::Watcher watcher;
    Brascotto::Autoplayer player;
    bool playing = false;
    int frames = 0;

    Session(const std::string& folder, std::uint32_t seed)
        : p(folder, seed, false),
          recorder(p.scene, Brascotto::Recorder::SessionHeader(seed), p.parts.main),
          watcher(p.scene, p.parts.gamesClient, [this](Engine::Scene& s) { p.host.SetScene(s); }),
          player(*p.parts.game, *p.parts.worldCamera, p.parts.bonusSpawner, p.scene.physics().gravity) {}

    const Main& main() const { return p.main(); }
    GamesServicesOverlay& overlay() { return *p.parts.overlay; }

    void Frame() {
        if (playing && !watcher.watching()) player.Drive(p.host.feed());
        watcher.BeforeFrame();
        p.host.Frame();
        ++frames;
        recorder.AfterFrame();
        watcher.AfterFrame();
    }
    void Run(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    bool RunUntil(const std::function<bool()>& pred, int limit) {
        for (int i = 0; i < limit; ++i) {
            Frame();
            if (pred()) return true;
        }
        return false;
    }
    // Frames until pred() holds, for what the network brings: the headless
    // frames outrun loopback, so each gives the link's thread a moment. At most
    // a minute's worth of moments, then false.
    bool Await(const std::function<bool()>& pred) {
        for (int i = 0; i < 60000; ++i) {
            Frame();
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    bool Until(Main::STATE state, int limit = 60 * 10) {
        return RunUntil([&] { return main().state() == state; }, limit);
    }
    void TapAt(Engine::Vector2 at) {
        p.host.feed().SetMouse(at, true);
        Run(MenuTaps::HoldFrames);
        p.host.feed().SetMouse(at, false);
        Run(MenuTaps::SettleFrames);
    }
    template <typename E>
    bool Tap(const Kestravel::UI::Menu::MenuBase* menu, E id) {
        const Kestravel::UI::Touch* button = MenuTaps::Button(menu, id);
        if (!button || !button->gameObject().activeInHierarchy()) return false;
        TapAt(MenuTaps::PixelOf(*p.parts.uiCamera, *button));
        return true;
    }
    // the pixel over a leaderboard row's watch button
    Engine::Vector2 WatchButton(int row) {
        const auto* watch = overlay()._scoreRows[static_cast<std::size_t>(row)].watch;
        const Engine::Vector3 s = p.parts.uiCamera->WorldToScreenPoint(watch->transform().position());
        return {s.x, s.y};
    }
    // a press on a row's watch button, released the next frame: the frame the watch starts in follows
    void PressWatch(int row) {
        const Engine::Vector2 at = WatchButton(row);
        p.host.feed().SetMouse(at, true);
        Frame();
        p.host.feed().SetMouse(at, false);
        Frame();
    }

    // from the start to a game in play, past the first start's language menu
    bool StartGame() {
        if (!RunUntil(
                [&] {
                    return main().state() == Main::STATE::SHOWING_INITIAL_LANGUAGE_MENU ||
                           main().state() == Main::STATE::SHOWING_MAIN_MENU;
                },
                60 * 10))
            return false;
        Run(2);
        if (main().state() == Main::STATE::SHOWING_INITIAL_LANGUAGE_MENU) {
            if (!Tap(p.parts.menus->_languageMenu, Brascotto::LanguageMenu::ENGLISH)) return false;
            if (!Until(Main::STATE::SHOWING_MAIN_MENU, 60)) return false;
            Run(2);
        }
        if (!Tap(p.parts.menus->_mainMenu, BUTTONS::START)) return false;
        return Until(Main::STATE::SHOWING_GAME, 60);
    }
    // the built-in player plays a while, then nobody does until the game is over
    bool PlayAndLose(int seconds) {
        playing = true;
        Run(60 * seconds);
        playing = false;
        p.host.feed().SetMouse({1, 1}, false);
        if (!Until(Main::STATE::SHOWING_GAME_OVER_MENU, 60 * 40)) return false;
        Run(3);
        return true;
    }
    // from the game-over menu to the leaderboard page
    bool OpenLeaderboard() {
        if (!Tap(p.parts.menus->_gameOverMenu, BUTTONS::MAIN_MENU) || !Until(Main::STATE::SHOWING_MAIN_MENU))
            return false;
        Run(2);
        if (!Tap(p.parts.menus->_mainMenu, BUTTONS::STATS) || !Until(Main::STATE::SHOWING_STATS_MENU)) return false;
        Run(2);
        if (!Tap(p.parts.menus->_statsMenu, BUTTONS::SHOW_LEADERBOARDS)) return false;
        return RunUntil([&] { return overlay().IsOpen() && main().state() == Main::STATE::SHOWING_STATS_MENU; },
                        60 * 5) &&
               overlay().page() == GamesServicesOverlay::PAGE::LEADERBOARDS;
    }

    // The watch started, played to its end (or until stop() says to stop it,
    // checked once it plays): the highest score seen while it played.
    int WatchToTheEnd(const std::function<bool()>& stop = nullptr) {
        int best = -1;
        EXPECT_TRUE(RunUntil([&] { return watcher.watching(); }, 60 * 5)) << "the watch starts";
        for (int i = 0; i < 60 * 300 && watcher.watching(); ++i) {
            if (watcher.watched()->state() == WatchedGame::STATE::PLAYING) {
                best = std::max(best, S::SessionScore);
                if (stop && stop()) break;
            }
            Frame();
        }
        return best;
    }
};

// what replaying a session's recording gives, without what belongs to the run
nlohmann::json Figures(nlohmann::json j) {
    for (const char* own : {"frames", "seconds", "strokes", "replay", "rules", "last_game"}) j.erase(own);
    return j;
}

}  // namespace

TEST(Watch, TheOwnBestGamePlaysBackAndThePlayerComesBackToTheBoardUntouched) {
    Folder data;
    Session s(data.path(), 5);
    ASSERT_TRUE(s.StartGame());
    ASSERT_TRUE(s.PlayAndLose(25));
    const int scored = S::SessionScore;
    ASSERT_GT(scored, 0);
    const auto best = Brascotto::Recording::Load(Brascotto::Recorder::BestPath());
    ASSERT_TRUE(best.recording.has_value()) << best.reason;
    ASSERT_EQ(best.recording->header().claimedScore, scored);
    ASSERT_TRUE(s.OpenLeaderboard());

    // the best game's row offers it, in the player's language
    GamesServicesOverlay& board = s.overlay();
    const auto& row = board._scoreRows[0];
    EXPECT_EQ(row.score->text(), std::to_string(scored));
    ASSERT_EQ(board.WatchOffer(0), OFFER::WATCH);
    EXPECT_TRUE(row.watch->activeInHierarchy());
    EXPECT_EQ(row.watchLabel->_text.front()->text(), Texts::Get(Texts::TEXTS::WATCH));
    EXPECT_EQ(board.WatchOffer(1), OFFER::NONE);

    const auto files = Files(data.path());
    const auto statistics = Statistics();
    const int playerFrame = Engine::Time::FrameCount();

    // watched to its end: the same game, its score rising to what it scored, the player's note over it
    s.PressWatch(0);
    bool noted = false;
    const int watched = s.WatchToTheEnd([&] {
        noted = noted || (Engine::Scene::Current() && Engine::Scene::Current()->Find("Watch Note"));
        return false;
    });
    EXPECT_TRUE(noted);
    EXPECT_EQ(watched, scored) << "the game played back is the one played";
    EXPECT_EQ(s.watcher.watches(), 1);

    // back on the board as it was left
    EXPECT_TRUE(board.IsOpen());
    EXPECT_EQ(board.page(), GamesServicesOverlay::PAGE::LEADERBOARDS);
    EXPECT_EQ(board.state(), GamesServicesOverlay::STATE::SHOWING);
    EXPECT_EQ(s.main().state(), Main::STATE::SHOWING_STATS_MENU);
    EXPECT_EQ(Engine::Time::FrameCount(), playerFrame + 2)
        << "the player's scene stood still but for the tap's two frames";
    EXPECT_EQ(Statistics(), statistics);
    EXPECT_EQ(Files(data.path()), files) << "nothing of the player's folder written";

    // again, stopped by the back key while it plays: back on the board, which stays open
    s.Run(3);
    s.PressWatch(0);
    int playedFrames = 0;
    s.WatchToTheEnd([&] { return ++playedFrames > 120; });
    ASSERT_TRUE(s.watcher.watching());
    s.p.host.feed().PressBack();
    s.Frame();
    EXPECT_FALSE(s.watcher.watching());
    s.Run(3);
    EXPECT_TRUE(board.IsOpen()) << "the back key that ended the watch closed nothing";
    EXPECT_EQ(Statistics(), statistics);

    // the player's session goes on: the board closed, another game played; its
    // recording, which knows nothing of the watches, replays to what was played
    s.TapAt({640, 100});
    ASSERT_FALSE(board.IsOpen());
    s.p.host.feed().PressBack();
    s.Frame();
    ASSERT_TRUE(s.Until(Main::STATE::SHOWING_MAIN_MENU));
    s.Run(2);
    ASSERT_TRUE(s.Tap(s.p.parts.menus->_mainMenu, BUTTONS::START));
    ASSERT_TRUE(s.Until(Main::STATE::SHOWING_GAME, 60));
    ASSERT_TRUE(s.PlayAndLose(20));
    const std::string rec = data.path() + "/session.brec";
    ASSERT_TRUE(s.recorder.Write(rec));
    const auto live = nlohmann::json::parse(
        Brascotto::SummaryLine(s.frames, s.frames / 60.0, s.p.parts.main, s.p.parts.game, 0, nullptr));
    const ProgramProcess::Outcome replayed = ProgramProcess::Run("--headless --replay " + rec + " --summary");
    ASSERT_EQ(replayed.code, 0);
    const auto again = nlohmann::json::parse(replayed.out);
    EXPECT_EQ(Figures(again), Figures(live));
    EXPECT_EQ(again["games"], 2);
    EXPECT_LT(again["frames"].get<int>(), s.frames) << "the watched frames are not the player's";
}

namespace {

// A scores service stand-in on loopback: accounts, the board, and the
// recordings it names (one kept, one gone).
class StubService {
public:
    StubService(std::string board, std::string me, std::string recording, std::string id)
        : _board(std::move(board)), _me(std::move(me)), _recording(std::move(recording)), _id(std::move(id)) {
        _server.Post("/v1/players", [](const httplib::Request&, httplib::Response& r) {
            r.status = 201;
            r.set_content(R"({"player_id":"0123456789abcdef0123456789abcdef","secret":")" + std::string(64, 'a') +
                              R"(","name":"Me"})",
                          "application/json");
        });
        _server.Get("/v1/players/me",
                    [this](const httplib::Request&, httplib::Response& r) { r.set_content(_me, "application/json"); });
        _server.Get("/v1/leaderboard", [this](const httplib::Request&, httplib::Response& r) {
            r.set_content(_board, "application/json");
        });
        _server.Get(R"(/v1/recordings/([0-9a-f]+))", [this](const httplib::Request& q, httplib::Response& r) {
            ++fetches;
            if (q.matches[1] != _id) {
                r.status = 404;
                r.set_content(R"({"error":"not_found","message":"no such recording"})", "application/json");
                return;
            }
            r.set_content(_recording, "application/octet-stream");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::yield();
    }
    ~StubService() {
        _server.stop();
        _thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    std::atomic<int> fetches{0};

private:
    httplib::Server _server;
    std::string _board, _me, _recording, _id;
    int _port = 0;
    std::thread _thread;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

TEST(Watch, ASharedBoardsGameIsFetchedOnDemandKeptAndPlayedBack) {
    // a session recorded by the program itself, as the service keeps its players' best games
    Folder made;
    const std::string rec = made.path() + "/ann.brec";
    ASSERT_EQ(ProgramProcess::Run("--headless --autoplay --seed 3 --seconds 75 --data-dir " + made.path() +
                                  "/data --record " + rec)
                  .code,
              0);
    const auto ann = Brascotto::Recording::Load(rec);
    ASSERT_TRUE(ann.recording.has_value()) << ann.reason;
    const std::string kept(64, 'c'), gone(64, 'd');
    const nlohmann::json board = {
        {"entries",
         {{{"rank", 1}, {"player_id", "ann"}, {"name", "Ann"}, {"score", 999}, {"recording_id", kept}},
          {{"rank", 2}, {"player_id", "bob"}, {"name", "Bob"}, {"score", 500}, {"recording_id", gone}},
          {{"rank", 3}, {"player_id", "cy"}, {"name", "Cy"}, {"score", 10}, {"recording_id", "../../settings"}}}}};
    // the player's own best, below the top: their line comes last, with its rank and its game
    const nlohmann::json best = {{"rank", 12},
                                 {"player_id", "0123456789abcdef0123456789abcdef"},
                                 {"name", "Me"},
                                 {"score", 5},
                                 {"recording_id", kept}};
    const nlohmann::json me = {
        {"player_id", best["player_id"]}, {"name", "Me"}, {"best", best}, {"achievements", nlohmann::json::array()}};
    StubService service(board.dump(), me.dump(), ReadAll(rec), kept);

    // a player of that service, its board kept from last time
    Folder data;
    Engine::Application::SetDataPath(data.path());
    Engine::Settings::Load();
    Brascotto::NetworkGamesClient::Install(service.url());
    std::ofstream(data.path() + "/scores_board.json")
        << nlohmann::json{{"rank", 12}, {"best", 5}, {"best_recording", kept}, {"name", "Me"}, {"board", board}}.dump();
    Session s(data.path(), 8);
    ASSERT_TRUE(s.Await([&] { return s.main().state() == Main::STATE::SHOWING_INITIAL_LANGUAGE_MENU; }))
        << "the splash waits for the account: " << s.main().stateName();
    s.Run(2);
    ASSERT_TRUE(s.Tap(s.p.parts.menus->_languageMenu, Brascotto::LanguageMenu::ENGLISH));
    ASSERT_TRUE(s.Until(Main::STATE::SHOWING_MAIN_MENU, 60));
    s.Run(2);
    ASSERT_TRUE(s.Tap(s.p.parts.menus->_mainMenu, BUTTONS::STATS));
    ASSERT_TRUE(s.Until(Main::STATE::SHOWING_STATS_MENU));
    s.Run(2);
    ASSERT_TRUE(s.Tap(s.p.parts.menus->_statsMenu, BUTTONS::SHOW_LEADERBOARDS));
    GamesServicesOverlay& overlay = s.overlay();
    ASSERT_TRUE(s.RunUntil([&] { return overlay.IsOpen(); }, 60 * 10));

    // the shared rows offer their games; a name that is no recording id offers nothing
    EXPECT_EQ(overlay._scoreRows[0].date->text(), "Ann");
    EXPECT_EQ(overlay.WatchOffer(0), OFFER::WATCH);
    EXPECT_EQ(overlay.WatchOffer(1), OFFER::WATCH);
    EXPECT_EQ(overlay.WatchOffer(2), OFFER::NONE);
    EXPECT_EQ(overlay._scoreRows[3].place->text(), "> 12.") << "the player's rank";
    EXPECT_EQ(overlay.WatchOffer(3), OFFER::WATCH);
    const auto files = Files(data.path());
    const auto statistics = Statistics();

    // a game the service no longer has: asked for, then said to be unavailable; nothing hangs
    s.PressWatch(1);
    EXPECT_EQ(overlay.WatchOffer(1), OFFER::FETCHING);
    EXPECT_EQ(overlay._scoreRows[1].watchLabel->_text.front()->text(), Texts::Get(Texts::TEXTS::WATCH_FETCHING));
    ASSERT_TRUE(s.Await([&] { return overlay.WatchOffer(1) == OFFER::UNAVAILABLE; }));
    EXPECT_EQ(overlay._scoreRows[1].watchLabel->_text.front()->text(), Texts::Get(Texts::TEXTS::WATCH_UNAVAILABLE));
    EXPECT_FALSE(s.watcher.watching());

    // Ann's: fetched, kept in the cache, and played as soon as it is here, to the recorded session's own score
    s.PressWatch(0);
    ASSERT_TRUE(s.Await([&] { return s.watcher.watching(); })) << "fetched, then played";
    const int watched = s.WatchToTheEnd();
    EXPECT_EQ(watched, ann.recording->header().claimedScore);
    EXPECT_GT(watched, 0);
    EXPECT_TRUE(fs::exists(Brascotto::Watcher::CacheFolder() + "/" + kept + ".brec"));
    EXPECT_TRUE(overlay.IsOpen());
    EXPECT_EQ(s.main().state(), Main::STATE::SHOWING_STATS_MENU);
    EXPECT_EQ(Statistics(), statistics);
    EXPECT_EQ(Files(data.path()), files) << "no statistics, record, settings or queued game written";

    // watched again from the cache: no second fetch
    const int fetched = service.fetches;
    s.Run(3);
    s.PressWatch(0);
    ASSERT_TRUE(s.RunUntil([&] { return s.watcher.watching(); }, 10));
    EXPECT_EQ(service.fetches, fetched);
    s.p.host.feed().PressBack();
    s.Frame();
    EXPECT_FALSE(s.watcher.watching());
    // the next scene of this process is built with the local client again
    Kestravel::GPG::SetGamesClientMaker(nullptr);
}
