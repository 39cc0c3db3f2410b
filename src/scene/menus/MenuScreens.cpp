#include "scene/menus/MenuScreens.h"

#include <array>
#include <string>

#include "effects/Rotator.h"
#include "games_services/GamesServicesOverlay.h"
#include "games_services/LocalGamesClient.h"
#include "games_services/PrivacyPolicy.h"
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

void Board(Scene& scene, Transform& ui, Vector3 position, Vector2 size, int order) {
    Picture(scene, "Board", ui, position + Vector3(0, 0, 0.5f), MenuArt::Board(size), order);
}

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

// ---- the four counters of a game or a lifetime: right pizzas, halves, quarters, slices
struct Counters {
    std::array<Engine::TextMesh*, 4> text{};
    std::array<Engine::TextMesh*, 4> shadow{};
};
Counters CounterRow(Scene& scene, Transform& ui, float y, int order) {
    Counters made;
    constexpr int Shares[] = {8, 4, 2, 1};
    constexpr float Xs[] = {-5.4f, -1.8f, 1.8f, 5.4f};
    for (int i = 0; i < 4; ++i) {
        Picture(scene, "Counter Icon", ui, {Xs[i] - 0.75f, y, 0}, MenuArt::PizzaShare(Shares[i], 1.4f), order);
        Engine::TextMesh& text =
            Text(scene, "Counter", ui, {Xs[i] + 0.15f, y, 0}, 0.9f, Cream, order + 1, &made.shadow[static_cast<std::size_t>(i)]);
        text.anchor = made.shadow[static_cast<std::size_t>(i)]->anchor = Engine::TextAnchor::MiddleLeft;
        Words(text, "0");
        made.text[static_cast<std::size_t>(i)] = &text;
    }
    return made;
}

// ---- the logo: the game's name on a banner under the top edge
GameObject& BuildLogo(Scene& scene, Engine::Camera& uiCamera) {
    GameObject& logo = scene.CreateObject("Logo", nullptr, {0, 6.5f, 0});
    constexpr Vector2 BannerSize{12.5f, 2.6f};
    // the banner hangs EdgeGap below the container, which is made flush with the top
    auto& banner = Picture(scene, "Banner", logo.transform(), {0, -EdgeGap, 0.1f}, MenuArt::ButtonFace(Tone::QUIET, BannerSize), LogoOrder);
    Picture(scene, "Emblem", logo.transform(), {-4.7f, -EdgeGap, 0}, MenuArt::Emblem(3.2f), LogoOrder + 1);
    Words(Text(scene, "Name", logo.transform(), {0.9f, -EdgeGap, 0}, 1.75f, Gold, LogoOrder + 1), "Brascotto");
    AlignToScreen(logo, &uiCamera, banner, 0.5f, 1, H::CENTER, V::TOP);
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
GameObject& BuildLoading(Scene& scene) {
    GameObject& loading = scene.CreateObject("Loading");
    DimView(scene, loading.transform(), LoadingOrder);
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

MainMenu& BuildMainMenu(Scene& scene, Engine::Camera& uiCamera) {
    Transform* ui = nullptr;
    auto& menu = Menu<MainMenu>(scene, "Main Menu", uiCamera, ui);
    Add(menu, Button(scene, *ui, Clicking("Start", Id(BUTTONS::START), {0, 1.4f, 0}, BigButton, Tone::GO, TEXTS::START, nullptr, SoundClips::MENU), MenuOrder));
    Add(menu, Button(scene, *ui, Clicking("Statistics", Id(BUTTONS::STATS), {0, -0.9f, 0}, WideButton, Tone::PLAIN, TEXTS::STATS), MenuOrder));
    Add(menu, Button(scene, *ui, Clicking("Language", Id(BUTTONS::LANGUAGE), {0, -2.9f, 0}, WideButton, Tone::PLAIN, TEXTS::LANGUAGE), MenuOrder));
    // the privacy policy in the bottom-left corner, out of the way of play
    Touch& privacy = Add(menu, Button(scene, *ui, Clicking("Privacy Policy", Id(BUTTONS::PRIVACY_POLICY), {-9, -7.6f, 0}, SmallButton, Tone::QUIET, TEXTS::PRIVACY_POLICY), MenuOrder));
    auto& face = *privacy.GraphicContainer->GetChild(0)->gameObject().GetComponent<Engine::SpriteRenderer>();
    AlignToScreen(privacy.gameObject(), &uiCamera, face, 0, 0, H::LEFT, V::BOTTOM);
    return menu;
}

InGameMenu& BuildInGameMenu(Scene& scene, Engine::Camera& uiCamera) {
    Transform* ui = nullptr;
    auto& menu = Menu<InGameMenu>(scene, "In-Game Menu", uiCamera, ui);
    // the top-right corner, under the high score
    GameObject& corner = scene.CreateObject("Top Right", ui, {14, 6, 0});
    Touch& pause = Add(menu, Button(scene, corner.transform(), Clicking("Pause", Id(BUTTONS::PAUSE), {-EdgeGap, -2.1f, 0}, IconButton, Tone::QUIET, TEXTS::NONE, MenuArt::PauseIcon(1)), MenuOrder));
    auto& face = *pause.GraphicContainer->GetChild(0)->gameObject().GetComponent<Engine::SpriteRenderer>();
    AlignToScreen(corner, &uiCamera, face, 1, 1, H::RIGHT, V::TOP);
    corner.SetLayerRecursively(World::UiLayer);
    return menu;
}

PauseMenu& BuildPauseMenu(Scene& scene, Engine::Camera& uiCamera) {
    Transform* ui = nullptr;
    auto& menu = Menu<PauseMenu>(scene, "Pause Menu", uiCamera, ui);
    DimView(scene, *ui, MenuOrder - 4);
    Board(scene, *ui, {0, -1.4f, 0}, {12, 11}, MenuOrder - 2);
    Title(scene, *ui, {0, 2.9f, 0}, TEXTS::PAUSE, MenuOrder);
    // resuming is the menu manager's back
    Add(menu, Button(scene, *ui, Clicking("Resume", Id(BUTTONS::BACK), {0, 1.0f, 0}, WideButton, Tone::GO, TEXTS::RESUME), MenuOrder));
    Add(menu, Button(scene, *ui, Clicking("Restart", Id(BUTTONS::RESTART), {0, -0.9f, 0}, WideButton, Tone::PLAIN, TEXTS::RESTART), MenuOrder));
    Add(menu, Button(scene, *ui, Clicking("Main Menu", Id(BUTTONS::MAIN_MENU), {0, -2.8f, 0}, WideButton, Tone::PLAIN, TEXTS::MAIN_MENU), MenuOrder));
    Add(menu, Button(scene, *ui, Clicking("Language", Id(BUTTONS::LANGUAGE), {0, -4.7f, 0}, WideButton, Tone::QUIET, TEXTS::LANGUAGE), MenuOrder));
    return menu;
}

GameOverMenu& BuildGameOverMenu(Scene& scene, Engine::Camera& uiCamera) {
    Transform* ui = nullptr;
    auto& menu = Menu<GameOverMenu>(scene, "Game Over Menu", uiCamera, ui);
    DimView(scene, *ui, MenuOrder - 4);
    Board(scene, *ui, {0, -0.6f, 0}, {15, 12.5f}, MenuOrder - 2);
    Title(scene, *ui, {0, 4.2f, 0}, TEXTS::GAME_OVER, MenuOrder);

    // the score, on a plain panel or under the new-high-score marker
    GameObject& background = scene.CreateObject("Score Background", ui, {0, 2.0f, 0.1f});
    Sprite(background, MenuArt::ButtonFace(Tone::QUIET, {6.5f, 1.9f}), MenuOrder - 1);
    GameObject& marker = scene.CreateObject("New High Score", ui, {0, 2.0f, 0.1f});
    Picture(scene, "Star", marker.transform(), {-4.4f, 0, 0}, MenuArt::Star(2.2f), MenuOrder);
    Picture(scene, "Star", marker.transform(), {4.4f, 0, 0}, MenuArt::Star(2.2f), MenuOrder);
    // under the score and low enough that the widest wording passes below the stars
    Label(scene, "Label", marker.transform(), {0, -1.65f, 0}, TEXTS::NEW_HIGHSCORE, Gold, MenuOrder);
    marker.SetActive(false);
    menu._scoreBackground = &background;
    menu._newHighScore = &marker;
    Engine::TextMesh& score = Text(scene, "Score", *ui, {0, 2.0f, 0}, 1.5f, Cream, MenuOrder + 1);
    Words(score, "0");
    menu._highScore = &score;

    const Counters c = CounterRow(scene, *ui, -1.4f, MenuOrder);
    menu._pizzas = c.text[0], menu._pizzasShadow = c.shadow[0];
    menu._halfs = c.text[1], menu._halfsShadow = c.shadow[1];
    menu._quarts = c.text[2], menu._quartsShadow = c.shadow[2];
    menu._slices = c.text[3], menu._slicesShadow = c.shadow[3];

    // the buttons come a few seconds after the menu (the flow shows them)
    Add(menu, Button(scene, *ui, Clicking("Restart", Id(BUTTONS::RESTART), {-3.4f, -4.3f, 0}, HalfButton, Tone::GO, TEXTS::RESTART), MenuOrder));
    Add(menu, Button(scene, *ui, Clicking("Main Menu", Id(BUTTONS::MAIN_MENU), {3.4f, -4.3f, 0}, HalfButton, Tone::PLAIN, TEXTS::MAIN_MENU), MenuOrder));
    menu.ShowButtons(false);
    return menu;
}

StatsMenu& BuildStatsMenu(Scene& scene, Engine::Camera& uiCamera) {
    Transform* ui = nullptr;
    auto& menu = Menu<StatsMenu>(scene, "Statistics Menu", uiCamera, ui);
    Board(scene, *ui, {0, -2.1f, 0}, {15, 9.8f}, MenuOrder - 2);
    Title(scene, *ui, {0, 1.6f, 0}, TEXTS::STATS, MenuOrder);
    const Counters c = CounterRow(scene, *ui, -0.4f, MenuOrder);
    menu._pizzas = c.text[0], menu._pizzasShadow = c.shadow[0];
    menu._halfs = c.text[1], menu._halfsShadow = c.shadow[1];
    menu._quarts = c.text[2], menu._quartsShadow = c.shadow[2];
    menu._slices = c.text[3], menu._slicesShadow = c.shadow[3];
    Add(menu, Button(scene, *ui, Clicking("Achievements", Id(BUTTONS::SHOW_ACHIEVEMENTS), {-3.4f, -2.6f, 0}, HalfButton, Tone::PLAIN, TEXTS::ACHIEVEMENTS), MenuOrder));
    Add(menu, Button(scene, *ui, Clicking("Leaderboards", Id(BUTTONS::SHOW_LEADERBOARDS), {3.4f, -2.6f, 0}, HalfButton, Tone::PLAIN, TEXTS::LEADERBOARDS), MenuOrder));
    Add(menu, Button(scene, *ui, Clicking("Back", Id(BUTTONS::BACK), {0, -4.8f, 0}, SmallButton, Tone::QUIET, TEXTS::BACK), MenuOrder));
    return menu;
}

// the names each language calls itself by, in LANGUAGE order
constexpr const char* LanguageNames[] = {"English", "Русский", "Español", "Français", "Deutsch",
                                         "Nederlands", "Italiano", "中文", "Português"};

LanguageMenu& BuildLanguageMenu(Scene& scene, Engine::Camera& uiCamera, Kestravel::Core::SoundToggle*& toggleOut) {
    Transform* ui = nullptr;
    auto& menu = Menu<LanguageMenu>(scene, "Language Menu", uiCamera, ui);
    Board(scene, *ui, {0, -1.5f, 0}, {21, 10.4f}, MenuOrder - 2);
    Title(scene, *ui, {0, 2.5f, 0}, TEXTS::LANGUAGE, MenuOrder);
    for (int l = 0; l < Kestravel::Language::Texts::TOTAL_LANGUAGES; ++l) {
        const float x = -6.6f + 6.6f * static_cast<float>(l % 3);
        const float y = 0.7f - 1.9f * static_cast<float>(l / 3);
        const std::string name = std::string("Language ") + LanguageNames[l];
        Touch& b = Add(menu, Button(scene, *ui, Clicking(name.c_str(), l + 1, {x, y, 0}, LanguageButton, Tone::QUIET, TEXTS::NONE), MenuOrder));
        Transform& graphic = *b.GraphicContainer;
        Picture(scene, "Flag", graphic, {-1.95f, 0, -0.01f}, MenuArt::Flag(static_cast<LANGUAGE>(l), 1.0f), MenuOrder + 2);
        Engine::TextMesh* shadow = nullptr;
        Engine::TextMesh& text = Text(scene, "Name", graphic, {-1.0f, 0, -0.02f}, 0.62f, Cream, MenuOrder + 3, &shadow);
        text.anchor = shadow->anchor = Engine::TextAnchor::MiddleLeft;
        Words(text, LanguageNames[l]);
        b.gameObject().SetLayerRecursively(World::UiLayer);
    }
    Add(menu, Button(scene, *ui, Clicking("Back", LanguageMenu::BACK, {0, -5.0f, 0}, SmallButton, Tone::QUIET, TEXTS::BACK), MenuOrder));
    // the sound switch: one button, its face showing the speaker on or crossed out; in the
    // board's corner, its right edge on the grid's, so it sits as well without the back button
    // (the first start's menu has none) as with it
    constexpr Vector2 SoundButton{1.6f, 1.6f};
    constexpr float GridRight = 6.6f + LanguageButton.x / 2;
    Touch& sound = Add(menu, Button(scene, *ui, Clicking("Sound", LanguageMenu::SOUND_TOGGLE, {GridRight - SoundButton.x / 2, -5.0f, 0}, SoundButton, Tone::PLAIN, TEXTS::NONE, nullptr, SoundClips::TOGGLE), MenuOrder));
    Transform& graphic = *sound.GraphicContainer;
    auto& on = Picture(scene, "On", graphic, {0, 0, -0.01f}, MenuArt::SoundIcon(true, 1.15f), MenuOrder + 2);
    auto& off = Picture(scene, "Off", graphic, {0, 0, -0.01f}, MenuArt::SoundIcon(false, 1.15f), MenuOrder + 2);
    auto& toggle = sound.gameObject().AddComponent<Kestravel::Core::SoundToggle>();
    toggle._on = {&on};
    toggle._off = {&off};
    sound.gameObject().SetLayerRecursively(World::UiLayer);
    toggleOut = &toggle;
    return menu;
}

ExitConfirmMenu& BuildExitConfirm(Scene& scene, Engine::Camera& uiCamera) {
    Transform* ui = nullptr;
    auto& menu = Menu<ExitConfirmMenu>(scene, "Exit Confirm Menu", uiCamera, ui);
    // as much board above the question as below the buttons
    Board(scene, *ui, {0, -0.75f, 0}, {14, 6.0f}, MenuOrder - 2);
    Title(scene, *ui, {0, 0.7f, 0}, TEXTS::EXIT_CONFIRM, MenuOrder);
    Add(menu, Button(scene, *ui, Clicking("Yes", Id(BUTTONS::YES), {-3.3f, -2.1f, 0}, HalfButton, Tone::DANGER, TEXTS::YES), MenuOrder));
    Add(menu, Button(scene, *ui, Clicking("No", Id(BUTTONS::NO), {3.3f, -2.1f, 0}, HalfButton, Tone::GO, TEXTS::NO), MenuOrder));
    return menu;
}

// ---- the games service on the device and its list screen
GamesServicesOverlay& BuildOverlay(Scene& scene, Kestravel::GPG::LocalGamesClient& client) {
    GameObject& o = scene.CreateObject("Games Overlay");
    auto& overlay = o.AddComponent<GamesServicesOverlay>();
    GameObject& root = scene.CreateObject("Screen", &o.transform(), {0, 0, -3});
    DimView(scene, root.transform(), OverlayOrder);
    // takes every tap while open, so none reaches a button beneath
    root.AddComponent<Engine::BoxCollider>().size = FullView;
    Board(scene, root.transform(), {0, -0.5f, 0}, {20, 14}, OverlayOrder + 1);
    Picture(scene, "Star", root.transform(), {-7.8f, 4.7f, 0}, MenuArt::Star(1.8f), OverlayOrder + 2);
    // the page's title, in the current language: the overlay names the page
    auto& title = Title(scene, root.transform(), {0, 4.7f, 0}, TEXTS::ACHIEVEMENTS, OverlayOrder + 2);
    Engine::TextMesh& list = Text(scene, "Achievements", root.transform(), {-8.2f, 3.0f, 0}, 0.8f, Cream, OverlayOrder + 2);
    list.anchor = Engine::TextAnchor::UpperLeft;
    list.alignment = Engine::TextAlignment::Left;
    list.lineSpacing = 1.35f;
    Engine::TextMesh& scores = Text(scene, "Scores", root.transform(), {-8.2f, -5.2f, 0}, 0.9f, Gold, OverlayOrder + 2);
    scores.anchor = Engine::TextAnchor::MiddleLeft;
    scores.alignment = Engine::TextAlignment::Left;
    // the listings' shadows are off: the overlay writes only the listings themselves
    overlay._client = &client;
    overlay._root = &root;
    overlay._title = &title;
    overlay._achievementsText = &list;
    overlay._scoresText = &scores;
    for (Engine::TextMesh* t : {&list, &scores}) {
        auto* shadow = t->transform().GetChild(0)->gameObject().GetComponent<Engine::TextMesh>();
        shadow->gameObject().SetActive(false);
    }
    root.SetLayerRecursively(World::UiLayer);
    return overlay;
}

}  // namespace

MenuScreens BuildMenuScreens(Scene& scene, Engine::Camera& uiCamera, Engine::Camera& worldCamera) {
    MenuScreens made;
    scene.BeginBuild();
    GameObject& input = scene.CreateObject("Touch Input");
    made.touchInput = &input.AddComponent<Kestravel::UI::TouchInput>();
    made.touchInput->_camera = &uiCamera;
    scene.CreateObject("Align Manager").AddComponent<Kestravel::UI::AlignManager>().CameraList = {&uiCamera, &worldCamera};

    GameObject& managerObject = scene.CreateObject("Menu Manager");
    auto& manager = managerObject.AddComponent<MenuManager>();
    manager._logo = &BuildLogo(scene, uiCamera);
    manager._loading = &BuildLoading(scene);
    manager._mainMenu = &BuildMainMenu(scene, uiCamera);
    manager._inGameMenu = &BuildInGameMenu(scene, uiCamera);
    manager._pauseMenu = &BuildPauseMenu(scene, uiCamera);
    manager._gameOverMenu = &BuildGameOverMenu(scene, uiCamera);
    manager._statsMenu = &BuildStatsMenu(scene, uiCamera);
    manager._languageMenu = &BuildLanguageMenu(scene, uiCamera, made.soundToggle);
    manager._exitConfirmMenu = &BuildExitConfirm(scene, uiCamera);
    manager._sound = made.soundToggle;
    manager.PrivacyPolicySite = PrivacyPolicy::Site;
    // the screens open only while signed in (the reporter's own rule)
    manager._showAchievements = [] { ScoreReporter::ShowAchievements(); };
    manager._showLeaderboards = [] { ScoreReporter::ShowLeaderboards(); };
    manager.BackBlocked = [] { return GamesServicesOverlay::InputBlocked(); };
    made.manager = &manager;

    made.gamesClient = &scene.CreateObject("Games Client").AddComponent<Kestravel::GPG::LocalGamesClient>();
    made.overlay = &BuildOverlay(scene, *made.gamesClient);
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
