// A games service's sign-in answer is replayed as it came, in its frame and
// with its outcome, whatever the replay's own client would have answered: a
// service across a network answers late, or fails while the local one would
// not, and the splash waits for the answer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Autoplayer.h"
#include "app/MenuPlayer.h"
#include "app/Recorder.h"
#include "app/Recording.h"
#include "app/Replay.h"
#include "app/Summary.h"
#include "flow/Main.h"
#include "games_services/GPGInterface.h"
#include "games_services/LocalGamesClient.h"
#include "games_services/ScoreReporter.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "scene/GameSceneFixture.h"

namespace {

using Brascotto::Main;
using Brascotto::Recording;
using GameSceneTest::GameSceneFixture;
using Kestravel::GPG::LocalGamesClient;

constexpr std::uint32_t Seed = 21;
constexpr int Frames = 60 * 25;

// what a session came to: the game's figures, whether it is signed in, and the frame its splash ended
struct Outcome {
    nlohmann::json figures;
    bool signedIn = false;
    int splashEnded = -1;
};

void FreshServices() {
    Kestravel::GPG::GPGInterface::ResetAll();
    Brascotto::ScoreReporter::ResetAll();
    Engine::Random::Seed(Seed);
}

// one frame of the host, noting when the splash ends
void Frame(GameSceneFixture& w, Outcome& o) {
    w.host.Frame();
    if (o.splashEnded < 0 && w.parts.main->state() == Main::STATE::LOADING) o.splashEnded = w.host.frames();
}

Outcome Finish(GameSceneFixture& w, Outcome o) {
    o.figures = nlohmann::json::parse(Brascotto::SummaryLine(w.host.frames(), 0, w.parts.main, w.game, 0));
    o.signedIn = w.parts.gamesClient->IsSignedIn();
    return o;
}

}  // namespace

TEST(ReplaySignIn, TheAnswerIsReplayedInItsFrameWithItsOutcome) {
    struct Case {
        const char* what;
        // frames the session's client takes to answer; whether its answer is a failure
        int answerFrames;
        bool fails;
    };
    // five seconds: after the splash's three, so the splash waits for it
    const Case cases[] = {{"a late answer", 300, false}, {"a failure the settings do not tell", 30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes;
        Outcome played;
        {
            FreshServices();
            GameSceneFixture w;
            Engine::Settings::SetInt(Kestravel::GPG::GPGInterface::AUTO_LOGIN_KEY, 1);
            w.parts.gamesClient->SignInFrames = c.answerFrames;
            Brascotto::Recorder recorder(w.scene, Brascotto::Recorder::SessionHeader(Seed), w.parts.main);
            // set after the recording's header was taken: the failure is the service's, not the settings'
            if (c.fails) Engine::Settings::SetInt(LocalGamesClient::SIGN_IN_FAILS_KEY, 1);
            Brascotto::MenuPlayer menus(*w.parts.main, *w.parts.menus, *w.parts.uiCamera);
            Brascotto::Autoplayer player(*w.game, *w.parts.worldCamera, w.parts.bonusSpawner,
                                         w.scene.physics().gravity);
            for (int i = 0; i < Frames; ++i) {
                if (!menus.Drive(w.host.feed())) player.Drive(w.host.feed());
                Frame(w, played);
                recorder.AfterFrame();
            }
            played = Finish(w, played);
            ASSERT_EQ(played.signedIn, !c.fails);
            ASSERT_EQ(played.figures["games"], 1);
            bytes = recorder.Bytes();
        }
        Recording::Result read = Recording::Parse(bytes);
        ASSERT_TRUE(read.recording) << read.reason;
        FreshServices();
        GameSceneFixture w;
        Brascotto::Replay::PrepareSettings(read.recording->header());
        // left to itself this client would answer in three frames, with success
        ASSERT_EQ(w.parts.gamesClient->SignInFrames, 3);
        Brascotto::Replay replay(w.scene, *read.recording, w.parts.gamesClient);
        Outcome replayed;
        while (!replay.finished()) Frame(w, replayed);
        replayed = Finish(w, replayed);
        EXPECT_EQ(replayed.splashEnded, played.splashEnded);
        EXPECT_EQ(replayed.signedIn, played.signedIn);
        EXPECT_EQ(replayed.figures, played.figures);
    }
}
