// The menus of a game: the pause button over play, the pause menu, and the
// game over with the game's score, the best so far and the game's counters.
#include "menus/GameOverMenu.h"
#include "menus/InGameMenu.h"
#include "menus/PauseMenu.h"
#include "scene/ScreenAlign.h"
#include "scene/WorldDesign.h"
#include "scene/menus/MenuBuilding.h"
#include "scene/menus/TextWidthLimit.h"

namespace Brascotto::MenuBuilding {

InGameMenu& BuildInGameMenu(Scene& scene, Engine::Camera& uiCamera, const std::vector<Fitter::Yielding>& yield) {
    Transform* ui = nullptr;
    auto& menu = Menu<InGameMenu>(scene, "In-Game Menu", uiCamera, ui);
    // nothing to fit but the pause button's size for a finger
    // (and the chef back for play, should a menu before have sent him aside)
    FitToScreen(ui->gameObject(), uiCamera, {Arrangement{}}, {}, yield);
    // the top-right corner, under the high score
    GameObject& corner = scene.CreateObject("Top Right", ui, {14, 6, 0});
    Touch& pause = Add(menu, Button(scene, corner.transform(),
                                    Clicking("Pause", Id(BUTTONS::PAUSE), {-EdgeGap, -2.1f, 0}, IconButton, Tone::QUIET,
                                             TEXTS::NONE, MenuArt::PauseIcon(1)),
                                    MenuOrder));
    auto& face = *pause.GraphicContainer->GetChild(0)->gameObject().GetComponent<Engine::SpriteRenderer>();
    AlignToScreen(corner, &uiCamera, face, 1, 1, H::RIGHT, V::TOP);
    corner.SetLayerRecursively(World::UiLayer);
    return menu;
}

PauseMenu& BuildPauseMenu(Scene& scene, Engine::Camera& uiCamera, const std::vector<Obstacle>& keepClear,
                          const std::vector<Fitter::Yielding>& yield) {
    Transform* ui = nullptr;
    auto& menu = Menu<PauseMenu>(scene, "Pause Menu", uiCamera, ui);
    DimView(scene, *ui, MenuOrder - 4);
    HoldBehind(*ui, uiCamera, MenuOrder - 4);
    constexpr Vector3 BoardAt{0, -1.4f, 0}, ShortAt{0, -0.95f, 0};
    constexpr Vector2 WideSize{12, 11}, NarrowSize{NarrowBoardWidth, 11}, ShortSize{12, 8.7f};
    GameObject& wide = Board(scene, *ui, BoardAt, WideSize, MenuOrder - 2);
    GameObject& narrow = Board(scene, *ui, BoardAt, NarrowSize, MenuOrder - 2, "Narrow Board");
    GameObject& compact = Board(scene, *ui, ShortAt, ShortSize, MenuOrder - 2, "Short Board");
    auto& title = Title(scene, *ui, {0, 2.9f, 0}, TEXTS::PAUSE, MenuOrder);
    // resuming is the menu manager's back
    struct Row {
        const char* name;
        BUTTONS id;
        float y;
        Tone tone;
        TEXTS label;
    };
    constexpr Row Rows[] = {{"Resume", BUTTONS::BACK, 1.0f, Tone::GO, TEXTS::RESUME},
                            {"Restart", BUTTONS::RESTART, -0.9f, Tone::PLAIN, TEXTS::RESTART},
                            {"Main Menu", BUTTONS::MAIN_MENU, -2.8f, Tone::PLAIN, TEXTS::MAIN_MENU},
                            {"Language", BUTTONS::LANGUAGE, -4.7f, Tone::QUIET, TEXTS::LANGUAGE}};
    // as designed on a wide view and a narrow one (the board narrower); on a short one the rows closer
    Arrangement across = OnBoard(wide, BoardAt, WideSize), upright = OnBoard(narrow, BoardAt, NarrowSize);
    Arrangement low = OnBoard(compact, ShortAt, ShortSize);
    constexpr float ShortTop = 0.7f, ShortRow = 1.65f;
    float shortY = ShortTop;
    for (const Row& r : Rows) {
        Touch& b = Add(
            menu, Button(scene, *ui, Clicking(r.name, Id(r.id), {0, r.y, 0}, WideButton, r.tone, r.label), MenuOrder));
        across.places.push_back(At(b, {0, r.y, 0}));
        upright.places.push_back(At(b, {0, r.y, 0}));
        low.places.push_back(At(b, {0, shortY, 0}));
        shortY -= ShortRow;
    }
    across.places.push_back(At(title.transform(), title.transform().localPosition(), TitleSize));
    upright.places.push_back(At(title.transform(), title.transform().localPosition(), TitleSize));
    low.places.push_back(At(title.transform(), {0, 2.45f, 0}, TitleSize));
    FitToScreen(ui->gameObject(), uiCamera, {across, upright, low}, keepClear, yield);
    return menu;
}

GameOverMenu& BuildGameOverMenu(Scene& scene, Engine::Camera& uiCamera, const std::vector<Obstacle>& keepClear,
                                const std::vector<Fitter::Yielding>& yield) {
    Transform* ui = nullptr;
    auto& menu = Menu<GameOverMenu>(scene, "Game Over Menu", uiCamera, ui);
    DimView(scene, *ui, MenuOrder - 4);
    HoldBehind(*ui, uiCamera, MenuOrder - 4);
    constexpr Vector3 WideAt{0, -0.6f, 0}, NarrowAt{0, -1.0f, 0};
    constexpr Vector2 WideSize{15, 12.5f}, NarrowSize{NarrowBoardWidth, 13.2f};
    GameObject& wide = Board(scene, *ui, WideAt, WideSize, MenuOrder - 2);
    GameObject& narrow = Board(scene, *ui, NarrowAt, NarrowSize, MenuOrder - 2, "Narrow Board");
    auto& title = Title(scene, *ui, {0, 4.2f, 0}, TEXTS::GAME_OVER, MenuOrder);

    // the score, on a plain panel or under the new-high-score marker, and the best so far beside it
    constexpr float ScoreX = -1.9f;
    constexpr Vector3 BestAt{3.5f, 2.45f, 0};
    constexpr Vector2 ScorePanel{6.5f, 1.9f};
    GameObject& background = scene.CreateObject("Score Background", ui, {ScoreX, 2.0f, 0.1f});
    Sprite(background, MenuArt::ButtonFace(Tone::QUIET, ScorePanel), MenuOrder - 1);
    GameObject& marker = scene.CreateObject("New High Score", ui, {ScoreX, 2.0f, 0.1f});
    // just clear of the widest score the panel takes
    auto& leftStar = Picture(scene, "Star", marker.transform(), {-3.9f, 0, 0}, MenuArt::Star(2.2f), MenuOrder);
    auto& rightStar = Picture(scene, "Star", marker.transform(), {3.9f, 0, 0}, MenuArt::Star(2.2f), MenuOrder);
    // under the score and low enough that the widest wording passes below the stars
    auto& newHigh = Label(scene, "Label", marker.transform(), {0, -1.65f, 0}, TEXTS::NEW_HIGHSCORE, Gold, MenuOrder);
    marker.SetActive(false);
    menu._scoreBackground = &background;
    menu._newHighScore = &marker;
    Engine::TextMesh& score =
        Text(scene, "Score", *ui, {ScoreX, 2.0f, 0}, 1.5f, Cream, MenuOrder + 1, &menu._highScoreShadow);
    Words(score, "0");
    // a score of many digits stays on its panel, between the stars
    auto& limit = score.gameObject().AddComponent<TextWidthLimit>();
    limit._text = &score;
    limit.MaxWidth = ScorePanel.x - 1.0f;
    menu._highScore = &score;
    // the best so far: its label over its number, one group that each arrangement places
    GameObject& bestGroup = scene.CreateObject("Best", ui, BestAt);
    AlignedLabel(scene, "Label", bestGroup.transform(), {0, 0, 0}, TEXTS::BEST, Gold, MenuOrder + 1, 1.0f,
                 Engine::TextAnchor::MiddleLeft);
    Engine::TextMesh& best = Aligned(scene, "Best Score", bestGroup.transform(), {0, -0.9f, 0}, 0.85f, Cream,
                                     MenuOrder + 1, Engine::TextAnchor::MiddleLeft, &menu._bestScoreShadow);
    menu._bestScore = &best;
    Words(best, "0");

    const Counters c = CounterRow(scene, *ui, -1.4f, MenuOrder);
    menu._pizzas = c.text[0], menu._pizzasShadow = c.shadow[0];
    menu._halfs = c.text[1], menu._halfsShadow = c.shadow[1];
    menu._quarts = c.text[2], menu._quartsShadow = c.shadow[2];
    menu._slices = c.text[3], menu._slicesShadow = c.shadow[3];

    // the buttons come a few seconds after the menu (the flow shows them)
    Touch& restart = Add(
        menu, Button(scene, *ui,
                     Clicking("Restart", Id(BUTTONS::RESTART), {-3.4f, -4.3f, 0}, HalfButton, Tone::GO, TEXTS::RESTART),
                     MenuOrder));
    Touch& mainMenu = Add(menu, Button(scene, *ui,
                                       Clicking("Main Menu", Id(BUTTONS::MAIN_MENU), {3.4f, -4.3f, 0}, HalfButton,
                                                Tone::PLAIN, TEXTS::MAIN_MENU),
                                       MenuOrder));
    menu.ShowButtons(false);

    // upright: the counters two by two, the buttons one above the other, the stars closer in
    Arrangement across = OnBoard(wide, WideAt, WideSize);
    for (std::size_t i = 0; i < 4; ++i) across.places.push_back(At(*c.group[i], c.group[i]->localPosition()));
    across.places.insert(
        across.places.end(),
        {At(bestGroup.transform(), BestAt), At(bestGroup.transform().GetChild(0)->gameObject().transform(), {0, 0, 0}),
         At(best.transform(), {0, -0.9f, 0}), At(newHigh.transform(), {0, -1.65f, 0})});
    across.places.insert(across.places.end(), {At(restart, restart.transform().localPosition()),
                                               At(mainMenu, mainMenu.transform().localPosition()),
                                               At(leftStar.transform(), leftStar.transform().localPosition()),
                                               At(rightStar.transform(), rightStar.transform().localPosition()),
                                               At(title.transform(), title.transform().localPosition(), TitleSize)});
    // a short view: the same rows closer together
    constexpr Vector3 ShortAt{0, 0.45f, 0};
    constexpr Vector2 ShortSize{15, 9.1f};
    GameObject& compact = Board(scene, *ui, ShortAt, ShortSize, MenuOrder - 2, "Short Board");
    Arrangement low = OnBoard(compact, ShortAt, ShortSize);
    for (std::size_t i = 0; i < 4; ++i)
        low.places.push_back(At(*c.group[i], c.group[i]->localPosition() + Vector3(0, 0.4f, 0)));
    low.places.insert(
        low.places.end(),
        {At(restart, {-3.4f, -2.85f, 0}), At(mainMenu, {3.4f, -2.85f, 0}),
         At(title.transform(), {0, 3.95f, 0}, TitleSize), At(background.transform(), {ScoreX, 1.9f, 0.1f}),
         At(marker.transform(), {ScoreX, 1.9f, 0.1f}), At(score.transform(), {ScoreX, 1.9f, 0}),
         At(bestGroup.transform(), BestAt + Vector3(0, -0.1f, 0)),
         At(bestGroup.transform().GetChild(0)->gameObject().transform(), {0, 0, 0}),
         At(best.transform(), {0, -0.9f, 0}), At(newHigh.transform(), {0, -1.65f, 0})});
    for (Transform* t : {&background.transform(), &marker.transform(), &score.transform()})
        across.places.push_back(At(*t, t->localPosition()));
    Arrangement upright = OnBoard(narrow, NarrowAt, NarrowSize);
    for (Transform* t : {&background.transform(), &marker.transform(), &score.transform()})
        upright.places.push_back(At(*t, {0, t->localPosition().y, t->localPosition().z}));
    // the best so far on one line under the score, the new high score's words under it, the rest lower
    upright.places.insert(upright.places.end(),
                          {At(bestGroup.transform(), {0, 0.55f, 0}),
                           At(bestGroup.transform().GetChild(0)->gameObject().transform(), {-2.4f, 0, 0}),
                           At(best.transform(), {0.9f, 0, 0}), At(newHigh.transform(), {0, -2.5f, 0})});
    c.Square(upright.places, -1.75f);
    upright.places.insert(
        upright.places.end(),
        {At(restart, {0, -5.0f, 0}), At(mainMenu, {0, -6.6f, 0}), At(leftStar.transform(), {-3.4f, 0, 0}, 0.55f),
         At(rightStar.transform(), {3.4f, 0, 0}, 0.55f),
         At(title.transform(), title.transform().localPosition(), TitleSize * 0.75f)});
    FitToScreen(ui->gameObject(), uiCamera, {across, upright, low}, keepClear, yield);
    return menu;
}

}  // namespace Brascotto::MenuBuilding
