// Every pizza thrown is judged (cut right, cut wrong or dropped) within the
// time of a throw, on the real scene through an input script, whatever the
// screen does meanwhile; and one judged dropped is already wholly out of view
// in the frame it is judged, as it is drawn.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "app/Autoplayer.h"
#include "app/MenuPlayer.h"
#include "pizza/Pizza.h"
#include "pizza/PizzaSlice.h"
#include "platform/Camera.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "platform/TempFolder.h"
#include "platform/Time.h"
#include "rules/Game.h"
#include "rules/GameProbe.h"
#include "support/ProgramRun.h"

namespace {

using Brascotto::Game;
using Brascotto::Pizza;
using ProgramRun::Judging;

// The built-in player on a phone (as --autoplay --touch), the screen turned between
// portrait and landscape every 50 to 400 frames while it plays.
TEST(JudgedThrows, EveryPizzaIsJudgedWhileTheScreenTurnsBetweenPortraitAndLandscape) {
    PlatformTest::TempFolder data{"judged-throws"};
    ProgramRun::Program p(data.path().string(), 3, true);
    ProgramRun::ScriptedPlay play(p);
    Brascotto::MenuPlayer menus(*p.parts.main, *p.parts.menus, *p.parts.uiCamera);
    Brascotto::Autoplayer player(*p.parts.game, *p.parts.worldCamera, p.parts.bonusSpawner, p.scene.physics().gravity);
    play.PlayAlso([&](Engine::InputFeed& feed) {
        if (!menus.Drive(feed)) player.Drive(feed);
    });
    constexpr int Frames = 60 * 240;
    std::mt19937 rng(3);
    bool portrait = false;
    for (int f = std::uniform_int_distribution<int>(50, 400)(rng); f < Frames;
         f += std::uniform_int_distribution<int>(50, 400)(rng)) {
        portrait = !portrait;
        play.At(f, portrait ? "resize 780 1688" : "resize 1688 780");
    }
    Judging judging(*p.parts.game);
    play.Watch([&] { judging.AfterFrame(); });
    for (int f = 0; f < Frames && judging.failure.empty(); ++f) play.Frame();
    EXPECT_EQ(judging.failure, "") << "after " << play.frame() << " frames; the script:\n" << play.text();
    EXPECT_GT(judging.judged, 50) << "the waves went on";
    EXPECT_GT(p.parts.game->wavesCompleted(), 10);
}

// No cut: every pizza falls back and is dropped. In the frame it is judged dropped
// (the game takes it away in the next), each of its sectors, where it is drawn,
// is wholly below the bottom edge of the view.
TEST(JudgedThrows, APizzaJudgedDroppedIsDrawnWhollyBelowTheBottomEdge) {
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{780, 1688}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        PlatformTest::TempFolder data{"judged-throws"};
        ProgramRun::Program p(data.path().string(), 5, false);
        ProgramRun::ScriptedPlay play(p);
        play.Now("resize " + std::to_string(width) + " " + std::to_string(height));
        ASSERT_TRUE(play.StartGame());
        Game& game = *p.parts.game;
        ASSERT_TRUE(play.RunUntil([&] { return game.state() == Game::STATE::IDLE; }, 60 * 6));
        // many lives, and many pizzas up at once
        Brascotto::GameProbe(game).SetLives(1000);
        Brascotto::GameProbe(game).SetCount(0, 8);
        const Engine::Camera& camera = *p.parts.worldCamera;
        const Engine::PhysicsWorld& physics = p.scene.physics();
        int drops = 0;
        for (int f = 0; f < 60 * 40; ++f) {
            play.Frame();
            for (const Pizza* pizza : game.spawnedPizzas()) {
                if (!pizza || !pizza->IsDead()) continue;
                ++drops;
                for (const Brascotto::PizzaSlice* slice : pizza->_slices) {
                    if (!slice || !slice->gameObject().activeInHierarchy() || !slice->_renderer) continue;
                    const Engine::MeshRenderer& r = *slice->_renderer;
                    ASSERT_NE(r.mesh(), nullptr);
                    // the sector's highest point as it is drawn this frame
                    const Engine::Matrix4 m = physics.RenderMatrix(r.transform());
                    Engine::Vector3 top(0, -1e9f, 0);
                    for (const Engine::Vector3& v : r.mesh()->vertices) {
                        const Engine::Vector3 w(m * Engine::Vector4(v, 1));
                        if (w.y > top.y) top = w;
                    }
                    const float edge =
                        camera.ViewportToWorldPoint({0.5f, 0, top.z - camera.transform().position().z}).y;
                    EXPECT_LT(top.y, edge)
                        << "frame " << play.frame() << ": a sector shows " << top.y - edge << " above the bottom edge";
                }
            }
            if (HasFailure()) break;
        }
        EXPECT_GT(drops, 20);
    }
}

}  // namespace
