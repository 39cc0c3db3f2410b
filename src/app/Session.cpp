// One session of the program (Session.h): options, the scene and its players,
// the summary and the recording.
#include "app/Session.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/NetworkGamesClient.h"
#include "app/Summary.h"
#include "platform/Application.h"
#include "platform/DataFolder.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/TextureCache.h"
#include "tools/DemoScene.h"
#include "tools/RenderBenchScene.h"
#include "tools/showcase/ShowcaseScene.h"

namespace Brascotto::Session {

std::optional<Brascotto::Recording> TheReplay;
std::uint32_t TheSeed = 0;

void ApplyOptions(const Options& options) {
    if (options.seed) {
        TheSeed = *options.seed;
        Engine::Random::Seed(TheSeed);
    } else {
        TheSeed = Engine::Random::SeedFromClock();
    }
    if (!options.lang.empty()) Engine::Application::SetSystemLanguage(options.lang);
    Engine::Application::SetDataPath(
        options.dataDir.empty() ? Engine::DefaultDataFolder(ProgramOrganisation, ProgramName) : options.dataDir);
    if (options.touch) Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    if (options.dpi) Engine::Screen::ReportDpi(*options.dpi);
        // the painted pictures are kept in the user's cache folder; BRASCOTTO_NO_CACHE=1
        // paints every one afresh and keeps none (tests, and runs that must not share state).
        // A page paints them afresh: its files live in memory, which the copies would only fill.
#ifndef __EMSCRIPTEN__
    if (const char* off = std::getenv("BRASCOTTO_NO_CACHE"); !off || std::string(off) != "1")
        Engine::TextureCache::SetFolder(Engine::TextureCache::DefaultFolder(ProgramName));
#endif
}

Played BuildScene(const Options& options, Engine::Scene& scene, Brascotto::WatchedGame::Stage stage) {
    Played p;
    Engine::Settings::Load();
    // the session's starting point, before anything built can change it
    if (TheReplay) Brascotto::Replay::PrepareSettings(TheReplay->header());
    // a replay is played against the local client, which answers sign-ins as recorded
    else
        Brascotto::NetworkGamesClient::Install(options.gamesServer);
    Brascotto::Recording::Header session = Brascotto::Recorder::SessionHeader(TheSeed);
    if (options.bench) {
        Brascotto::BuildRenderBenchScene(scene);
    } else if (options.demo) {
        Brascotto::BuildDemoScene(scene);
    } else if (options.showcase) {
        Brascotto::BuildShowcaseScene(scene);
    } else {
        p.isGame = true;
        p.game = Brascotto::BuildGameScene(scene);
        // before the first frame, in which the spawner makes its pool
        if (options.crowd > 0) p.crowd = std::make_unique<Brascotto::Crowd>(p.game, options.crowd);
        if (options.autoplay) {
            p.autoplayer = std::make_unique<Brascotto::Autoplayer>(*p.game.game, *p.game.worldCamera,
                                                                   p.game.bonusSpawner, scene.physics().gravity);
            p.menuPlayer = std::make_unique<Brascotto::MenuPlayer>(*p.game.main, *p.game.menus, *p.game.uiCamera);
        }
        if (!options.screens.empty()) p.screens = std::make_unique<Brascotto::FlowScreens>(p.game, options.screens);
        // a crowd plays by other rules (no life is lost): no recording of it could prove a game
        if (TheReplay)
            p.replay = std::make_unique<Brascotto::Replay>(scene, *TheReplay, p.game.gamesClient);
        else if (!p.crowd)
            p.recorder = std::make_unique<Brascotto::Recorder>(scene, std::move(session), p.game.main);
        if (!TheReplay && !p.crowd)
            p.watcher = std::make_unique<Brascotto::Watcher>(scene, p.game.gamesClient, std::move(stage));
    }
    return p;
}

void PrintSummary(const Options& options, const Played& p, int frames, double seconds) {
    if (!options.summary) return;
    std::string line;
    if (p.replay) {
        line = Brascotto::ReplaySummary(frames, p.replay->seconds(), p.game.main, p.game.game).dump();
    } else {
        line =
            Brascotto::SummaryLine(frames, seconds, p.isGame ? p.game.main : nullptr, p.isGame ? p.game.game : nullptr,
                                   p.autoplayer ? p.autoplayer->strokes() : 0, p.crowd.get());
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void WriteRecord(const Options& options, Played& p) {
    if (!options.record.empty() && p.recorder) p.recorder->Write(options.record);
}

bool LoadScript(const Options& options, Played& p) {
    if (options.inputScript.empty()) return true;
    std::string error;
    p.script = Brascotto::InputScript::Load(options.inputScript, error);
    if (!p.script) std::fprintf(stderr, "brascotto: --script: %s\n", error.c_str());
    return p.script.has_value();
}

}  // namespace Brascotto::Session
