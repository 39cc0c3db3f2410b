// Puts the menu screens together under one menu manager, with what sits around
// them: the touch input, the logo, the loading overlay, the games client with
// its overlay and the storage notice. The screens themselves are built by
// MainMenuScreens, GameMenuScreens and GamesOverlayScreen.
#include "scene/menus/MenuScreens.h"

#include <vector>

#include "effects/Rotator.h"
#include "games_services/GamesClientChoice.h"
#include "games_services/GamesServicesOverlay.h"
#include "games_services/LocalGamesClient.h"
#include "games_services/PrivacyPolicy.h"
#include "localization/Texts.h"
#include "menus/ExitConfirmMenu.h"
#include "menus/GameOverMenu.h"
#include "menus/InGameMenu.h"
#include "menus/LanguageMenu.h"
#include "menus/MainMenu.h"
#include "menus/MenuManager.h"
#include "menus/PauseMenu.h"
#include "menus/StatsMenu.h"
#include "menus/StorageNotice.h"
#include "menus/TouchInput.h"
#include "platform/Backdrop.h"
#include "scene/ScreenAlign.h"
#include "scene/WorldDesign.h"
#include "scene/menus/MenuBuilding.h"
#include "screen/AlignManager.h"
#include "sound/SoundToggle.h"

namespace Brascotto {
namespace {

using namespace MenuBuilding;

// A language change rewrites texts held in a menu's backdrop: it is taken again.
class RetakeOnLanguage : public Engine::Component {
    Engine::ListenerId _listener{};

    void OnEnable() override {
        _listener = Kestravel::Language::Texts::OnLanguageChanged.Add([] { Engine::Backdrop::Retake(); });
    }
    void OnDisable() override { Kestravel::Language::Texts::OnLanguageChanged.Remove(_listener); }
};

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
    a.box = Union(BoxAround({0, -EdgeGap}, BannerSize + Vector2(0.1f, 0)),
                  BoxAround(EmblemAt, {EmblemSize + 0.1f, EmblemSize}));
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
    auto& spinner =
        Picture(scene, "Spinner", loading.transform(), {0, 0.6f, 0}, MenuArt::Emblem(2.4f), LoadingOrder + 1);
    auto& rotator = spinner.gameObject().AddComponent<Kestravel::Tools::Motion::Rotator>();
    rotator.Speed = {0, 0, -200};
    // it turns while the game is paused too
    rotator.UnscaledTime = true;
    loading.SetActive(false);
    return loading;
}

}  // namespace

MenuScreens BuildMenuScreens(Scene& scene, Engine::Camera& uiCamera, Engine::Camera& worldCamera,
                             const MenuFurniture& furniture) {
    MenuScreens made;
    scene.BeginBuild();
    GameObject& input = scene.CreateObject("Touch Input");
    made.touchInput = &input.AddComponent<Kestravel::UI::TouchInput>();
    made.touchInput->_camera = &uiCamera;
    scene.CreateObject("Align Manager").AddComponent<Kestravel::UI::AlignManager>().CameraList = {&uiCamera,
                                                                                                  &worldCamera};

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

    for (GameObject* o :
         {manager._logo, manager._loading, &manager._mainMenu->gameObject(), &manager._inGameMenu->gameObject(),
          &manager._pauseMenu->gameObject(), &manager._gameOverMenu->gameObject(), &manager._statsMenu->gameObject(),
          &manager._languageMenu->gameObject(), &manager._exitConfirmMenu->gameObject(),
          &made.storageNotice->gameObject()})
        o->SetLayerRecursively(World::UiLayer);
    scene.EndBuild();
    return made;
}

}  // namespace Brascotto
