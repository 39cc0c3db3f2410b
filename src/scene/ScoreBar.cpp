// The top bar of play: the score with its multiplier, the best score and the
// floating "+N" labels (ScoreBar.h).
#include "scene/ScoreBar.h"

#include "localization/MultiLanguageText.h"
#include "localization/Texts.h"
#include "platform/Camera.h"
#include "platform/Font.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "rules/ScoreManager.h"
#include "rules/SliceScore.h"
#include "scene/ScreenAlign.h"
#include "scene/WorldDesign.h"
#include "scene/playing/NarrowViewOffset.h"
#include "scene/playing/TextShadow.h"
#include "screen/AlignToCamera.h"
#include "spawning/Pool.h"

namespace Brascotto {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Scene;
using Engine::Transform;
using Engine::Vector3;
using World::UiLayer;
namespace SortingLayer = World::SortingLayer;

// ---- the top bar, in the UI camera's units (an orthographic view 18 high)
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

Engine::TextMesh& Text(Scene& scene, const char* name, Transform* parent, Vector3 position, float size, Color color,
                       Engine::TextAnchor anchor = Engine::TextAnchor::MiddleCenter) {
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

// ---- floating "+N" labels
Engine::Scene::Template LabelTemplate() {
    return [](Scene& scene, Transform* parent) -> GameObject& {
        GameObject& o = scene.CreateObject("Score Label", parent);
        auto& label = o.AddComponent<SliceScore>();
        Engine::TextMesh* shadow = nullptr;
        Engine::TextMesh& text =
            ShadowedText(scene, "Text", &o.transform(), {0, 0, -1}, LabelSize, LabelColor, &shadow);
        text.sortingLayerName = SortingLayer::Labels;
        shadow->sortingLayerName = SortingLayer::Labels;
        label._text = &text;
        label._shadow = shadow;
        return o;
    };
}

}  // namespace

// the high score and its label, kept in the view's top-right corner
Engine::TextMesh& BuildHighScore(Scene& scene, Transform& score, Engine::Camera& uiCamera,
                                 Kestravel::UI::FitToView*& fitOut) {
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

ScoreManager& BuildScore(Scene& scene, Transform& hud, Engine::Camera& uiCamera,
                         Kestravel::UI::FitToView*& highScoreFit, GameObject*& rowOut) {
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
    auto& multiplier = ShadowedText(scene, "Multiplier Text", &row.transform(), MultiplierPosition, MultiplierTextSize,
                                    MultiplierColor, nullptr, Engine::TextAnchor::MiddleLeft);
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

}  // namespace Brascotto
