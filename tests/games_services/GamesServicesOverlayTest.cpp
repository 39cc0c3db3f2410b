/*
 * Takes the games services overlay from sign-in to closing and checks its texts, its states and
 * when it keeps input from the menus. A ScoreReporter call asks for a page, the next frame opens
 * the screen and fills its text meshes, and a press and release or the back key closes it. Numbers
 * set in PersistentStats reach the listing through CheckAchievementsAndReportScore(), so a test
 * sets them, reports, and only then opens the overlay. OverlayTest adds the client, the texts and
 * the overlay's objects to the shared services fixture.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "games_services/GPGSIds.h"
#include "games_services/GamesServicesOverlay.h"
#include "localization/MultiLanguageText.h"
#include "localization/Texts.h"
#include "platform/TextMesh.h"

using namespace ServicesTest;
using Brascotto::GamesServicesOverlay;
using Brascotto::PersistentStats;
using STATE = GamesServicesOverlay::STATE;
using PAGE = GamesServicesOverlay::PAGE;

namespace {

// the overlay as the scene will set it up: the component on an object that
// stays active, its screen a child with a title label and two text meshes,
// the game's texts loaded and English chosen
class OverlayTest : public ServicesFixture {
protected:
    LocalGamesClient* client = nullptr;
    GamesServicesOverlay* overlay = nullptr;
    Engine::GameObject* root = nullptr;
    Engine::TextMesh* title = nullptr;
    Kestravel::Language::MultiLanguageText* titleLabel = nullptr;
    Engine::TextMesh* list = nullptr;
    Engine::TextMesh* scores = nullptr;

    void SetUp() override {
        ServicesFixture::SetUp();
        client = &AddLocalClient(1);
        // The texts are kept in static state that outlives a scene, so they are reset before this
        // scene is built and again after it is torn down.
        Kestravel::Language::Texts::ResetForTests();
        scene->BeginBuild();
        scene->CreateObject("Texts").AddComponent<Kestravel::Language::Texts>();
        auto& go = scene->CreateObject("GamesOverlay");
        root = &scene->CreateObject("Screen", &go.transform());
        auto& titleObject = scene->CreateObject("Title", &root->transform());
        titleLabel = &titleObject.AddComponent<Kestravel::Language::MultiLanguageText>();
        title = &titleObject.AddComponent<Engine::TextMesh>();
        titleLabel->_text = {title};
        list = &scene->CreateObject("Achievements", &root->transform()).AddComponent<Engine::TextMesh>();
        scores = &scene->CreateObject("Scores", &root->transform()).AddComponent<Engine::TextMesh>();
        overlay = &go.AddComponent<GamesServicesOverlay>();
        overlay->_client = client;
        overlay->_root = root;
        overlay->_title = titleLabel;
        overlay->_achievementsText = list;
        overlay->_scoresText = scores;
        scene->EndBuild();
        // Chosen once the Texts component exists. The frame after it gives the overlay a first
        // step, so every test starts with the screen hidden.
        Kestravel::Language::Texts::SetCurrentLanguage(Kestravel::Language::Texts::LANGUAGE::ENGLISH);
        host->Frame();
    }
    void TearDown() override {
        ServicesFixture::TearDown();
        Kestravel::Language::Texts::ResetForTests();
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so later failures in
    // the same test may merely follow from a failed sign-in.
    void SignInAndReport(int good, int high) {
        ScoreReporter::Login();
        ASSERT_TRUE(RunUntilAnswered(1));
        PersistentStats::PizzasSlicedGood = good;
        PersistentStats::HighScore = high;
        ScoreReporter::CheckAchievementsAndReportScore();
    }
    void OpenAchievements() {
        ScoreReporter::ShowAchievements();
        // The request is not acted on at once; the overlay takes it in its own step.
        host->Frame();
        ASSERT_EQ(overlay->state(), STATE::SHOWING);
    }
    void Mouse(bool held) {
        // Runs a frame for each change, so a press and its release are seen in separate steps.
        host->feed().SetMouse({400, 300}, held);
        host->Frame();
    }
};

}  // namespace

TEST_F(OverlayTest, HiddenAtStartAndNotOpenedWhileSignedOut) {
    EXPECT_FALSE(root->activeSelf());
    ScoreReporter::ShowAchievements();
    ScoreReporter::ShowLeaderboards();
    // Signed out, both requests must be dropped rather than kept for a later step.
    host->Run(2);
    EXPECT_EQ(overlay->state(), STATE::HIDDEN);
    EXPECT_FALSE(GamesServicesOverlay::InputBlocked());
}

TEST_F(OverlayTest, ListsTheFiveAchievementsWithProgressAndTheBestScore) {
    SignInAndReport(620, 4321);
    OpenAchievements();
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(title->text(), "Achievements");
    // 620 slices pass the first goal, which is shown capped as 500 / 500; the other goals show the
    // count as it is.
    EXPECT_EQ(list->text(),
              "Delivery Boy  500 / 500\n"
              "Dough Roller  620 / 1250\n"
              "Chef's Assistant  620 / 2500\n"
              "Chef  620 / 5000\n"
              "Master Chef  620 / 10000");
    EXPECT_EQ(scores->text(), "High Score  4321");
}

TEST_F(OverlayTest, BeforeAnyReportTheListingShowsNothingEarned) {
    ScoreReporter::Login();
    ASSERT_TRUE(RunUntilAnswered(1));
    ScoreReporter::ShowLeaderboards();
    host->Frame();
    EXPECT_EQ(overlay->page(), PAGE::LEADERBOARDS);
    EXPECT_EQ(title->text(), "Leaderboards");
    // The first 20 characters end inside the goal of 500, so this compares the start of the line
    // and not a goal of 50.
    EXPECT_EQ(list->text().substr(0, 20), "Delivery Boy  0 / 50");
    // A dash, not 0, stands for a score that was never reported.
    EXPECT_EQ(scores->text(), "High Score  -");
}

TEST_F(OverlayTest, ATapClosesItOnTheReleaseAndTheMenusBeneathSeeNoneOfIt) {
    SignInAndReport(10, 10);
    OpenAchievements();
    EXPECT_TRUE(GamesServicesOverlay::InputBlocked());
    Mouse(true);
    EXPECT_EQ(overlay->state(), STATE::PRESSED);
    Mouse(false);
    EXPECT_EQ(overlay->state(), STATE::HIDDEN);
    EXPECT_FALSE(root->activeSelf());
    // The state is already HIDDEN, yet input stays blocked for the rest of this frame. Otherwise a
    // menu stepping later in it would take the same release as a tap on its own button.
    EXPECT_TRUE(GamesServicesOverlay::InputBlocked()) << "the closing release belongs to the overlay";
    host->Frame();
    EXPECT_FALSE(GamesServicesOverlay::InputBlocked());
}

// A click whose press and release both fall between two frames (a quick click
// in a browser) shows both in one frame: it closes the overlay as it presses a button.
TEST_F(OverlayTest, AClickShorterThanAFrameClosesItToo) {
    SignInAndReport(10, 10);
    OpenAchievements();
    // No frame runs between the two, so the next step finds both press and release and must go
    // from SHOWING straight to HIDDEN.
    host->feed().SetMouse({400, 300}, true);
    host->feed().SetMouse({400, 300}, false);
    host->Frame();
    EXPECT_EQ(overlay->state(), STATE::HIDDEN);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(GamesServicesOverlay::InputBlocked()) << "the click belongs to the overlay";
    host->Frame();
    EXPECT_FALSE(GamesServicesOverlay::InputBlocked());
}

TEST_F(OverlayTest, AFingerTapClosesItToo) {
    SignInAndReport(10, 10);
    OpenAchievements();
    host->feed().FingerDown(0, {200, 200});
    host->Frame();
    EXPECT_EQ(overlay->state(), STATE::PRESSED);
    host->feed().FingerUp(0);
    host->Frame();
    EXPECT_EQ(overlay->state(), STATE::HIDDEN);
}

TEST_F(OverlayTest, AReleaseOfAPressMadeBeforeItOpenedDoesNotCloseIt) {
    SignInAndReport(10, 10);
    // The button is already down when the screen opens. Only a press seen while SHOWING leads to
    // PRESSED, so the release that follows has nothing to close.
    Mouse(true);
    OpenAchievements();
    Mouse(false);
    EXPECT_EQ(overlay->state(), STATE::SHOWING);
}

TEST_F(OverlayTest, TheBackKeyClosesItWhetherOrNotATapIsDown) {
    for (bool pressed : {false, true}) {
        SCOPED_TRACE(pressed);
        SignInAndReport(10, 10);
        OpenAchievements();
        // Without this the back key arrives in SHOWING, with it in PRESSED; both must lead to
        // HIDDEN.
        if (pressed) Mouse(true);
        host->feed().PressBack();
        host->Frame();
        EXPECT_EQ(overlay->state(), STATE::HIDDEN);
        EXPECT_TRUE(GamesServicesOverlay::InputBlocked()) << "the back key that closed it is not the menu's";
        if (pressed) Mouse(false);
        // Each round signs in and waits for one answer; an answer left from the first round would
        // end the second wait too early.
        answers.clear();
    }
}

TEST_F(OverlayTest, ItOpensAgainAfterClosingWithFreshNumbers) {
    SignInAndReport(10, 10);
    OpenAchievements();
    host->feed().PressBack();
    host->Frame();
    PersistentStats::PizzasSlicedGood = 30;
    // The new count has to be reported before opening, as the listing shows what the client was
    // told. It is built anew on opening, so 30 replaces the 10 of the first time.
    ScoreReporter::CheckAchievementsAndReportScore();
    OpenAchievements();
    EXPECT_EQ(list->text().substr(0, 22), "Delivery Boy  30 / 500");
}

TEST_F(OverlayTest, ItSpeaksTheCurrentLanguage) {
    using Kestravel::Language::Texts;
    SignInAndReport(620, 4321);
    Texts::SetCurrentLanguage(Texts::LANGUAGE::GERMAN);
    OpenAchievements();
    EXPECT_EQ(title->text(), Texts::Get(Texts::TEXTS::ACHIEVEMENTS));
    // The comparison above would also hold if both sides fell back to English; this one rules that
    // out.
    EXPECT_NE(title->text(), "Achievements");
    // The length is taken from the translated name, as it differs between languages.
    EXPECT_EQ(list->text().substr(0, Texts::Get(Texts::TEXTS::ACHIEVEMENT_DELIVERY_BOY).size()),
              Texts::Get(Texts::TEXTS::ACHIEVEMENT_DELIVERY_BOY));
    EXPECT_EQ(scores->text(), Texts::Get(Texts::TEXTS::HIGHSCORE) + "  4321");
    EXPECT_NE(scores->text(), "High Score  4321");
}

// A client with a board that players share (a scores service's) has its ranks
// listed under the best score, the player's own line marked.
TEST_F(OverlayTest, ASharedBoardIsListedUnderTheBestScore) {
    struct SharedClient : LocalGamesClient {
        std::vector<BoardLine> SharedBoard() const override {
            return {{1, "Ann", 9000, false, ""}, {2, "Bob", 5000, false, ""}, {7, "Me", 4321, true, ""}};
        }
    };
    // ScoresListing() is called directly below, so this client needs neither a sign-in nor a
    // frame.
    auto& shared = scene->CreateObject("Shared").AddComponent<SharedClient>();
    overlay->_client = &shared;
    // The best score stays a dash although the player's line holds 4321, so it is not taken from
    // the board. Ranks are printed as the client gives them: 7 follows 2.
    EXPECT_EQ(overlay->ScoresListing(), "High Score  -\n1. Ann  9000\n2. Bob  5000\n> 7. Me  4321");
    overlay->_client = client;
    EXPECT_EQ(overlay->ScoresListing(), "High Score  -") << "the local client has no shared board";
}
