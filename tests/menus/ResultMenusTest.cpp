/*
 * Checks what the game-over and statistics menus write into their texts. The fixture builds both
 * menus, wires a text and a shadow for each value and starts them. Tests then set the static
 * counters of PersistentStats, show a menu, run frames and read the texts back. The game-over menu
 * draws on the session counters and counts its score up over time, while the statistics menu shows
 * the lifetime counters. Because those counters are static, they are reset before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "MenuScene.h"
#include "menus/GameOverMenu.h"
#include "menus/StatsMenu.h"
#include "platform/TextMesh.h"
#include "rules/PersistentStats.h"
#include "sound/SoundScene.h"

using Brascotto::PersistentStats;

namespace {

// the game-over and statistics menus with every text (and shadow) they fill
class ResultMenusTest : public ::testing::Test {
protected:
    // the statistics file goes to a folder of this test's own
    SoundTest::TempDataDir data;
    // Declaration order is construction order here: the host and the UI helper need the scene, and
    // the two menu references below are made by calling the helper.
    Engine::Scene scene;
    Engine::HeadlessHost host{scene, MenuTest::FrameTime};
    MenuTest::Ui ui{scene};
    Brascotto::GameOverMenu& over = ui.AddMenu<Brascotto::GameOverMenu>("GameOver", {{"Restart", 11}, {"Main", 12}});
    Brascotto::StatsMenu& stats = ui.AddMenu<Brascotto::StatsMenu>("Stats", {{"Back", 2}});
    Engine::GameObject* marker = nullptr;
    Engine::GameObject* background = nullptr;

    // The object is attached below the given parent. Both menus use the same names, such as
    // Pizzas, so the texts are told apart by parent and pointer, not by name.
    Engine::TextMesh* Text(const std::string& name, Engine::Transform& parent) {
        return &scene.CreateObject(name, &parent).AddComponent<Engine::TextMesh>();
    }
    // The texts are wired before Go, so the menus start with their fields filled in. The two
    // frames then let them take their first steps before a test shows one.
    void SetUp() override {
        PersistentStats::ResetAll();
        scene.BeginBuild();
        Engine::Transform& o = over._ui->transform();
        marker = &scene.CreateObject("NewHighScore", &o);
        background = &scene.CreateObject("ScoreBackground", &o);
        over._newHighScore = marker;
        over._scoreBackground = background;
        over._highScore = Text("Score", o);
        over._highScoreShadow = Text("ScoreShadow", o);
        over._bestScore = Text("Best", o);
        over._bestScoreShadow = Text("BestShadow", o);
        over._pizzas = Text("Pizzas", o);
        over._pizzasShadow = Text("PizzasShadow", o);
        over._halfs = Text("Halfs", o);
        over._halfsShadow = Text("HalfsShadow", o);
        over._quarts = Text("Quarts", o);
        over._quartsShadow = Text("QuartsShadow", o);
        over._slices = Text("Slices", o);
        over._slicesShadow = Text("SlicesShadow", o);
        Engine::Transform& s = stats._ui->transform();
        stats._pizzas = Text("Pizzas", s);
        stats._pizzasShadow = Text("PizzasShadow", s);
        stats._halfs = Text("Halfs", s);
        stats._halfsShadow = Text("HalfsShadow", s);
        stats._quarts = Text("Quarts", s);
        stats._quartsShadow = Text("QuartsShadow", s);
        stats._slices = Text("Slices", s);
        stats._slicesShadow = Text("SlicesShadow", s);
        scene.EndBuild();
        over.Go();
        stats.Go();
        host.Run(2);
    }
    // The counters outlive the fixture, so values left here would reach whichever test runs next
    // in the process.
    void TearDown() override { PersistentStats::ResetAll(); }

    // the four counters as shown, each text followed by its shadow
    template <typename M>
    static std::vector<std::string> Counters(const M& m) {
        // A template serves both menus because they name these eight fields alike. With text and
        // shadow side by side, a shadow that was not updated shows up as an unequal pair.
        std::vector<std::string> shown;
        for (const Engine::TextMesh* t : {m._pizzas, m._pizzasShadow, m._halfs, m._halfsShadow, m._quarts,
                                          m._quartsShadow, m._slices, m._slicesShadow})
            shown.push_back(t->text());
        return shown;
    }
};

}  // namespace

TEST_F(ResultMenusTest, GameOverTellsANewHighScoreOnlyWhenBeaten) {
    struct Row {
        int stored, session;
        bool marker;
        const char* shown;
    };
    // The equal rows, 150 against 150 and 0 against 0, pin the rule down: the session score has to
    // be greater than the stored one for the marker to appear.
    for (const Row& r : std::vector<Row>{{100, 150, true, "150"},
                                         {150, 150, false, "150"},
                                         {200, 150, false, "150"},
                                         {0, 0, false, "0"},
                                         {0, 5, true, "5"}}) {
        SCOPED_TRACE(std::to_string(r.stored) + " vs " + std::to_string(r.session));
        // the stored best is the one in memory: no file of an earlier row to merge with
        std::filesystem::remove(PersistentStats::FilePath());
        PersistentStats::HighScore = r.stored;
        PersistentStats::SessionScore = r.session;
        // Showing comes before saving on purpose. Once Save has raised the best score to 150, a
        // session of 150 no longer beats it, so the menu has to decide about the marker from the
        // values it finds here.
        over.Show(true);
        // the main flow saves right after showing, which raises the stored best score
        PersistentStats::Save();
        // This confirms that the stored best really changed under the open menu, as the checks
        // below depend on it.
        ASSERT_EQ(PersistentStats::HighScore, std::max(r.stored, r.session));
        host.Frame();
        EXPECT_TRUE(over._ui->activeSelf());
        // the best so far beside it at once, whether or not this game set it
        EXPECT_EQ(over._bestScore->text(), std::to_string(std::max(r.stored, r.session)));
        EXPECT_EQ(over._bestScoreShadow->text(), over._bestScore->text());
        // the score counts up from 0, never back, and lands on the session's, within the holds (4 s)
        int last = 0, frames = 0;
        // The bound of 240 frames keeps a stuck counter from looping for ever. At 0.02 s a frame,
        // the check after the loop asks for fewer than 180 frames, or 3.6 s. A session score of 0
        // leaves the loop at once.
        for (; frames < 240 && over.shownScore() != r.session; ++frames) {
            EXPECT_GE(over.shownScore(), last);
            last = over.shownScore();
            host.Frame();
        }
        EXPECT_LT(frames, 180);
        EXPECT_EQ(over._highScore->text(), r.shown);
        EXPECT_EQ(over._highScoreShadow->text(), r.shown);
        // Marker and background exclude each other: exactly one of them is active in each row.
        EXPECT_EQ(marker->activeSelf(), r.marker);
        EXPECT_EQ(background->activeSelf(), !r.marker);
        // Hiding the menu and running a frame lets the next row begin with a fresh showing and a
        // count from 0.
        over.Show(false);
        host.Frame();
    }
}

TEST_F(ResultMenusTest, GameOverShowsTheSessionCountersAndHidesItsButtonsOnHide) {
    PersistentStats::SessionPizzasSlicedGood = 12;
    PersistentStats::SessionHalves = 7;
    PersistentStats::SessionQuarters = 30;
    PersistentStats::SessionSlices = 0;
    // The lifetime counter gets a value far from the session's 12, so a menu reading the wrong one
    // would show 999.
    PersistentStats::PizzasSlicedGood = 999;
    over.Show(true);
    host.Frame();
    // A counter of zero is written as "0" and not left blank.
    EXPECT_EQ(Counters(over), (std::vector<std::string>{"12", "12", "7", "7", "30", "30", "0", "0"}));

    over.Show(false);
    host.Frame();
    // Hiding switches off each button itself, not just the UI object above them. That is why
    // showing the menu again does not bring them back and ShowButtons has to be called.
    for (auto* b : over._buttons) EXPECT_FALSE(b->gameObject().activeSelf());
    over.Show(true);
    host.Frame();
    for (auto* b : over._buttons) EXPECT_FALSE(b->gameObject().activeSelf()) << "they come back only when asked";
    over.ShowButtons(true);
    for (auto* b : over._buttons) EXPECT_TRUE(b->gameObject().activeSelf());
}

TEST_F(ResultMenusTest, StatisticsShowTheLifetimeCountersAsTheyWereWhenAsked) {
    PersistentStats::PizzasSlicedGood = 1234;
    PersistentStats::Halves = 56;
    PersistentStats::Quarters = 7;
    PersistentStats::Slices = 89012;
    PersistentStats::SessionHalves = 3;
    stats.Show(true);
    // The counter changes after Show but before any frame. The text must still read 1234, so the
    // values are taken during the call and not in a later step.
    PersistentStats::PizzasSlicedGood = 2000;
    host.Run(3);
    EXPECT_TRUE(stats._ui->activeSelf());
    EXPECT_EQ(Counters(stats), (std::vector<std::string>{"1234", "1234", "56", "56", "7", "7", "89012", "89012"}));
    stats.Show(false);
    host.Frame();
    EXPECT_FALSE(stats._ui->activeSelf());
    // The counter stands at 2000 by now, so a menu that refreshed its texts while closing would
    // show that instead.
    EXPECT_EQ(stats._pizzas->text(), "1234") << "hiding writes nothing";
}
