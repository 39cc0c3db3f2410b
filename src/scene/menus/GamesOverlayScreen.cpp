// The games service's overlay: one opaque board over everything, showing
// either the achievements (a medal, name, progress bar and "N / M" each) or
// the leaderboard (the best score and the best games).
#include "games_services/GamesServicesOverlay.h"
#include "games_services/LocalGamesClient.h"
#include "platform/Physics.h"
#include "scene/WorldDesign.h"
#include "scene/menus/MenuBuilding.h"

namespace Brascotto::MenuBuilding {
namespace {

constexpr Vector2 OverlayBoard{22, 16.6f};
constexpr float OverlayBoardY = -0.2f;
constexpr float OverlayTitleY = 6.75f;

// one row per achievement: its medal, name, progress bar and "N / M"
void BuildAchievementsPage(Scene& scene, Transform& page, GamesServicesOverlay& overlay, int order) {
    constexpr float FirstRowY = 4.45f, RowStep = 2.5f;
    constexpr float IconX = -9.6f, IconSize = 1.8f;
    constexpr float TextX = -8.2f, RightX = 9.9f, TextY = 0.42f, BarY = -0.42f, UnlockedX = 5.8f;
    constexpr Vector2 Bar{RightX - TextX, 0.42f};
    for (int a = 0; a < ScoreReporter::TOTAL_ACHIEVEMENTS; ++a) {
        const float y = FirstRowY - RowStep * static_cast<float>(a);
        Picture(scene, "Band", page, {0, y, 0.05f}, MenuArt::RowBand({OverlayBoard.x - 0.6f, RowStep - 0.15f}), order);
        GameObject& row = scene.CreateObject("Achievement", &page, {0, y, 0});
        Transform& at = row.transform();
        auto& r = overlay._achievementRows[static_cast<std::size_t>(a)];
        r.icon = &Picture(scene, "Icon", at, {IconX, 0, 0}, MenuArt::AchievementIcon(a, IconSize), order + 1);
        // the mark of an unlocked one, before its "N / M"
        GameObject& unlocked = scene.CreateObject("Unlocked", &at, {UnlockedX, TextY, -0.02f});
        Sprite(unlocked, MenuArt::Star(0.9f), order + 2);
        unlocked.SetActive(false);
        r.unlocked = &unlocked;
        r.name =
            &AlignedLabel(scene, "Name", at, {TextX, TextY, 0}, overlay.AchievementTitles[static_cast<std::size_t>(a)],
                          Cream, order + 2, 0.85f, Engine::TextAnchor::MiddleLeft);
        r.progress = &Aligned(scene, "Progress", at, {RightX, TextY, 0}, 0.62f, Gold, order + 2,
                              Engine::TextAnchor::MiddleRight, &r.progressShadow);
        Picture(scene, "Groove", at, {TextX, BarY, 0.01f}, MenuArt::BarGroove(Bar), order + 1);
        r.fill = &Picture(scene, "Fill", at, {TextX, BarY, 0}, MenuArt::BarFill(Bar), order + 2).transform();
    }
}

// the best score under the title, then the player's ten best games: place, score, day
void BuildLeaderboardPage(Scene& scene, Transform& page, GamesServicesOverlay& overlay, int order) {
    constexpr float BestY = 5.0f;
    constexpr float FirstRowY = 3.5f, RowStep = 0.98f;
    constexpr float PlaceX = -3.6f, ScoreX = 1.2f, DateX = 2.6f, RowText = 0.62f;
    constexpr float WatchX = 9.2f;
    constexpr Vector2 WatchButton{3.2f, RowStep - 0.14f};
    AlignedLabel(scene, "High Score", page, {-0.3f, BestY, 0}, TEXTS::HIGHSCORE, Gold, order + 2, 1.1f,
                 Engine::TextAnchor::MiddleRight);
    overlay._bestScore =
        &Aligned(scene, "Best Score", page, {0.3f, BestY, 0}, 0.95f, Gold, order + 2, Engine::TextAnchor::MiddleLeft);
    for (int i = 0; i < GamesServicesOverlay::SCORE_ROWS; ++i) {
        GameObject& row = scene.CreateObject("Score", &page, {0, FirstRowY - RowStep * static_cast<float>(i), 0});
        Transform& at = row.transform();
        if (i % 2 == 0) Picture(scene, "Band", at, {0, 0, 0.05f}, MenuArt::RowBand({15, RowStep - 0.02f}), order);
        if (i == 0) Picture(scene, "Star", at, {PlaceX - 1.5f, 0, 0}, MenuArt::Star(0.9f), order + 1);
        const Color ink = i == 0 ? Gold : Cream;
        auto& r = overlay._scoreRows[static_cast<std::size_t>(i)];
        r.row = &row;
        r.place =
            &Aligned(scene, "Place", at, {PlaceX, 0, 0}, RowText, ink, order + 2, Engine::TextAnchor::MiddleRight);
        r.score =
            &Aligned(scene, "Points", at, {ScoreX, 0, 0}, RowText, ink, order + 2, Engine::TextAnchor::MiddleRight);
        r.date = &Aligned(scene, "Day", at, {DateX, 0, 0}, RowText, ink, order + 2, Engine::TextAnchor::MiddleLeft);
        // past the band's right end: the button that plays the row's recorded game back
        GameObject& watch = scene.CreateObject("Watch", &at, {WatchX, 0, -0.02f});
        Picture(scene, "Face", watch.transform(), {0, 0, 0.02f}, MenuArt::ButtonFace(Tone::GO, WatchButton), order + 1);
        r.watchLabel = &Label(scene, "Label", watch.transform(), {0, 0, 0}, TEXTS::WATCH, Cream, order + 2);
        r.watch = &watch;
        r.watchSize = WatchButton;
        watch.SetActive(false);
        row.SetActive(false);
    }
    auto& none = Label(scene, "No Scores", page, {0, -0.8f, 0}, TEXTS::NO_SCORES, Cream, order + 2);
    overlay._noScores = &none.gameObject();
}

}  // namespace

GamesServicesOverlay& BuildOverlay(Scene& scene, Engine::Camera& uiCamera, Kestravel::GPG::LocalGamesClient& client) {
    GameObject& o = scene.CreateObject("Games Overlay");
    auto& overlay = o.AddComponent<GamesServicesOverlay>();
    GameObject& root = scene.CreateObject("Screen", &o.transform(), {0, 0, -3});
    DimView(scene, root.transform(), OverlayOrder);
    HoldBehind(root.transform(), uiCamera, OverlayOrder);
    // takes every tap while open, so none reaches a button beneath
    root.AddComponent<Engine::BoxCollider>().size = FullView;
    // opaque: the menu beneath does not show through
    Picture(scene, "Board", root.transform(), {0, OverlayBoardY, 0.5f}, MenuArt::Board(OverlayBoard, true),
            OverlayOrder + 1);
    // over everything, so clear of nothing; scaled down to a narrow view's width
    Arrangement whole;
    whole.box = BoxAround(Vector2(0, OverlayBoardY), OverlayBoard);
    FitToScreen(root, uiCamera, {whole});
    Picture(scene, "Star", root.transform(), {-9.4f, OverlayTitleY, 0}, MenuArt::Star(1.8f), OverlayOrder + 2);
    // the page's title, in the current language: the overlay names the page
    auto& title = Title(scene, root.transform(), {0, OverlayTitleY, 0}, TEXTS::ACHIEVEMENTS, OverlayOrder + 2);
    GameObject& achievements = scene.CreateObject("Achievements", &root.transform());
    BuildAchievementsPage(scene, achievements.transform(), overlay, OverlayOrder + 2);
    GameObject& leaderboard = scene.CreateObject("Leaderboard", &root.transform());
    BuildLeaderboardPage(scene, leaderboard.transform(), overlay, OverlayOrder + 2);
    overlay._client = &client;
    overlay._camera = &uiCamera;
    overlay._root = &root;
    overlay._title = &title;
    overlay._achievementsPage = &achievements;
    overlay._leaderboardPage = &leaderboard;
    root.SetLayerRecursively(World::UiLayer);
    return overlay;
}

}  // namespace Brascotto::MenuBuilding
