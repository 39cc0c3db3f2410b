#include "scene/GameScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "flow/Main.h"
#include "flow/SceneBooter.h"
#include "flow/Splash.h"
#include "localization/Texts.h"
#include "menus/GameOverMenu.h"
#include "menus/InGameMenu.h"
#include "menus/MenuManager.h"
#include "menus/StorageNotice.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "rules/BonusItemSpawner.h"
#include "rules/CutGuide.h"
#include "rules/DifficultyManager.h"
#include "rules/Game.h"
#include "rules/ScoreManager.h"
#include "rules/SpeechBubble.h"
#include "scene/BonusItemTemplate.h"
#include "scene/CutEffects.h"
#include "scene/DifficultyTable.h"
#include "scene/ScoreBar.h"
#include "scene/ScreenAlign.h"
#include "scene/SoundClips.h"
#include "scene/SplashScreen.h"
#include "scene/WorldDesign.h"
#include "scene/art/Materials.h"
#include "scene/art/Pictures.h"
#include "scene/menus/MenuKit.h"
#include "scene/menus/MenuScreens.h"
#include "scene/pizza/PizzaTemplate.h"
#include "scene/playing/HiddenUnder.h"
#include "scene/playing/ShownBelowTopBar.h"
#include "screen/AlignToBottomOfPerspectiveCamera.h"
#include "screen/FOVLocker.h"
#include "screen/FitToView.h"
#include "screen/WorldBounds.h"
#include "slicing/GameSlicer.h"
#include "sound/SoundManager.h"
#include "spawning/PizzaSpawner.h"
#include "spawning/Pool.h"
#include "spawning/SpawnPointManager.h"

namespace Brascotto {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Scene;
using Engine::Transform;
using Engine::Vector3;

using World::BonusLayer;
using World::CameraDistance;
using World::DesignFOV;
using World::FirstPizzaLayer;
using World::PizzaPoolSize;
using World::SliceMask;
using World::UiLayer;
namespace SortingLayer = World::SortingLayer;

constexpr int BonusPoolSize = 3;

// ---- the world camera's clear colour
constexpr Color Sky{0.16f, 0.09f, 0.07f, 1};

// ---- slicing: the far depth is the play plane, the near one a little in front
constexpr float FarSliceZ = CameraDistance;
constexpr float NearSliceZ = CameraDistance - 0.5f;
// the sphere swept along the far edge; twice this is the trail's width at the finger
constexpr float SliceRadius = 0.18f;
constexpr int TrailSlots = 20;

// ---- flight: with unit mass, upward pushes of 23-24 rise about 16 units in about 2.8 s
constexpr float Gravity = 17;
// The spawn points and the bottom line hang below the visible bottom edge, which
// the field-of-view lock moves (y = -9 at 16:9 and wider, -12 at 4:3). Both keep
// a whole pizza (radius 2) out of view, even with the view nudged off its rest.
constexpr float ThrownRadius = 2;
// thrown objects count as gone below this line
constexpr float BottomLineBelowEdge = ThrownRadius + NudgeDistance;
// just below the line, so that every throw crosses it on the way up
constexpr float SpawnBelowEdge = BottomLineBelowEdge + 0.25f;
// left to right, matching the launch table's rows
constexpr float SpawnX[] = {-8, -2.5f, 3, 8};

// ---- the UI camera: an orthographic view 18 high
constexpr float UiHalfHeight = 9;

Engine::Camera& BuildWorldCamera(Scene& scene) {
    GameObject& o = scene.CreateObject("World Camera", nullptr, {0, 0, -CameraDistance});
    auto& camera = o.AddComponent<Engine::Camera>();
    camera.fieldOfView = DesignFOV;
    camera.nearClipPlane = 1;
    camera.farClipPlane = 200;
    camera.backgroundColor = Sky;
    camera.isMain = true;
    camera.cullingMask = Engine::AllLayers & ~World::UiMask & ~World::SplashMask;
    auto& lock = o.AddComponent<Kestravel::UI::FOVLocker>();
    lock._camera = &camera;
    lock.DesiredFOV = DesignFOV;
    lock.Continuous = true;
    return camera;
}

Engine::Camera& BuildUiCamera(Scene& scene) {
    GameObject& o = scene.CreateObject("UI Camera", nullptr, {0, 0, -10});
    auto& camera = o.AddComponent<Engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = UiHalfHeight;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 50;
    camera.depth = 1;
    camera.clearFlags = Engine::CameraClear::DepthOnly;
    camera.cullingMask = World::UiMask;
    return camera;
}

Slicer& BuildSlicer(Scene& scene, const char* name, int fingerId, Engine::Camera& camera) {
    GameObject& o = scene.CreateObject(name);
    auto& line = o.AddComponent<Engine::LineRenderer>();
    line.SetPositionCount(TrailSlots / 2);
    // the trail lies on the play plane, behind the pizzas' top faces: it skips the
    // depth test and is drawn over everything in play, its sorting layer coming late
    auto trail = Art::Unlit(Color(1, 1, 1, 0.9f), nullptr, true);
    trail->depthTest = false;
    line.sharedMaterial = trail;
    line.startColor = Color(1, 1, 1, 1);
    line.endColor = Color(1, 1, 1, 0.25f);
    line.sortingLayerName = SortingLayer::Trail;
    auto& slicer = o.AddComponent<Slicer>();
    slicer._camera = &camera;
    slicer._lineRenderer = &line;
    slicer._layerMask = static_cast<int>(SliceMask);
    slicer.FingerId = fingerId;
    // the desktop's mouse stands in for the first finger only
    slicer.MouseInput = fingerId == 0;
    slicer.MaxLength = TrailSlots;
    slicer.FarSliceZ = FarSliceZ;
    slicer.NearSliceZ = NearSliceZ;
    slicer.Radius = SliceRadius;
    return slicer;
}

// the bottom centre of the world camera's view on the play plane, kept there every
// frame; it starts where the design aspect puts it
Transform& BuildScreenBottom(Scene& scene, Engine::Camera& camera) {
    GameObject& o = scene.CreateObject("Screen Bottom", nullptr, {0, -World::HalfHeight, 0});
    o.AddComponent<AlignToBottomOfPerspectiveCamera>()._camera = &camera;
    return o.transform();
}

void BuildWorldBounds(Scene& scene, Engine::Camera& camera, Transform& screenBottom) {
    GameObject& root = scene.CreateObject("World Bounds");
    GameObject& bottom = scene.CreateObject("Bottom", &screenBottom, {0, -BottomLineBelowEdge, 0});
    GameObject& left = scene.CreateObject("Left", &root.transform(), {-21, 0, 0});
    GameObject& right = scene.CreateObject("Right", &root.transform(), {21, 0, 0});
    auto& bounds = root.AddComponent<WorldBounds>();
    bounds._worldCamera = &camera;
    bounds._bottom = &bottom.transform();
    bounds._left = &left.transform();
    bounds._right = &right.transform();
}

SpawnPointManager& BuildSpawnPoints(Scene& scene, Transform& screenBottom) {
    GameObject& root = scene.CreateObject("Spawn Points", &screenBottom);
    auto& manager = root.AddComponent<SpawnPointManager>();
    int i = 0;
    for (float x : SpawnX) {
        const std::string name = "Spawn" + std::to_string(i++);
        manager._spawnPos.push_back(
            &scene.CreateObject(name.c_str(), &root.transform(), {x, -SpawnBelowEdge, 0}).transform());
    }
    return manager;
}

Kestravel::Core::SoundManager& BuildSound(Scene& scene) {
    GameObject& o = scene.CreateObject("Sound Manager");
    auto& sound = o.AddComponent<Kestravel::Core::SoundManager>();
    sound._clips = SoundClips::MakeAll();
    return sound;
}

PizzaSpawner& BuildPizzaSpawner(Scene& scene, SpawnPointManager& points) {
    GameObject& o = scene.CreateObject("Pizza Spawner", nullptr, {0, -30, 0});
    auto& spawner = o.AddComponent<PizzaSpawner>();
    spawner._poolRoot = &o.transform();
    spawner._template = PizzaTemplate(MakePizzaMaterials());
    spawner._poolSize = PizzaPoolSize;
    spawner._managed = true;
    spawner.StartLayer = FirstPizzaLayer;
    spawner._spawnPoints = &points;
    return spawner;
}

BonusItemSpawner& BuildBonusSpawner(Scene& scene, SpawnPointManager& points) {
    GameObject& o = scene.CreateObject("Bonus Spawner", nullptr, {0, -35, 0});
    auto& spawner = o.AddComponent<BonusItemSpawner>();
    spawner._poolRoot = &o.transform();
    spawner._template = BonusItemTemplate(MakeBonusItemMaterials(), BonusLayer);
    spawner._poolSize = BonusPoolSize;
    spawner._managed = true;
    spawner.StartLayer = BonusLayer;
    spawner._spawnPoints = &points;
    return spawner;
}

Game& BuildGame(Scene& scene, GameScene& made, const GameRules& rules) {
    GameObject& o = scene.CreateObject("Game");
    auto& difficulty = o.AddComponent<DifficultyManager>();
    difficulty.DifficultySet = MakeDifficultyTable();
    auto& game = o.AddComponent<Game>();
    game.Rules = rules;
    game._spawnPointManager = made.spawnPoints;
    game._spawner = made.pizzaSpawner;
    game._bonusItemSpawner = made.bonusSpawner;
    game._difficultyManager = &difficulty;
    return game;
}

// the main flow on the boot root, and the booter that sends it "Go" once the scene runs
Main& BuildFlow(Scene& scene, GameScene& made) {
    GameObject& o = scene.CreateObject("Main");
    auto& main = o.AddComponent<Main>();
    main._menuManager = made.menus;
    main._splash = made.splash;
    main._game = made.game;
    main._slicer1 = made.slicers[0];
    main._slicer2 = made.slicers[1];
    scene.CreateObject("Scene Booter").AddComponent<Kestravel::Core::SceneBooter>()._root = &o;
    return main;
}

// What the menus keep clear of: the HUD's two top corners, the chef's bubbles
// and the chef, as the UI camera sees them; the chef (with his bubbles) steps
// aside for a menu that a small phone has no room for beside him.
MenuFurniture Furniture(Engine::Camera& ui, Engine::Camera& world, const PlayingScreen& screen,
                        Kestravel::UI::FitToView& highScore, const ScoreManager& score) {
    using Fit = Kestravel::UI::FitToView;
    // a world renderer's box, seen from the UI camera
    const auto seen = [&ui, &world](const Engine::Renderer& renderer, Fit::Rect& r) {
        const Engine::Bounds b = renderer.bounds();
        const Vector3 a = ui.ViewportToWorldPoint(world.WorldToViewportPoint(b.min()));
        const Vector3 c = ui.ViewportToWorldPoint(world.WorldToViewportPoint(b.max()));
        r = {Engine::Vector2(glm::min(a, c)), Engine::Vector2(glm::max(a, c))};
    };
    MenuFurniture made;
    made.keepClear = {MenuKit::Covering(*screen.topLeft), MenuKit::Covering(highScore)};
    // the score as it reads, and the multiplier under it while it shows
    const Engine::Renderer* texts[] = {score._scoreText, score._multiplierText, score._multiplierLabel};
    made.scoreRow = [texts](Fit::Rect& r) {
        bool any = false;
        for (const Engine::Renderer* t : texts) {
            if (!t || !t->enabled() || !t->gameObject().activeInHierarchy()) continue;
            const Engine::Bounds b = t->bounds();
            const Fit::Rect one{Engine::Vector2(b.min()), Engine::Vector2(b.max())};
            r = any ? MenuKit::Union(r, one) : one;
            any = true;
        }
        return any;
    };
    for (const Engine::Renderer* bubble : {static_cast<const Engine::Renderer*>(screen.speechBubble->_bubble),
                                           static_cast<const Engine::Renderer*>(screen.speechBubble->_textBubble)})
        made.keepClear.push_back([seen, bubble](Fit::Rect& r) {
            if (!bubble->enabled() || !bubble->gameObject().activeInHierarchy()) return false;
            seen(*bubble, r);
            return true;
        });
    const Engine::Renderer* chef = screen.chef;
    Engine::GameObject* corner = &chef->transform().parent()->gameObject();
    made.chef.covers = [seen, chef](Fit::Rect& r) {
        seen(*chef, r);
        return true;
    };
    made.chef.stepAside = [corner](bool aside) { corner->SetActive(!aside); };
    return made;
}

}  // namespace

GameScene BuildGameScene(Scene& scene, const GameRules& rules) {
    GameScene made;
    Engine::SortingLayers::Define({SortingLayer::Background, SortingLayer::Default, SortingLayer::Effects,
                                   SortingLayer::Labels, SortingLayer::Trail, SortingLayer::UI});
    scene.physics().gravity = Vector3(0, -Gravity, 0);
    Engine::Time::SetTargetFrameRate(60);

    scene.BeginBuild();
    made.worldCamera = &BuildWorldCamera(scene);
    made.uiCamera = &BuildUiCamera(scene);
    GameObject& hud = scene.CreateObject("HUD");
    hud.SetLayer(UiLayer);

    Transform& screenBottom = BuildScreenBottom(scene, *made.worldCamera);
    BuildWorldBounds(scene, *made.worldCamera, screenBottom);
    made.spawnPoints = &BuildSpawnPoints(scene, screenBottom);
    made.sound = &BuildSound(scene);
    made.slicers[0] = &BuildSlicer(scene, "Slicer 1", 0, *made.worldCamera);
    made.slicers[1] = &BuildSlicer(scene, "Slicer 2", 1, *made.worldCamera);
    made.pizzaSpawner = &BuildPizzaSpawner(scene, *made.spawnPoints);
    Kestravel::UI::FitToView* highScoreFit = nullptr;
    GameObject* scoreRow = nullptr;
    made.score = &BuildScore(scene, hud.transform(), *made.uiCamera, highScoreFit, scoreRow);
    BuildEffects(scene, *made.worldCamera);
    made.bonusSpawner = &BuildBonusSpawner(scene, *made.spawnPoints);
    made.game = &BuildGame(scene, made, rules);
    made.screen = BuildPlayingScreen(scene, *made.game, *made.worldCamera, *made.uiCamera, hud.transform());
    const MenuFurniture furniture =
        Furniture(*made.uiCamera, *made.worldCamera, made.screen, *highScoreFit, *made.score);
    const MenuScreens menus = BuildMenuScreens(scene, *made.uiCamera, *made.worldCamera, furniture);
    // the guide's line keeps clear of the corners, the bubbles and the chef
    made.screen.guideHint->KeepClear = furniture.keepClear;
    made.screen.guideHint->KeepClear.push_back(furniture.chef.covers);
    made.menus = menus.manager;
    made.touchInput = menus.touchInput;
    made.overlay = menus.overlay;
    made.gamesClient = menus.gamesClient;
    made.soundToggle = menus.soundToggle;
    menus.manager->OnHowToPlay.Add([] { CutGuide::ReplayNextGame(); });
    // the game over's board stands in front of the chef's bubble: it hides it
    menus.manager->_gameOverMenu->_speechBubble = made.screen.speechBubble;
    made.storageNotice = menus.storageNotice;
    // the menus' logo hangs where the score row is: the row goes while it shows
    auto& under = made.score->gameObject().AddComponent<HiddenUnder>();
    under._cover = menus.manager->_logo;
    under._hidden = scoreRow;
    // the box falling onto a pile keeps out from behind the score, the high score and the pause button too
    made.screen.fallingBox->_bar.push_back(&made.score->transform());
    made.screen.fallingBox->_bar.push_back(&menus.manager->_inGameMenu->transform());
    made.splash = &BuildSplashScreen(scene);
    made.main = &BuildFlow(scene, made);
    made.storageNotice->_main = made.main;
    scene.EndBuild();
    return made;
}

}  // namespace Brascotto
