#include "scene/GameScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "effects/Nudge.h"
#include "effects/SlashEffectManager.h"
#include "effects/SliceEffect.h"
#include "effects/SliceEffectManager.h"
#include "platform/Camera.h"
#include "platform/Font.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "flow/Main.h"
#include "flow/SceneBooter.h"
#include "flow/Splash.h"
#include "localization/MultiLanguageText.h"
#include "localization/Texts.h"
#include "menus/GameOverMenu.h"
#include "menus/InGameMenu.h"
#include "menus/MenuManager.h"
#include "menus/StorageNotice.h"
#include "rules/BonusItemSpawner.h"
#include "rules/CutGuide.h"
#include "rules/DifficultyManager.h"
#include "rules/Game.h"
#include "rules/ScoreManager.h"
#include "rules/SliceScore.h"
#include "rules/SpeechBubble.h"
#include "scene/art/Materials.h"
#include "scene/art/Pictures.h"
#include "scene/BonusItemTemplate.h"
#include "scene/DifficultyTable.h"
#include "scene/pizza/PizzaTemplate.h"
#include "scene/ScreenAlign.h"
#include "scene/SoundClips.h"
#include "scene/SplashScreen.h"
#include "scene/WorldDesign.h"
#include "scene/menus/MenuScreens.h"
#include "scene/playing/HiddenUnder.h"
#include "scene/playing/ShownBelowTopBar.h"
#include "scene/playing/TextShadow.h"
#include "scene/playing/NarrowViewOffset.h"
#include "screen/AlignToBottomOfPerspectiveCamera.h"
#include "screen/AlignToCamera.h"
#include "screen/FitToView.h"
#include "screen/FOVLocker.h"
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

// ---- cut feedback
constexpr int BurstPoolSize = 8;
constexpr float SlashSize = 7;
constexpr float NudgeDistance = 0.25f;
constexpr float NudgeSpeed = 20;
constexpr float NudgeReturnSpeed = 8;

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

// ---- the top bar, in the UI camera's units (an orthographic view 18 high)
constexpr float UiHalfHeight = 9;
constexpr float ScoreTextSize = 1.1f;
constexpr Vector3 ScorePosition{0, 7.9f, 0};
// from the view's top-right corner: the label over the number, both above the pause button
constexpr Vector3 HighScoreLabelPosition{-0.3f, -0.5f, 0};
// the texts table's size (0.8) times this
constexpr float HighScoreLabelScale = 0.55f;
constexpr Vector3 HighScorePosition{-0.3f, -1.3f, 0};
constexpr Color ScoreColor{1, 0.93f, 0.7f, 1};
// the best score reads as the score's smaller twin: its cream, its shadow, 80% of its size
constexpr Color HighScoreColor = ScoreColor;
constexpr float HighScoreTextSize = ScoreTextSize * 0.8f;
// room for the widest label and score, from the corner; the view's width beyond the lives' share
constexpr Engine::Vector2 HighScoreCorner{4.6f, 1.75f};
constexpr float HighScoreShare = 0.45f;
// the least height of the label and the score on a phone, in CSS pixels: above the pause button
constexpr float HighScorePoints = 48;
// "×" ends where the number starts, under the score
constexpr Vector3 MultiplierPosition{0.02f, 6.6f, 0};
constexpr Vector3 MultiplierLabelPosition{-0.02f, 6.6f, 0};
constexpr float MultiplierTextSize = ScoreTextSize * 0.8f;
constexpr Color MultiplierColor{1, 0.6f, 0.2f, 1};
// Narrower than this (a tall screen, the view under 18 wide) the lives and the high
// score leave no room between them: the score row steps down below the lives.
constexpr float NarrowHudAspect = 1;
constexpr Vector3 NarrowScoreOffset{0, -1.7f, 0};
constexpr Color ShadowColor{0, 0, 0, 0.55f};
constexpr Vector3 ShadowOffset{0.06f, -0.06f, 0.01f};

// ---- floating points
constexpr int LabelPoolSize = 24;
constexpr float LabelSize = 0.9f;
constexpr Color LabelColor{1, 1, 0.55f, 1};

Engine::TextMesh& Text(Scene& scene, const char* name, Transform* parent, Vector3 position, float size,
                       Color color, Engine::TextAnchor anchor = Engine::TextAnchor::MiddleCenter) {
    GameObject& o = scene.CreateObject(name, parent, position);
    o.SetLayer(parent ? parent->gameObject().layer() : 0);
    auto& t = o.AddComponent<Engine::TextMesh>();
    t.font = Engine::Font::Default();
    t.characterSize = size;
    t.color = color;
    t.anchor = anchor;
    t.sortingLayerName = SortingLayer::UI;
    return t;
}

// A text and its drop shadow, the shadow a child drawn just behind. A caller
// that asks for the shadow writes its words itself; otherwise it follows the text.
Engine::TextMesh& ShadowedText(Scene& scene, const char* name, Transform* parent, Vector3 position, float size,
                               Color color, Engine::TextMesh** shadowOut = nullptr,
                               Engine::TextAnchor anchor = Engine::TextAnchor::MiddleCenter) {
    Engine::TextMesh& text = Text(scene, name, parent, position, size, color, anchor);
    Engine::TextMesh& shadow = Text(scene, "Shadow", &text.transform(), ShadowOffset, size, ShadowColor, anchor);
    shadow.sortingOrder = text.sortingOrder - 1;
    if (shadowOut) {
        *shadowOut = &shadow;
    } else {
        auto& follow = shadow.gameObject().AddComponent<TextShadow>();
        follow._text = &text;
        follow._shadow = &shadow;
    }
    return text;
}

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
        manager._spawnPos.push_back(&scene.CreateObject(name.c_str(), &root.transform(), {x, -SpawnBelowEdge, 0}).transform());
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

// ---- floating "+N" labels
Engine::Scene::Template LabelTemplate() {
    return [](Scene& scene, Transform* parent) -> GameObject& {
        GameObject& o = scene.CreateObject("Score Label", parent);
        auto& label = o.AddComponent<SliceScore>();
        Engine::TextMesh* shadow = nullptr;
        Engine::TextMesh& text = ShadowedText(scene, "Text", &o.transform(), {0, 0, -1}, LabelSize, LabelColor, &shadow);
        text.sortingLayerName = SortingLayer::Labels;
        shadow->sortingLayerName = SortingLayer::Labels;
        label._text = &text;
        label._shadow = shadow;
        return o;
    };
}

// the high score and its label, kept in the view's top-right corner
Engine::TextMesh& BuildHighScore(Scene& scene, Transform& score, Engine::Camera& uiCamera, Kestravel::UI::FitToView*& fitOut) {
    GameObject& corner = scene.CreateObject("Top Right", &score);
    corner.SetLayer(UiLayer);
    // the corner point itself: the anchor is a point sprite, so nothing is pulled inside
    auto& point = corner.AddComponent<Engine::SpriteRenderer>();
    point.sortingLayerName = SortingLayer::UI;
    AlignToScreen(corner, &uiCamera, point, 1, 1, Kestravel::UI::AlignToCamera::ALIGN_HORIZONTAL::RIGHT,
                  Kestravel::UI::AlignToCamera::ALIGN_VERTICAL::TOP);
    // scaled down where the view is too narrow for the top bar, up on a phone on its side
    fitOut = &FitCorner(corner, uiCamera, {{-HighScoreCorner.x, -HighScoreCorner.y}, {0, 0}}, 1 - HighScoreShare, 1,
                        HighScorePoints);

    GameObject& labelObject = scene.CreateObject("High Score Label", &corner.transform(), HighScoreLabelPosition);
    labelObject.SetLayer(UiLayer);
    labelObject.transform().SetLocalScale(Vector3(HighScoreLabelScale, HighScoreLabelScale, 1));
    auto& label = labelObject.AddComponent<Kestravel::Language::MultiLanguageText>();
    label._content = Kestravel::Language::Texts::TEXTS::HIGHSCORE;
    Engine::TextMesh* labelShadow = nullptr;
    Engine::TextMesh& labelText = ShadowedText(scene, "Text", &labelObject.transform(), {0, 0, 0}, 1, HighScoreColor,
                                               &labelShadow, Engine::TextAnchor::MiddleRight);
    label._text = {&labelText, labelShadow};
    return ShadowedText(scene, "High Score Text", &corner.transform(), HighScorePosition, HighScoreTextSize,
                        HighScoreColor, nullptr, Engine::TextAnchor::MiddleRight);
}

ScoreManager& BuildScore(Scene& scene, Transform& hud, Engine::Camera& uiCamera, Kestravel::UI::FitToView*& highScoreFit,
                         GameObject*& rowOut) {
    GameObject& o = scene.CreateObject("Score", &hud);
    o.SetLayer(UiLayer);
    auto& score = o.AddComponent<ScoreManager>();
    // the score and the multiplier under it, stepped down below the lives on a tall screen
    GameObject& row = scene.CreateObject("Score Row", &o.transform());
    row.SetLayer(UiLayer);
    rowOut = &row;
    auto& narrow = row.AddComponent<NarrowViewOffset>();
    narrow._camera = &uiCamera;
    narrow.NarrowAspect = NarrowHudAspect;
    narrow.Offset = NarrowScoreOffset;
    narrow.FollowTopInset = true;
    score._scoreText = &ShadowedText(scene, "Score Text", &row.transform(), ScorePosition, ScoreTextSize, ScoreColor);
    score._highScoreText = &BuildHighScore(scene, o.transform(), uiCamera, highScoreFit);
    auto& multiplier = ShadowedText(scene, "Multiplier Text", &row.transform(), MultiplierPosition,
                                    MultiplierTextSize, MultiplierColor, nullptr, Engine::TextAnchor::MiddleLeft);
    auto& label = ShadowedText(scene, "Multiplier Label", &row.transform(), MultiplierLabelPosition, MultiplierTextSize,
                               MultiplierColor, nullptr, Engine::TextAnchor::MiddleRight);
    // the multiplier reads "x" then its number: "×" is the label, the number the text
    label.SetText("\xC3\x97");
    score._multiplierText = &multiplier;
    score._multiplierRenderer = &multiplier;
    score._multiplierLabel = &label;

    GameObject& labels = scene.CreateObject("Score Labels", nullptr, {0, -40, 0});
    auto& pool = labels.AddComponent<Pool>();
    pool._poolRoot = &labels.transform();
    pool._template = LabelTemplate();
    pool._poolSize = LabelPoolSize;
    // labels park at the root and are handed out again in turn
    pool._managed = false;
    pool.StartLayer = 0;
    score._pool = &pool;
    return score;
}

// ---- particle bursts
struct BurstLook {
    Color first, second;
    float speed;
    int count;
};

Engine::Scene::Template BurstTemplate(BurstLook look, const Engine::MaterialPtr& material) {
    return [look, material](Scene& scene, Transform* parent) -> GameObject& {
        GameObject& o = scene.CreateObject("Burst", parent);
        auto& effect = o.AddComponent<SliceEffect>();
        for (int k = 0; k < 2; ++k) {
            GameObject& p = scene.CreateObject(k == 0 ? "Crumbs" : "Cheese", &o.transform(), {0, 0, -0.5f});
            auto& ps = p.AddComponent<Engine::ParticleSystem>();
            ps.sharedMaterial = material;
            ps.burstCount = k == 0 ? look.count : look.count / 2;
            ps.maxParticles = look.count;
            ps.minSpeed = look.speed * 0.4f;
            ps.maxSpeed = look.speed;
            ps.minLifetime = 0.35f;
            ps.maxLifetime = 0.7f;
            ps.minSize = k == 0 ? 0.12f : 0.2f;
            ps.maxSize = k == 0 ? 0.28f : 0.4f;
            ps.radius = 0.6f;
            ps.upBias = 0.3f;
            ps.gravity = 14;
            ps.startColor = k == 0 ? look.first : look.second;
            ps.endColor = Color(ps.startColor.r, ps.startColor.g, ps.startColor.b, 0);
            ps.sortingLayerName = SortingLayer::Effects;
            effect._particles.push_back(&ps);
        }
        return o;
    };
}

Pool& BurstPool(Scene& scene, const char* name, BurstLook look, const Engine::MaterialPtr& material) {
    GameObject& o = scene.CreateObject(name, nullptr, {0, -40, 0});
    auto& pool = o.AddComponent<Pool>();
    pool._poolRoot = &o.transform();
    pool._template = BurstTemplate(look, material);
    pool._poolSize = BurstPoolSize;
    // bursts are never handed back: the ring hands the oldest out again
    pool._managed = false;
    pool.StartLayer = 0;
    return pool;
}

void BuildEffects(Scene& scene, Engine::Camera& worldCamera) {
    auto dot = Art::Unlit(Color::White(), Art::SoftDot(32), true);
    GameObject& o = scene.CreateObject("Slice Effects");
    auto& effects = o.AddComponent<SliceEffectManager>();
    effects._sliceEffectPool = &BurstPool(scene, "Pizza Bursts", {{0.78f, 0.5f, 0.22f, 1}, {1, 0.9f, 0.45f, 1}, 9, 18}, dot);
    effects._bonusSliceEffectPool = &BurstPool(scene, "Points Bursts", {{1, 0.85f, 0.2f, 1}, {1, 1, 0.8f, 1}, 12, 30}, dot);
    effects._slowMoSliceEffectPool = &BurstPool(scene, "Slow Motion Bursts", {{0.3f, 0.85f, 1, 1}, {0.8f, 0.95f, 1, 1}, 12, 30}, dot);

    GameObject& slash = scene.CreateObject("Slash");
    auto& sprite = slash.AddComponent<Engine::SpriteRenderer>();
    sprite.sprite = Engine::Sprite::Whole(Art::Streak(128), 128.0f / SlashSize);
    sprite.sharedMaterial = Art::Unlit(Color::White(), nullptr, true);
    sprite.sortingLayerName = SortingLayer::Effects;
    slash.AddComponent<SlashEffectManager>();

    GameObject& nudgeObject = scene.CreateObject("Nudge");
    auto& nudge = nudgeObject.AddComponent<Nudge>();
    nudge._targets.push_back(&worldCamera.transform());
    nudge.DistanceX = NudgeDistance;
    nudge.DistanceY = NudgeDistance;
    nudge.Speed = NudgeSpeed;
    nudge.ReturnSpeed = NudgeReturnSpeed;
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
    const auto covering = [](Fit& corner) {
        return [&corner](Fit::Rect& r) {
            corner.Fit();
            r = corner.fitted();
            return true;
        };
    };
    // a world renderer's box, seen from the UI camera
    const auto seen = [&ui, &world](const Engine::Renderer& renderer, Fit::Rect& r) {
        const Engine::Bounds b = renderer.bounds();
        const Vector3 a = ui.ViewportToWorldPoint(world.WorldToViewportPoint(b.min()));
        const Vector3 c = ui.ViewportToWorldPoint(world.WorldToViewportPoint(b.max()));
        r = {Engine::Vector2(glm::min(a, c)), Engine::Vector2(glm::max(a, c))};
    };
    MenuFurniture made;
    made.keepClear = {covering(*screen.topLeft), covering(highScore)};
    // the score as it reads, and the multiplier under it while it shows
    const Engine::Renderer* texts[] = {score._scoreText, score._multiplierText, score._multiplierLabel};
    made.scoreRow = [texts](Fit::Rect& r) {
        bool any = false;
        for (const Engine::Renderer* t : texts) {
            if (!t || !t->enabled() || !t->gameObject().activeInHierarchy()) continue;
            const Engine::Bounds b = t->bounds();
            const Fit::Rect one{Engine::Vector2(b.min()), Engine::Vector2(b.max())};
            r = any ? Fit::Rect{glm::min(r.low, one.low), glm::max(r.high, one.high)} : one;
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
    const MenuFurniture furniture = Furniture(*made.uiCamera, *made.worldCamera, made.screen, *highScoreFit, *made.score);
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
