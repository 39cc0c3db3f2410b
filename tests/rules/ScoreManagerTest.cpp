/*
 * Drives the score display through a headless host and reads back the texts, visibility flags and
 * label positions it leaves behind. Each test sets the static counters in PersistentStats or calls
 * ScoreManager's static functions, then runs frames, because the shown texts change during a frame
 * and not when a counter is written. AddScore is the exception: it counts the points and launches
 * a label before the next frame. The counters belong to no scene, so they carry over when one
 * scene is destroyed or a second one is built within a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/headless/HeadlessHost.h"
#include "rules/PersistentStats.h"
#include "rules/ScoreManager.h"
#include "rules/SliceScore.h"
#include "rules/StatsFixture.h"
#include "spawning/Pool.h"

using Brascotto::PersistentStats;
using Brascotto::ScoreManager;
using Brascotto::SliceScore;

namespace {

// Well away from the launch points used below, so a label parked at the root can be told from one
// still in flight.
const Engine::Vector3 ROOT_POSITION{0, -50, 0};

// the top bar's score furniture and a ring of floating labels under a root
struct ScoreScene {
    // Declared before the host, which is constructed from it; members are built in this order and
    // destroyed in reverse.
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    ScoreManager* manager = nullptr;
    Engine::TextMesh* score = nullptr;
    Engine::TextMesh* high = nullptr;
    Engine::TextMesh* multiplier = nullptr;
    Engine::SpriteRenderer* multiplierLabel = nullptr;
    Pool* pool = nullptr;

    explicit ScoreScene(int labels = 3) {
        scene.BeginBuild();
        auto& root = scene.CreateObject("Labels");
        root.transform().SetPosition(ROOT_POSITION);
        pool = &root.AddComponent<Pool>();
        pool->_poolRoot = &root.transform();
        pool->_poolSize = labels;
        pool->_managed = false;
        // Each label writes its text twice, on its own object and on a child for the shadow, so
        // both meshes must be set here.
        pool->_template = [](Engine::Scene& s, Engine::Transform* parent) -> Engine::GameObject& {
            auto& go = s.CreateObject("SliceScore", parent);
            auto& label = go.AddComponent<SliceScore>();
            label._text = &go.AddComponent<Engine::TextMesh>();
            auto& shadow = s.CreateObject("Shadow", &go.transform());
            label._shadow = &shadow.AddComponent<Engine::TextMesh>();
            return go;
        };

        auto& bar = scene.CreateObject("Score");
        score = &scene.CreateObject("ScoreText", &bar.transform()).AddComponent<Engine::TextMesh>();
        high = &scene.CreateObject("HighScoreText", &bar.transform()).AddComponent<Engine::TextMesh>();
        multiplier = &scene.CreateObject("MultiplierText", &bar.transform()).AddComponent<Engine::TextMesh>();
        multiplierLabel =
            &scene.CreateObject("MultiplierLabel", &bar.transform()).AddComponent<Engine::SpriteRenderer>();
        manager = &bar.AddComponent<ScoreManager>();
        manager->_scoreText = score;
        manager->_highScoreText = high;
        // The same TextMesh is passed as the text to write and as the renderer to switch, so the
        // tests read both from one object.
        manager->_multiplierText = multiplier;
        manager->_multiplierRenderer = multiplier;
        manager->_multiplierLabel = multiplierLabel;
        manager->_pool = pool;
        scene.EndBuild();
    }

    // Gives null when the pool entry is not a SliceScore.
    SliceScore* Label(int i) const { return dynamic_cast<SliceScore*>(pool->PoolAt(i)); }
};

}  // namespace

class ScoreManagerTest : public RulesTest::StatsFixture {};

TEST_F(ScoreManagerTest, TheShownScoreClosesHalfTheGapThenJumps) {
    struct Case {
        int highScore;
        // what the high score text shows while the score counts up
        bool highFollows;
    };
    // A saved high score of 0 is beaten from the first counted point, so its text runs along with
    // the score; 1000 is never reached and stays put.
    for (const Case c : {Case{0, true}, Case{1000, false}}) {
        SCOPED_TRACE(c.highScore);
        // The fixture is set up once per test, not once per case, and the first case leaves a
        // session score of 100 behind.
        PersistentStats::ResetAll();
        PersistentStats::HighScore = c.highScore;
        ScoreScene s;
        s.host.Frame();
        EXPECT_EQ(s.high->text(), std::to_string(c.highScore));

        PersistentStats::SessionScore = 100;
        // Half the gap is rounded down: 75 + 25 / 2 = 87, then 87 + 13 / 2 = 93. The remaining gap
        // of 7 is closed in one step, where halving would have given 96.
        for (const int shown : {50, 75, 87, 93, 100}) {
            s.host.Frame();
            EXPECT_EQ(ScoreManager::displayedScore(), shown);
            EXPECT_EQ(s.score->text(), std::to_string(shown));
            EXPECT_EQ(s.high->text(), c.highFollows ? std::to_string(shown) : std::to_string(c.highScore));
        }
    }
}

TEST_F(ScoreManagerTest, ALowerScoreShowsAtOnceAndResetRedrawsTheSameScore) {
    ScoreScene s;
    // A gap of 8 is already small enough to be closed in a single frame.
    PersistentStats::SessionScore = 8;
    s.host.Frame();
    EXPECT_EQ(s.score->text(), "8");

    PersistentStats::SessionScore = 0;
    s.host.Frame();
    EXPECT_EQ(s.score->text(), "0");

    // The score stays 0 from here on, so the text can only be put right if the reset forces a
    // redraw of an unchanged value.
    s.score->SetText("stale");
    ScoreManager::ResetScoreDisplay();
    s.host.Frame();
    EXPECT_EQ(s.score->text(), "0");
}

TEST_F(ScoreManagerTest, TheMultiplierShowsFromThreeAsOneLessAndHidesAfterADrop) {
    ScoreScene s;
    s.host.Frame();
    struct Step {
        int multiplier;
        bool shown;
        const char* text;
    };
    // three right pizzas in a row, then a dropped one
    const Step steps[] = {{2, false, ""}, {3, true, "2"}, {4, true, "3"}, {1, false, "3"}};
    EXPECT_FALSE(s.multiplier->enabled());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.multiplier);
        PersistentStats::Multiplier = step.multiplier;
        s.host.Frame();
        EXPECT_EQ(s.multiplier->enabled(), step.shown);
        EXPECT_EQ(s.multiplierLabel->enabled(), step.shown);
        EXPECT_EQ(s.multiplier->text(), step.text);
    }
}

TEST_F(ScoreManagerTest, AHighScoreRaisedBySaveIsShownOnceTheSessionIsBelowIt) {
    ScoreScene s;
    PersistentStats::HighScore = 40;
    PersistentStats::SessionScore = 50;
    // Four frames are just enough: 25, 37, 43, then the last 7 at once.
    s.host.Run(4);
    EXPECT_EQ(s.high->text(), "50") << "the running new high score";
    // Save must come before the session is cleared, since it is what lifts the stored 40 to 50.
    // After that the text comes from the stored value and no longer from the running score.
    PersistentStats::Save();
    PersistentStats::ResetSessionStats();
    s.host.Frame();
    EXPECT_EQ(s.high->text(), "50");
    EXPECT_EQ(s.score->text(), "0");
}

TEST_F(ScoreManagerTest, AddScoreLaunchesALabelThatRisesThenParksAtTheRoot) {
    ScoreScene s;
    s.host.Frame();
    const Engine::Vector3 at{2, 3, 0};
    ScoreManager::AddScore(15, at);
    EXPECT_EQ(PersistentStats::SessionScore, 15);

    SliceScore* label = s.Label(0);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->state(), SliceScore::MOVING_UP);
    EXPECT_EQ(label->_text->text(), "+15");
    EXPECT_EQ(label->_shadow->text(), "+15");
    EXPECT_EQ(label->transform().position(), at);

    s.host.Frame();
    // Labels rise 15 units a second and a frame lasts a sixtieth, so one frame lifts this one from
    // 3 to 3.25.
    EXPECT_NEAR(label->transform().position().y, 3 + 15.0f / 60, 1e-4);
    EXPECT_EQ(label->transform().position().x, 2);

    // a quarter second of level time, with a frame to spare
    s.host.Run(15);
    EXPECT_EQ(label->state(), SliceScore::IDLE);
    EXPECT_EQ(label->transform().position(), ROOT_POSITION);
    EXPECT_EQ(label->ReturnPos, &s.pool->gameObject().transform());
}

TEST_F(ScoreManagerTest, LabelsAreHandedOutInTurnAndPointsCountWithoutAny) {
    ScoreScene s(2);
    s.host.Frame();
    ScoreManager::AddScore(5, {0, 0, 0});
    ScoreManager::AddScore(10, {1, 0, 0});
    // With two labels the third call takes the first one again, though no frame has run and it has
    // not finished rising.
    ScoreManager::AddScore(20, {2, 0, 0});
    EXPECT_EQ(s.Label(0)->_text->text(), "+20") << "the ring came round to the first label";
    EXPECT_EQ(s.Label(1)->_text->text(), "+10");
    EXPECT_EQ(PersistentStats::SessionScore, 35);

    ScoreScene empty(0);
    empty.host.Frame();
    ScoreManager::AddScore(7, {0, 0, 0});
    EXPECT_EQ(PersistentStats::SessionScore, 42) << "an empty pool still counts the points";
}

TEST_F(ScoreManagerTest, WithoutAManagerAddScoreOnlyCounts) {
    {
        ScoreScene s;
        // Leaving the block destroys the scene and its manager, which is why instance() is null
        // afterwards.
        s.host.Frame();
    }
    EXPECT_EQ(ScoreManager::instance(), nullptr);
    ScoreManager::AddScore(9, {0, 0, 0});
    EXPECT_EQ(PersistentStats::SessionScore, 9);
    // SetScore replaces the 9 where AddScore would have made it 12.
    ScoreManager::SetScore(3);
    EXPECT_EQ(PersistentStats::SessionScore, 3);
}
