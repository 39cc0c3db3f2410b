#include "scene/menus/MenuScreens.h"

#include <array>
#include <string>

#include "effects/Rotator.h"
#include "games_services/GamesServicesOverlay.h"
#include "games_services/GamesClientChoice.h"
#include "games_services/LocalGamesClient.h"
#include "games_services/PrivacyPolicy.h"
#include "localization/Texts.h"
#include "menus/BUTTONS.h"
#include "menus/ExitConfirmMenu.h"
#include "menus/GameOverMenu.h"
#include "menus/StorageNotice.h"
#include "menus/InGameMenu.h"
#include "menus/LanguageMenu.h"
#include "menus/MainMenu.h"
#include "menus/MenuManager.h"
#include "menus/PauseMenu.h"
#include "menus/StatsMenu.h"
#include "menus/Touch.h"
#include "menus/TouchInput.h"
#include "platform/Backdrop.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"
#include "scene/SoundClips.h"
#include "scene/WorldDesign.h"
#include "scene/menus/MenuArt.h"
#include "scene/ScreenAlign.h"
#include "scene/menus/MenuKit.h"
#include "scene/menus/TextWidthLimit.h"
#include "screen/AlignManager.h"
#include "sound/SoundToggle.h"

namespace Brascotto {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Scene;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;
using Kestravel::UI::Touch;
using Kestravel::UI::Menu::BUTTONS;
using Kestravel::UI::Menu::MenuBase;
using LANGUAGE = Kestravel::Language::Texts::LANGUAGE;
using MenuArt::Tone;
using namespace MenuKit;

constexpr int Id(BUTTONS b) { return static_cast<int>(b); }

// ---- drawing order within the UI sorting layer: the HUD stays below 30
constexpr int MenuOrder = 40;
constexpr int LogoOrder = 60;
constexpr int LoadingOrder = 80;
constexpr int OverlayOrder = 90;
constexpr int NoticeOrder = 100;

// ---- sizes, in the UI camera's units; everything centred fits a 4:3 view (24 wide)
constexpr Vector2 BigButton{7.4f, 1.8f};
constexpr Vector2 WideButton{7.0f, 1.45f};
constexpr Vector2 HalfButton{6.0f, 1.5f};
constexpr Vector2 SmallButton{5.0f, 1.3f};
constexpr Vector2 IconButton{1.8f, 1.8f};
constexpr Vector2 LanguageButton{6.0f, 1.5f};
constexpr float TitleSize = 1.3f;
// a gap kept between aligned furniture and the view's edges
constexpr float EdgeGap = 0.3f;
// The boards of a narrow view (a phone held upright): one column of the
// landscape's buttons, with room for their labels in every language.
constexpr float NarrowBoardWidth = 8.4f;
// the counters' numbers are kept this narrow, however many digits they have
constexpr float CounterWidth = 1.8f;

// While the menu under ui is shown, what its camera draws at or below order
// on the UI's sorting layer (the menus' and the playing screen's), and the
// world behind, hold still as one picture (see Engine::Backdrop).
void HoldBehind(Transform& ui, Engine::Camera& uiCamera, int order) {
    auto& backdrop = ui.gameObject().AddComponent<Engine::Backdrop>();
    backdrop.camera = &uiCamera;
    backdrop.sortingLayerName = World::SortingLayer::UI;
    backdrop.sortingOrder = order;
}

// A language change rewrites texts held in a menu's backdrop: it is taken again.
class RetakeOnLanguage : public Engine::Component {
    Engine::ListenerId _listener{};

    void OnEnable() override {
        _listener = Kestravel::Language::Texts::OnLanguageChanged.Add([] { Engine::Backdrop::Retake(); });
    }
    void OnDisable() override { Kestravel::Language::Texts::OnLanguageChanged.Remove(_listener); }
};

// every button plays the press and release clicks
ButtonSpec Clicking(const char* name, int id, Vector3 position, Vector2 size, Tone tone, TEXTS label,
                    Engine::SpritePtr icon = nullptr, int upSound = SoundClips::BUTTON_UP) {
    ButtonSpec spec;
    spec.name = name;
    spec.id = id;
    spec.position = position;
    spec.size = size;
    spec.tone = tone;
    spec.label = label;
    spec.icon = std::move(icon);
    spec.downSound = SoundClips::BUTTON_DOWN;
    spec.upSound = upSound;
    return spec;
}

// a menu component on its own object, its visuals under the inactive child "UI"
template <typename M>
M& Menu(Scene& scene, const char* name, Engine::Camera& uiCamera, Transform*& ui) {
    GameObject& o = scene.CreateObject(name);
    auto& menu = o.AddComponent<M>();
    GameObject& root = scene.CreateObject("UI", &o.transform());
    // hidden until the flow shows it: the menu only hides it once initialised
    root.SetActive(false);
    menu._ui = &root;
    menu.AlignCamera = &uiCamera;
    ui = &root.transform();
    return menu;
}

Touch& Add(MenuBase& menu, Touch& button) {
    menu._buttons.push_back(&button);
    return button;
}

// the screen dimmed behind a menu
void DimView(Scene& scene, Transform& ui, int order) {
    Picture(scene, "Dim", ui, {0, 0, 1}, MenuArt::Dim(), order).transform().SetLocalScale(FullView);
}

GameObject& Board(Scene& scene, Transform& ui, Vector3 position, Vector2 size, int order, const char* name = "Board") {
    return Picture(scene, name, ui, position + Vector3(0, 0, 0.5f), MenuArt::Board(size), order).gameObject();
}

// the arrangement of a board's content: the board's box, the board shown in it only
Arrangement OnBoard(GameObject& board, Vector3 centre, Vector2 size) {
    Arrangement a;
    a.box = BoxAround(Vector2(centre), size);
    a.only = {&board};
    return a;
}

Place At(Transform& t, Vector3 position, float scale = 1) { return {&t, position, Vector3(scale, scale, 1)}; }
Place At(Touch& b, Vector3 position, float scale = 1) { return At(b.transform(), position, scale); }

Kestravel::Language::MultiLanguageText& Title(Scene& scene, Transform& ui, Vector3 position, TEXTS text, int order) {
    auto& label = Label(scene, "Title", ui, position, text, Gold, order);
    // the table's size is a button's for most rows: titles are drawn larger
    label.gameObject().transform().SetLocalScale({TitleSize, TitleSize, 1});
    return label;
}

// a fixed text written into a text and the shadow under it
void Words(Engine::TextMesh& text, const std::string& words) {
    text.SetText(words);
    if (Engine::Transform* child = text.transform().childCount() > 0 ? text.transform().GetChild(0) : nullptr)
        if (auto* shadow = child->gameObject().GetComponent<Engine::TextMesh>()) shadow->SetText(words);
}

// a text of its own anchored at its left or right end, its shadow with it
Engine::TextMesh& Aligned(Scene& scene, const char* name, Transform& parent, Vector3 position, float size, Color color,
                          int order, Engine::TextAnchor anchor) {
    Engine::TextMesh* shadow = nullptr;
    Engine::TextMesh& text = Text(scene, name, parent, position, size, color, order, &shadow);
    text.anchor = shadow->anchor = anchor;
    const auto alignment = anchor == Engine::TextAnchor::MiddleRight ? Engine::TextAlignment::Right : Engine::TextAlignment::Left;
    text.alignment = shadow->alignment = alignment;
    return text;
}

// a label of the texts file anchored at one end
Kestravel::Language::MultiLanguageText& AlignedLabel(Scene& scene, const char* name, Transform& parent, Vector3 position,
                                                     TEXTS content, Color color, int order, float scale,
                                                     Engine::TextAnchor anchor) {
    auto& label = Label(scene, name, parent, position, content, color, order);
    label.transform().SetLocalScale({scale, scale, 1});
    const auto alignment = anchor == Engine::TextAnchor::MiddleRight ? Engine::TextAlignment::Right : Engine::TextAlignment::Left;
    for (Engine::TextMesh* t : label._text) {
        t->anchor = anchor;
        t->alignment = alignment;
    }
    return label;
}

// ---- the four counters of a game or a lifetime: right pizzas, halves, quarters, slices
struct Counters {
    std::array<Engine::TextMesh*, 4> text{};
    std::array<Engine::TextMesh*, 4> shadow{};
    // each counter's icon and number, in a row of four
    std::array<Transform*, 4> group{};

    // the places of the four in a narrow view: two rows of two, from y down
    void Square(std::vector<Place>& places, float y) const {
        for (std::size_t i = 0; i < 4; ++i) {
            const std::size_t row = i / 2;
            places.push_back(At(*group[i], {i % 2 == 0 ? -1.9f : 1.9f, y - 1.7f * static_cast<float>(row), 0}));
        }
    }
};
Counters CounterRow(Scene& scene, Transform& ui, float y, int order) {
    Counters made;
    constexpr int Shares[] = {8, 4, 2, 1};
    constexpr float Xs[] = {-5.4f, -1.8f, 1.8f, 5.4f};
    for (std::size_t i = 0; i < 4; ++i) {
        GameObject& group = scene.CreateObject("Counter Group", &ui, {Xs[i], y, 0});
        made.group[i] = &group.transform();
        Picture(scene, "Counter Icon", group.transform(), {-0.75f, 0, 0}, MenuArt::PizzaShare(Shares[i], 1.4f), order);
        Engine::TextMesh& text = Text(scene, "Counter", group.transform(), {0.15f, 0, 0}, 0.9f, Cream, order + 1, &made.shadow[i]);
        text.anchor = made.shadow[i]->anchor = Engine::TextAnchor::MiddleLeft;
        Words(text, "0");
        auto& limit = text.gameObject().AddComponent<TextWidthLimit>();
        limit._text = &text;
        limit.MaxWidth = CounterWidth;
        made.text[i] = &text;
    }
    return made;
}

// ---- the logo: the game's name on a banner under the top edge
// Under the top edge, between the HUD's corners; where they leave too little
// room (a narrow view), below them, scaled to the view's width.
GameObject& BuildLogo(Scene& scene, Engine::Camera& uiCamera, std::vector<Obstacle> furniture, Fitter*& fitOut) {
    GameObject& logo = scene.CreateObject("Logo", nullptr, {0, 7.7f, 0});
    constexpr Vector2 BannerSize{12.5f, 2.6f};
    constexpr float EmblemSize = 3.2f;
    constexpr Vector2 EmblemAt{-4.7f, -EdgeGap};
    // the banner hangs EdgeGap below the container; the emblem's top, EdgeGap higher, touches the top edge
    // the picture on a child of its own, which steps aside on a phone too small for it and a menu
    Transform& art = scene.CreateObject("Art", &logo.transform()).transform();
    Picture(scene, "Banner", art, {0, -EdgeGap, 0.1f}, MenuArt::ButtonFace(Tone::QUIET, BannerSize), LogoOrder);
    Picture(scene, "Emblem", art, {EmblemAt.x, EmblemAt.y, 0}, MenuArt::Emblem(EmblemSize), LogoOrder + 1);
    Words(Text(scene, "Name", art, {0.9f, -EdgeGap, 0}, 1.75f, Gold, LogoOrder + 1), "Brascotto");
    Arrangement a;
    // (a hair wider than drawn: the pictures are whole pixels, a little over their sizes)
    a.box = Union(BoxAround({0, -EdgeGap}, BannerSize + Vector2(0.1f, 0)), BoxAround(EmblemAt, {EmblemSize + 0.1f, EmblemSize}));
    Fitter& fit = FitToScreen(logo, uiCamera, {a}, std::move(furniture));
    fit.Margin = 0;
    fit.Pin = {-1, 1};
    fitOut = &fit;
    logo.SetActive(false);
    return logo;
}

// ---- the notice that the browser keeps no progress: a strip over everything at the bottom edge
StorageNotice& BuildStorageNotice(Scene& scene, Engine::Camera& uiCamera) {
    GameObject& o = scene.CreateObject("Storage Notice");
    auto& notice = o.AddComponent<StorageNotice>();
    GameObject& root = scene.CreateObject("Strip", &o.transform(), {0, -8, 0});
    constexpr Vector2 StripSize{16, 1.3f};
    auto& strip = Picture(scene, "Face", root.transform(), {0, EdgeGap + StripSize.y / 2, 0.1f},
                          MenuArt::ButtonFace(Tone::QUIET, StripSize), NoticeOrder);
    Label(scene, "Label", root.transform(), {0, EdgeGap + StripSize.y / 2, 0}, TEXTS::STORAGE_NOT_KEPT, Cream,
          NoticeOrder + 1);
    AlignToScreen(root, &uiCamera, strip, 0.5f, 0, H::CENTER, V::BOTTOM);
    notice._root = &root;
    return notice;
}

// ---- the loading overlay
GameObject& BuildLoading(Scene& scene, Engine::Camera& uiCamera) {
    GameObject& loading = scene.CreateObject("Loading");
    DimView(scene, loading.transform(), LoadingOrder);
    HoldBehind(loading.transform(), uiCamera, LoadingOrder);
    Label(scene, "Label", loading.transform(), {0, -1.8f, 0}, TEXTS::LOADING, Cream, LoadingOrder + 2);
    auto& spinner = Picture(scene, "Spinner", loading.transform(), {0, 0.6f, 0}, MenuArt::Emblem(2.4f), LoadingOrder + 1);
    auto& rotator = spinner.gameObject().AddComponent<Kestravel::Tools::Motion::Rotator>();
    rotator.Speed = {0, 0, -200};
    // it turns while the game is paused too
    rotator.UnscaledTime = true;
    loading.SetActive(false);
    return loading;
}

// ---- the menus

MainMenu& BuildMainMenu(Scene& scene, Engine::Camera& uiCamera, const std::vector<Obstacle>& keepClear,
                 const std::vector<Fitter::Yielding>& yield) {
    Transform* ui = nullptr;
    auto& menu = Menu<MainMenu>(scene, "Main Menu", uiCamera, ui);
    HoldBehind(*ui, uiCamera, MenuOrder - 1);
    Arrangement stack;
    // from Start's top to How to Play's bottom
    stack.box = {{-BigButton.x / 2, -4.9f - WideButton.y / 2}, {BigButton.x / 2, 1.4f + BigButton.y / 2}};
    FitToScreen(ui->gameObject(), uiCamera, {stack}, keepClear, yield);
    Add(menu, Button(scene, *ui, Clicking("Start", Id(BUTTONS::START), {0, 1.4f, 0}, BigButton, Tone::GO, TEXTS::START, nullptr, SoundClips::MENU), MenuOrder));
    Add(menu, Button(scene, *ui, Clicking("Statistics", Id(BUTTONS::STATS), {0, -0.9f, 0}, WideButton, Tone::PLAIN, TEXTS::STATS), MenuOrder));
    Add(menu, Button(scene, *ui, Clicking("Language", Id(BUTTONS::LANGUAGE), {0, -2.9f, 0}, WideButton, Tone::PLAIN, TEXTS::LANGUAGE), MenuOrder));
    Add(menu, Button(scene, *ui, Clicking("How to Play", Id(BUTTONS::HOW_TO_PLAY), {0, -4.9f, 0}, WideButton, Tone::QUIET, TEXTS::HOW_TO_PLAY, nullptr, SoundClips::MENU), MenuOrder));
    // the privacy policy in the bottom-left corner, out of the way of play
    Touch& privacy = Add(menu, Button(scene, *ui, Clicking("Privacy Policy", Id(BUTTONS::PRIVACY_POLICY), {-9, -7.6f, 0}, SmallButton, Tone::QUIET, TEXTS::PRIVACY_POLICY), MenuOrder));
    auto& face = *privacy.GraphicContainer->GetChild(0)->gameObject().GetComponent<Engine::SpriteRenderer>();
    AlignToScreen(privacy.gameObject(), &uiCamera, face, 0, 0, H::LEFT, V::BOTTOM);
    return menu;
}

InGameMenu& BuildInGameMenu(Scene& scene, Engine::Camera& uiCamera, const std::vector<Fitter::Yielding>& yield) {
    Transform* ui = nullptr;
    auto& menu = Menu<InGameMenu>(scene, "In-Game Menu", uiCamera, ui);
    // nothing to fit but the pause button's size for a finger
    // (and the chef back for play, should a menu before have sent him aside)
    FitToScreen(ui->gameObject(), uiCamera, {Arrangement{}}, {}, yield);
    // the top-right corner, under the high score
    GameObject& corner = scene.CreateObject("Top Right", ui, {14, 6, 0});
    Touch& pause = Add(menu, Button(scene, corner.transform(), Clicking("Pause", Id(BUTTONS::PAUSE), {-EdgeGap, -2.1f, 0}, IconButton, Tone::QUIET, TEXTS::NONE, MenuArt::PauseIcon(1)), MenuOrder));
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
        Touch& b = Add(menu, Button(scene, *ui, Clicking(r.name, Id(r.id), {0, r.y, 0}, WideButton, r.tone, r.label), MenuOrder));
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
    Engine::TextMesh& score = Text(scene, "Score", *ui, {ScoreX, 2.0f, 0}, 1.5f, Cream, MenuOrder + 1, &menu._highScoreShadow);
    Words(score, "0");
    // a score of many digits stays on its panel, between the stars
    auto& limit = score.gameObject().AddComponent<TextWidthLimit>();
    limit._text = &score;
    limit.MaxWidth = ScorePanel.x - 1.0f;
    menu._highScore = &score;
    // the best so far: its label over its number, one group that each arrangement places
    GameObject& bestGroup = scene.CreateObject("Best", ui, BestAt);
    AlignedLabel(scene, "Label", bestGroup.transform(), {0, 0, 0}, TEXTS::BEST, Gold, MenuOrder + 1, 1.0f, Engine::TextAnchor::MiddleLeft);
    Engine::TextMesh& best = Aligned(scene, "Best Score", bestGroup.transform(), {0, -0.9f, 0}, 0.85f, Cream, MenuOrder + 1, Engine::TextAnchor::MiddleLeft);
    menu._bestScore = &best;
    menu._bestScoreShadow = best.transform().GetChild(0)->gameObject().GetComponent<Engine::TextMesh>();
    Words(best, "0");

    const Counters c = CounterRow(scene, *ui, -1.4f, MenuOrder);
    menu._pizzas = c.text[0], menu._pizzasShadow = c.shadow[0];
    menu._halfs = c.text[1], menu._halfsShadow = c.shadow[1];
    menu._quarts = c.text[2], menu._quartsShadow = c.shadow[2];
    menu._slices = c.text[3], menu._slicesShadow = c.shadow[3];

    // the buttons come a few seconds after the menu (the flow shows them)
    Touch& restart = Add(menu, Button(scene, *ui, Clicking("Restart", Id(BUTTONS::RESTART), {-3.4f, -4.3f, 0}, HalfButton, Tone::GO, TEXTS::RESTART), MenuOrder));
    Touch& mainMenu = Add(menu, Button(scene, *ui, Clicking("Main Menu", Id(BUTTONS::MAIN_MENU), {3.4f, -4.3f, 0}, HalfButton, Tone::PLAIN, TEXTS::MAIN_MENU), MenuOrder));
    menu.ShowButtons(false);

    // upright: the counters two by two, the buttons one above the other, the stars closer in
    Arrangement across = OnBoard(wide, WideAt, WideSize);
    for (std::size_t i = 0; i < 4; ++i) across.places.push_back(At(*c.group[i], c.group[i]->localPosition()));
    across.places.insert(across.places.end(), {At(bestGroup.transform(), BestAt),
                                               At(bestGroup.transform().GetChild(0)->gameObject().transform(), {0, 0, 0}),
                                               At(best.transform(), {0, -0.9f, 0}), At(newHigh.transform(), {0, -1.65f, 0})});
    across.places.insert(across.places.end(), {At(restart, restart.transform().localPosition()), At(mainMenu, mainMenu.transform().localPosition()),
                                               At(leftStar.transform(), leftStar.transform().localPosition()),
                                               At(rightStar.transform(), rightStar.transform().localPosition()),
                                               At(title.transform(), title.transform().localPosition(), TitleSize)});
    // a short view: the same rows closer together
    constexpr Vector3 ShortAt{0, 0.45f, 0};
    constexpr Vector2 ShortSize{15, 9.1f};
    GameObject& compact = Board(scene, *ui, ShortAt, ShortSize, MenuOrder - 2, "Short Board");
    Arrangement low = OnBoard(compact, ShortAt, ShortSize);
    for (std::size_t i = 0; i < 4; ++i) low.places.push_back(At(*c.group[i], c.group[i]->localPosition() + Vector3(0, 0.4f, 0)));
    low.places.insert(low.places.end(), {At(restart, {-3.4f, -2.85f, 0}), At(mainMenu, {3.4f, -2.85f, 0}),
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
    upright.places.insert(upright.places.end(), {At(bestGroup.transform(), {0, 0.55f, 0}),
                                                 At(bestGroup.transform().GetChild(0)->gameObject().transform(), {-2.4f, 0, 0}),
                                                 At(best.transform(), {0.9f, 0, 0}),
                                                 At(newHigh.transform(), {0, -2.5f, 0})});
    c.Square(upright.places, -1.75f);
    upright.places.insert(upright.places.end(), {At(restart, {0, -5.0f, 0}), At(mainMenu, {0, -6.6f, 0}),
                                                 At(leftStar.transform(), {-3.4f, 0, 0}, 0.55f),
                                                 At(rightStar.transform(), {3.4f, 0, 0}, 0.55f),
                                                 At(title.transform(), title.transform().localPosition(), TitleSize * 0.75f)});
    FitToScreen(ui->gameObject(), uiCamera, {across, upright, low}, keepClear, yield);
    return menu;
}

StatsMenu& BuildStatsMenu(Scene& scene, Engine::Camera& uiCamera, const std::vector<Obstacle>& keepClear,
                 const std::vector<Fitter::Yielding>& yield) {
    Transform* ui = nullptr;
    auto& menu = Menu<StatsMenu>(scene, "Statistics Menu", uiCamera, ui);
    HoldBehind(*ui, uiCamera, MenuOrder - 3);
    constexpr Vector3 WideAt{0, -2.1f, 0}, NarrowAt{0, -2.4f, 0};
    constexpr Vector2 WideSize{15, 9.8f}, NarrowSize{NarrowBoardWidth, 11.4f};
    GameObject& wide = Board(scene, *ui, WideAt, WideSize, MenuOrder - 2);
    GameObject& narrow = Board(scene, *ui, NarrowAt, NarrowSize, MenuOrder - 2, "Narrow Board");
    auto& title = Title(scene, *ui, {0, 1.6f, 0}, TEXTS::STATS, MenuOrder);
    const Counters c = CounterRow(scene, *ui, -0.4f, MenuOrder);
    menu._pizzas = c.text[0], menu._pizzasShadow = c.shadow[0];
    menu._halfs = c.text[1], menu._halfsShadow = c.shadow[1];
    menu._quarts = c.text[2], menu._quartsShadow = c.shadow[2];
    menu._slices = c.text[3], menu._slicesShadow = c.shadow[3];
    Touch& achievements = Add(menu, Button(scene, *ui, Clicking("Achievements", Id(BUTTONS::SHOW_ACHIEVEMENTS), {-3.4f, -2.6f, 0}, HalfButton, Tone::PLAIN, TEXTS::ACHIEVEMENTS), MenuOrder));
    Touch& leaderboards = Add(menu, Button(scene, *ui, Clicking("Leaderboards", Id(BUTTONS::SHOW_LEADERBOARDS), {3.4f, -2.6f, 0}, HalfButton, Tone::PLAIN, TEXTS::LEADERBOARDS), MenuOrder));
    Touch& back = Add(menu, Button(scene, *ui, Clicking("Back", Id(BUTTONS::BACK), {0, -4.8f, 0}, SmallButton, Tone::QUIET, TEXTS::BACK), MenuOrder));

    Arrangement across = OnBoard(wide, WideAt, WideSize);
    for (std::size_t i = 0; i < 4; ++i) across.places.push_back(At(*c.group[i], c.group[i]->localPosition()));
    for (Touch* b : {&achievements, &leaderboards, &back}) across.places.push_back(At(*b, b->transform().localPosition()));
    across.places.push_back(At(title.transform(), title.transform().localPosition(), TitleSize));
    Arrangement upright = OnBoard(narrow, NarrowAt, NarrowSize);
    // a short view: as designed, the back button as tall as the others, so none is the smallest
    Arrangement low = across;
    low.places[6] = At(back, back.transform().localPosition(), HalfButton.y / SmallButton.y);
    c.Square(upright.places, 0.3f);
    upright.places.insert(upright.places.end(), {At(achievements, {0, -3.2f, 0}), At(leaderboards, {0, -5.0f, 0}),
                                                 At(back, {0, -6.8f, 0}, HalfButton.y / SmallButton.y),
                                                 At(title.transform(), {0, 2.0f, 0}, TitleSize * 0.85f)});
    FitToScreen(ui->gameObject(), uiCamera, {across, upright, low}, keepClear, yield);
    return menu;
}

// the names each language calls itself by, in LANGUAGE order
constexpr const char* LanguageNames[] = {"English", "Русский", "Español", "Français", "Deutsch",
                                         "Nederlands", "Italiano", "中文", "Português"};

LanguageMenu& BuildLanguageMenu(Scene& scene, Engine::Camera& uiCamera, const std::vector<Obstacle>& keepClear,
                                const std::vector<Fitter::Yielding>& yield, Kestravel::Core::SoundToggle*& toggleOut) {
    Transform* ui = nullptr;
    auto& menu = Menu<LanguageMenu>(scene, "Language Menu", uiCamera, ui);
    HoldBehind(*ui, uiCamera, MenuOrder - 3);
    // three columns across a wide view, one down a narrow one
    constexpr Vector3 WideAt{0, -1.5f, 0}, NarrowAt{0, -6.2f, 0};
    constexpr Vector2 WideSize{21, 10.4f}, NarrowSize{NarrowBoardWidth, 19.8f};
    constexpr float NarrowRow = 1.75f;
    // a short view whose buttons a finger must reach (a phone on its side): the rows closer
    constexpr Vector3 ShortAt{0, -1.0f, 0};
    constexpr Vector2 ShortSize{21, 9.0f};
    constexpr float ShortRow = 1.7f;
    GameObject& wide = Board(scene, *ui, WideAt, WideSize, MenuOrder - 2);
    GameObject& narrow = Board(scene, *ui, NarrowAt, NarrowSize, MenuOrder - 2, "Narrow Board");
    GameObject& compact = Board(scene, *ui, ShortAt, ShortSize, MenuOrder - 2, "Short Board");
    // a small phone held upright: two columns of buttons made narrower (their names are short)
    constexpr float PairSquash = 0.76f;
    constexpr float PairX = LanguageButton.x * PairSquash / 2 + 0.15f;
    constexpr Vector3 PairsAt{0, -2.75f, 0};
    constexpr Vector2 PairsSize{4 * PairX + 0.4f, 12.9f};
    GameObject& paired = Board(scene, *ui, PairsAt, PairsSize, MenuOrder - 2, "Paired Board");
    auto& title = Title(scene, *ui, {0, 2.5f, 0}, TEXTS::LANGUAGE, MenuOrder);
    Arrangement pairs = OnBoard(paired, PairsAt, PairsSize);
    pairs.places.push_back(At(title.transform(), title.transform().localPosition(), TitleSize));
    Arrangement across = OnBoard(wide, WideAt, WideSize);
    Arrangement down = OnBoard(narrow, NarrowAt, NarrowSize);
    Arrangement low = OnBoard(compact, ShortAt, ShortSize);
    across.places.push_back(At(title.transform(), title.transform().localPosition(), TitleSize));
    down.places.push_back(At(title.transform(), title.transform().localPosition(), TitleSize));
    low.places.push_back(At(title.transform(), {0, 2.3f, 0}, TitleSize));
    for (int l = 0; l < Kestravel::Language::Texts::TOTAL_LANGUAGES; ++l) {
        // the grid's column and row in three columns, and its row in two
        const int column = l % 3, row = l / 3, pairRow = l / 2;
        const float x = -6.6f + 6.6f * static_cast<float>(column);
        const float y = 0.7f - 1.9f * static_cast<float>(row);
        const std::string name = std::string("Language ") + LanguageNames[l];
        Touch& b = Add(menu, Button(scene, *ui, Clicking(name.c_str(), l + 1, {x, y, 0}, LanguageButton, Tone::QUIET, TEXTS::NONE), MenuOrder));
        Transform& graphic = *b.GraphicContainer;
        Picture(scene, "Flag", graphic, {-1.95f, 0, -0.01f}, MenuArt::Flag(static_cast<LANGUAGE>(l), 1.0f), MenuOrder + 2);
        Engine::TextMesh* shadow = nullptr;
        Engine::TextMesh& text = Text(scene, "Name", graphic, {-1.0f, 0, -0.02f}, 0.62f, Cream, MenuOrder + 3, &shadow);
        text.anchor = shadow->anchor = Engine::TextAnchor::MiddleLeft;
        Words(text, LanguageNames[l]);
        b.gameObject().SetLayerRecursively(World::UiLayer);
        across.places.push_back(At(b, {x, y, 0}));
        low.places.push_back(At(b, {x, 0.7f - ShortRow * static_cast<float>(row), 0}));
        pairs.places.push_back({&b.transform(), {l % 2 == 0 ? -PairX : PairX, 0.7f - NarrowRow * static_cast<float>(pairRow), 0},
                                {PairSquash, 1, 1}});
        down.places.push_back(At(b, {0, 0.7f - NarrowRow * static_cast<float>(l), 0}));
    }
    const float narrowLast = 0.7f - NarrowRow * static_cast<float>(Kestravel::Language::Texts::TOTAL_LANGUAGES);
    Touch& back = Add(menu, Button(scene, *ui, Clicking("Back", LanguageMenu::BACK, {0, -5.0f, 0}, SmallButton, Tone::QUIET, TEXTS::BACK), MenuOrder));
    // the sound switch: one button, its face showing the speaker on or crossed out; in the
    // board's corner, its right edge on the grid's, so it sits as well without the back button
    // (the first start's menu has none) as with it
    constexpr Vector2 SoundButton{1.6f, 1.6f};
    constexpr float GridRight = 6.6f + LanguageButton.x / 2;
    Touch& sound = Add(menu, Button(scene, *ui, Clicking("Sound", LanguageMenu::SOUND_TOGGLE, {GridRight - SoundButton.x / 2, -5.0f, 0}, SoundButton, Tone::QUIET, TEXTS::NONE, nullptr, SoundClips::TOGGLE), MenuOrder));
    Transform& graphic = *sound.GraphicContainer;
    auto& on = Picture(scene, "On", graphic, {0, 0, -0.01f}, MenuArt::SoundIcon(true, 1.15f), MenuOrder + 2);
    auto& off = Picture(scene, "Off", graphic, {0, 0, -0.01f}, MenuArt::SoundIcon(false, 1.15f), MenuOrder + 2);
    auto& toggle = sound.gameObject().AddComponent<Kestravel::Core::SoundToggle>();
    toggle._on = {&on};
    toggle._off = {&off};
    sound.gameObject().SetLayerRecursively(World::UiLayer);
    toggleOut = &toggle;
    // down a narrow view: the back button left and the sound switch right, under the languages
    constexpr float NarrowRight = NarrowBoardWidth / 2 - 0.4f;
    across.places.insert(across.places.end(), {At(back, back.transform().localPosition()), At(sound, sound.transform().localPosition())});
    // away from the design, the back button as tall as the languages', so none is the smallest
    constexpr float BackGrows = LanguageButton.y / SmallButton.y;
    down.places.insert(down.places.end(),
                       {At(back, {NarrowRight - SoundButton.x - 0.3f - SmallButton.x * BackGrows / 2, narrowLast, 0}, BackGrows),
                        At(sound, {NarrowRight - SoundButton.x / 2, narrowLast, 0})});
    const float shortLast = 0.7f - ShortRow * 3;
    low.places.insert(low.places.end(), {At(back, {0, shortLast, 0}, BackGrows), At(sound, {GridRight - SoundButton.x / 2, shortLast, 0})});
    // the ninth language and the sound switch share the last row of two, the back button under them
    pairs.places.insert(pairs.places.end(), {At(sound, {PairX, 0.7f - NarrowRow * 4, 0}),
                                             At(back, {0, 0.7f - NarrowRow * 5, 0}, BackGrows)});
    FitToScreen(ui->gameObject(), uiCamera, {across, down, low, pairs}, keepClear, yield);
    return menu;
}

ExitConfirmMenu& BuildExitConfirm(Scene& scene, Engine::Camera& uiCamera, const std::vector<Obstacle>& keepClear,
                 const std::vector<Fitter::Yielding>& yield) {
    Transform* ui = nullptr;
    auto& menu = Menu<ExitConfirmMenu>(scene, "Exit Confirm Menu", uiCamera, ui);
    HoldBehind(*ui, uiCamera, MenuOrder - 3);
    // as much board above the question as below the buttons
    constexpr Vector3 WideAt{0, -0.75f, 0}, NarrowAt{0, -1.2f, 0};
    constexpr Vector2 WideSize{14, 6.0f}, NarrowSize{NarrowBoardWidth, 7.0f};
    GameObject& wide = Board(scene, *ui, WideAt, WideSize, MenuOrder - 2);
    GameObject& narrow = Board(scene, *ui, NarrowAt, NarrowSize, MenuOrder - 2, "Narrow Board");
    auto& title = Title(scene, *ui, {0, 0.7f, 0}, TEXTS::EXIT_CONFIRM, MenuOrder);
    Touch& yes = Add(menu, Button(scene, *ui, Clicking("Yes", Id(BUTTONS::YES), {-3.3f, -2.1f, 0}, HalfButton, Tone::DANGER, TEXTS::YES), MenuOrder));
    Touch& no = Add(menu, Button(scene, *ui, Clicking("No", Id(BUTTONS::NO), {3.3f, -2.1f, 0}, HalfButton, Tone::GO, TEXTS::NO), MenuOrder));
    Arrangement across = OnBoard(wide, WideAt, WideSize);
    across.places = {At(yes, yes.transform().localPosition()), At(no, no.transform().localPosition()),
                     At(title.transform(), title.transform().localPosition(), TitleSize)};
    Arrangement upright = OnBoard(narrow, NarrowAt, NarrowSize);
    upright.places = {At(yes, {0, -1.3f, 0}), At(no, {0, -3.1f, 0}), At(title.transform(), {0, 0.8f, 0}, TitleSize * 0.7f)};
    FitToScreen(ui->gameObject(), uiCamera, {across, upright}, keepClear, yield);
    return menu;
}

// ---- the games service on the device and its two screens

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
        r.name = &AlignedLabel(scene, "Name", at, {TextX, TextY, 0}, overlay.AchievementTitles[static_cast<std::size_t>(a)],
                               Cream, order + 2, 0.85f, Engine::TextAnchor::MiddleLeft);
        r.progress = &Aligned(scene, "Progress", at, {RightX, TextY, 0}, 0.62f, Gold, order + 2, Engine::TextAnchor::MiddleRight);
        r.progressShadow = r.progress->transform().GetChild(0)->gameObject().GetComponent<Engine::TextMesh>();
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
    overlay._bestScore = &Aligned(scene, "Best Score", page, {0.3f, BestY, 0}, 0.95f, Gold, order + 2, Engine::TextAnchor::MiddleLeft);
    for (int i = 0; i < GamesServicesOverlay::SCORE_ROWS; ++i) {
        GameObject& row = scene.CreateObject("Score", &page, {0, FirstRowY - RowStep * static_cast<float>(i), 0});
        Transform& at = row.transform();
        if (i % 2 == 0) Picture(scene, "Band", at, {0, 0, 0.05f}, MenuArt::RowBand({15, RowStep - 0.02f}), order);
        if (i == 0) Picture(scene, "Star", at, {PlaceX - 1.5f, 0, 0}, MenuArt::Star(0.9f), order + 1);
        const Color ink = i == 0 ? Gold : Cream;
        auto& r = overlay._scoreRows[static_cast<std::size_t>(i)];
        r.row = &row;
        r.place = &Aligned(scene, "Place", at, {PlaceX, 0, 0}, RowText, ink, order + 2, Engine::TextAnchor::MiddleRight);
        r.score = &Aligned(scene, "Points", at, {ScoreX, 0, 0}, RowText, ink, order + 2, Engine::TextAnchor::MiddleRight);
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

GamesServicesOverlay& BuildOverlay(Scene& scene, Engine::Camera& uiCamera, Kestravel::GPG::LocalGamesClient& client) {
    GameObject& o = scene.CreateObject("Games Overlay");
    auto& overlay = o.AddComponent<GamesServicesOverlay>();
    GameObject& root = scene.CreateObject("Screen", &o.transform(), {0, 0, -3});
    DimView(scene, root.transform(), OverlayOrder);
    HoldBehind(root.transform(), uiCamera, OverlayOrder);
    // takes every tap while open, so none reaches a button beneath
    root.AddComponent<Engine::BoxCollider>().size = FullView;
    // opaque: the menu beneath does not show through
    Picture(scene, "Board", root.transform(), {0, OverlayBoardY, 0.5f}, MenuArt::Board(OverlayBoard, true), OverlayOrder + 1);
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

}  // namespace

MenuScreens BuildMenuScreens(Scene& scene, Engine::Camera& uiCamera, Engine::Camera& worldCamera,
                             const MenuFurniture& furniture) {
    MenuScreens made;
    scene.BeginBuild();
    GameObject& input = scene.CreateObject("Touch Input");
    made.touchInput = &input.AddComponent<Kestravel::UI::TouchInput>();
    made.touchInput->_camera = &uiCamera;
    scene.CreateObject("Align Manager").AddComponent<Kestravel::UI::AlignManager>().CameraList = {&uiCamera, &worldCamera};

    GameObject& managerObject = scene.CreateObject("Menu Manager");
    auto& manager = managerObject.AddComponent<MenuManager>();
    managerObject.AddComponent<RetakeOnLanguage>();
    Fitter* logo = nullptr;
    manager._logo = &BuildLogo(scene, uiCamera, furniture.keepClear, logo);
    made.logo = logo;
    // the menus shown under the logo keep clear of it too; on a phone too small for both
    // (the first start's nine languages on 320 x 480) its picture steps aside
    GameObject* art = &logo->transform().Find("Art")->gameObject();
    const std::vector<Fitter::Yielding> underLogo = {{Covering(*logo), [art](bool aside) { art->SetActive(!aside); }},
                                                     furniture.chef};
    const std::vector<Obstacle>& keepClear = furniture.keepClear;
    manager._loading = &BuildLoading(scene, uiCamera);
    manager._mainMenu = &BuildMainMenu(scene, uiCamera, keepClear, underLogo);
    manager._inGameMenu = &BuildInGameMenu(scene, uiCamera, {furniture.chef});
    // the dimmed menus lie over the HUD and the chef as designed
    manager._pauseMenu = &BuildPauseMenu(scene, uiCamera, {}, {underLogo.front()});
    // clear of the score row where there is room; on a small phone it lies over it, dimmed
    manager._gameOverMenu = &BuildGameOverMenu(scene, uiCamera, {}, {{furniture.scoreRow, nullptr}});
    manager._statsMenu = &BuildStatsMenu(scene, uiCamera, keepClear, underLogo);
    manager._languageMenu = &BuildLanguageMenu(scene, uiCamera, keepClear, underLogo, made.soundToggle);
    manager._exitConfirmMenu = &BuildExitConfirm(scene, uiCamera, keepClear, underLogo);
    manager._sound = made.soundToggle;
    manager.PrivacyPolicySite = PrivacyPolicy::Site;
    // the screens open only while signed in (the reporter's own rule)
    manager._showAchievements = [] { ScoreReporter::ShowAchievements(); };
    manager._showLeaderboards = [] { ScoreReporter::ShowLeaderboards(); };
    manager.BackBlocked = [] { return GamesServicesOverlay::InputBlocked(); };
    made.manager = &manager;

    made.gamesClient = &Kestravel::GPG::MakeGamesClient(scene.CreateObject("Games Client"));
    made.overlay = &BuildOverlay(scene, uiCamera, *made.gamesClient);
    made.storageNotice = &BuildStorageNotice(scene, uiCamera);

    for (GameObject* o : {manager._logo, manager._loading, &manager._mainMenu->gameObject(), &manager._inGameMenu->gameObject(),
                          &manager._pauseMenu->gameObject(), &manager._gameOverMenu->gameObject(),
                          &manager._statsMenu->gameObject(), &manager._languageMenu->gameObject(),
                          &manager._exitConfirmMenu->gameObject(), &made.storageNotice->gameObject()})
        o->SetLayerRecursively(World::UiLayer);
    scene.EndBuild();
    return made;
}

}  // namespace Brascotto
