#include "scene/PlayingScreen.h"

#include <cmath>
#include <string>

#include "effects/Bumper.h"
#include "effects/Flasher.h"
#include "effects/Rotator.h"
#include "localization/GameFonts.h"
#include "localization/MultiLanguageText.h"
#include "localization/Texts.h"
#include "platform/AnimationCurve.h"
#include "platform/Camera.h"
#include "platform/Font.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"
#include "rules/BoxManager.h"
#include "rules/CutExample.h"
#include "rules/CutGuide.h"
#include "rules/Game.h"
#include "rules/Lives.h"
#include "rules/SpeechBubble.h"
#include "scene/ScreenAlign.h"
#include "scene/WorldDesign.h"
#include "scene/art/Materials.h"
#include "scene/art/Pictures.h"
#include "scene/art/Sprites.h"
#include "scene/menus/TextWidthLimit.h"
#include "scene/playing/ChefArt.h"
#include "scene/playing/CutPictureArt.h"
#include "scene/playing/GuideArt.h"
#include "scene/playing/HudArt.h"
#include "scene/playing/Kitchen.h"
#include "scene/playing/LegibleScale.h"
#include "scene/playing/NarrowViewOffset.h"
#include "scene/playing/ShownBelowTopBar.h"
#include "scene/playing/TurnHint.h"
#include "scene/playing/WaveBanner.h"
#include "screen/AlignToBottomOfPerspectiveCamera.h"
#include "screen/AlignToCamera.h"
#include "screen/FitToView.h"

namespace Brascotto {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Scene;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;
using Kestravel::Language::MultiLanguageText;
using TEXTS = Kestravel::Language::Texts::TEXTS;
namespace ArtOf = PlayingScreenArt;
using namespace PlayingScreenLayout;

using World::CameraDistance;
using World::UiLayer;
namespace SortingLayer = World::SortingLayer;

// ---- the chef's corner, just behind the play plane; its units are the play plane's
constexpr float ChefZ = 3;
constexpr float ChefCornerScale = (CameraDistance + ChefZ) / CameraDistance;
// from the bottom middle of the view (x from -16 to 16 at the design aspect)
constexpr Vector3 ChefPosition{13.3f, 0, 0};
constexpr float ChefHeight = 5.6f;
// the bubbles' tails point at the chef's mouth
constexpr Vector2 BubbleTailTip{12.0f, 2.2f};
constexpr Vector3 BigBubblePosition{5.2f, 4.3f, 0};
constexpr Vector3 SmallBubblePosition{6.5f, 4.1f, 0};
// inside the small bubble: the cut's picture on the left, the count on the right
constexpr Vector3 ExamplePosition{-0.8f, 0, 0};
constexpr float ExampleSize = 2.8f;
constexpr Vector3 CountPosition{1.85f, 0, 0};
constexpr float CountHeight = 1.35f;
// the least the cut's picture shows at, in CSS pixels, on any screen
constexpr float CutPicturePoints = 48;
constexpr Color BubbleText{0.22f, 0.11f, 0.05f, 1};
constexpr Color BubbleTextShadow{0.22f, 0.11f, 0.05f, 0.14f};
constexpr Vector3 BubbleShadowOffset{0.04f, -0.04f, 0.005f};

// ---- the wave's banner, at the bubble's depth, in the play plane's units
constexpr float BannerPictureSize = 6.4f;
constexpr float BannerGlowSize = 9.5f;
constexpr Color BannerGlow{1, 0.96f, 0.85f, 0.8f};
constexpr Vector3 BannerCountPosition{2.7f, -2.3f, -0.02f};
constexpr float BannerCountHeight = 2.3f;

// ---- the first game's guide: the marks on the pizza, in its units; the line of text low in
// the view, over the worktop between the pile and the chef, where the pizzas only pass rising
constexpr float FingerHeight = 2.6f;
constexpr float GuideStroke = 5.6f;
constexpr Vector3 GuideHintPosition{-1.5f, -7.9f, 0};
// the widest line of any language, at the texts' size
constexpr float GuideHintHalfWidth = 7.4f;
constexpr Color GuideHintColor{1, 0.95f, 0.82f, 1};

// ---- the HUD, in the UI camera's units from the top-left corner
constexpr float LifeSize = 1.55f;
constexpr Vector3 FirstLife{1.5f, -1.15f, 0};
constexpr float LifeSpacing = 1.85f;
// the share of the view's width the lives may take, the high score the rest
constexpr float TopLeftShare = 0.55f;
// the least height of the lives on a phone, in CSS pixels
constexpr float LivesPoints = 44;
constexpr Vector3 SlowMoPosition{3.3f, -3.25f, 0};
constexpr float SlowMoPillHeight = 1.9f;
// as the score row's step down below the lives on a view narrower than square (the HUD's)
constexpr float SlowMoNarrowAspect = 1;
constexpr Vector3 SlowMoNarrowOffset{0, -3.1f, 0};
constexpr float ClockSize = 1.6f;
constexpr Vector3 ClockPosition{-1.55f, 0, 0};
// clockwise, degrees per second of scaled time (the hand sweeps more slowly in slow motion)
constexpr Vector3 ClockHandSpeed{0, 0, -180};
constexpr Vector3 CountdownPosition{-0.5f, 0, -0.01f};
constexpr float CountdownSize = 0.95f;
constexpr Color CountdownColor{0.55f, 0.9f, 1, 1};

// ---- the message pops, from the HUD's middle
constexpr Vector3 SlowMoMessagePosition{0, 2.6f, 0};
constexpr Vector3 BonusMessagePosition{0, 0.6f, 0};
constexpr Color SlowMoMessageColor{0.55f, 0.9f, 1, 1};
constexpr Color BonusMessageColor{1, 0.84f, 0.25f, 1};
constexpr Color MessageShadow{0.05f, 0.03f, 0.02f, 0.7f};
constexpr Vector3 MessageShadowOffset{0.05f, -0.05f, 0.01f};
// the labels' size times this once the bump has settled (its curve overshoots by PopOvershoot)
constexpr float MessageScale = 2.8f;
constexpr float PopOvershoot = 1.15f;
static_assert(MessageScale * PopOvershoot == MessagePeak);
constexpr float MessageSeconds = 1.6f;
constexpr int MessagePixels = 96;

// ---- the note to turn the phone: in the empty upper half of an upright view, narrower than it
constexpr Vector3 TurnHintPosition{0, 3.0f, 0};
constexpr float TurnHintWidth = 7.0f;
constexpr Color TurnHintColor{1, 0.95f, 0.82f, 1};
constexpr float TurnHintSeconds = 4;

// ---- the flash over the screen
constexpr float FlashZ = 1;
// The UI camera's view is 18 units high and 24 (4:3) to 42.7 (2560 x 1080)
// wide: the one-unit vignette is stretched over the widest, centred, so no
// aspect shows its edge (narrower ones crop its sides).
constexpr Vector3 FlashScale{44, 18.5f, 1};

Engine::SpriteRenderer& Sprite(GameObject& o, Engine::SpritePtr sprite, const char* sortingLayer, int order) {
    auto& r = o.AddComponent<Engine::SpriteRenderer>();
    r.sprite = std::move(sprite);
    r.sortingLayerName = sortingLayer;
    r.sortingOrder = order;
    return r;
}

Engine::TextMesh& Text(Scene& scene, const char* name, Transform* parent, Vector3 position, float size, Color color,
                       const char* sortingLayer, int order) {
    GameObject& o = scene.CreateObject(name, parent, position);
    auto& t = o.AddComponent<Engine::TextMesh>();
    t.font = Engine::Font::Default();
    t.characterSize = size;
    t.color = color;
    t.sortingLayerName = sortingLayer;
    t.sortingOrder = order;
    return t;
}

// a label with a text and its shadow, the shadow a child drawn just behind
MultiLanguageText& Label(Scene& scene, GameObject& o, TEXTS content, Color color, Color shadowColor,
                         Vector3 shadowOffset, const char* sortingLayer, int order, int pixels = 64) {
    auto& label = o.AddComponent<MultiLanguageText>();
    label._content = content;
    Engine::TextMesh& text = Text(scene, "Text", &o.transform(), {0, 0, 0}, 1, color, sortingLayer, order + 1);
    Engine::TextMesh& shadow =
        Text(scene, "Shadow", &text.transform(), shadowOffset, 1, shadowColor, sortingLayer, order);
    text.fontSize = shadow.fontSize = pixels;
    label._text = {&text, &shadow};
    return label;
}

Kestravel::Language::Texts& BuildTexts(Scene& scene) {
    auto& texts = scene.CreateObject("Texts", nullptr).AddComponent<Kestravel::Language::Texts>();
    texts.Fonts = GameFonts::Make();
    return texts;
}

// ---- the chef and his bubbles

Engine::SpriteRenderer& BubbleSprite(GameObject& o, Vector2 size, Vector3 position) {
    const Vector2 tail(BubbleTailTip.x - position.x, BubbleTailTip.y - position.y);
    auto& sprite = Sprite(o, ArtOf::Bubble(size.x, size.y, tail), SortingLayer::Background, 1);
    // hidden until the game speaks
    sprite.SetEnabled(false);
    return sprite;
}

MultiLanguageText& BubbleLabel(Scene& scene, GameObject& bubble) {
    GameObject& o = scene.CreateObject("Label", &bubble.transform(), {0, 0, -0.02f});
    auto& label =
        Label(scene, o, TEXTS::NONE, BubbleText, BubbleTextShadow, BubbleShadowOffset, SortingLayer::Background, 3);
    o.SetActive(false);
    return label;
}

SpeechBubble& BuildChefCorner(Scene& scene, Engine::Camera& worldCamera, PlayingScreen& made) {
    GameObject& corner = scene.CreateObject("Chef Corner", nullptr, {0, 0, ChefZ});
    corner.transform().SetLocalScale(Vector3(ChefCornerScale));
    corner.AddComponent<AlignToBottomOfPerspectiveCamera>()._camera = &worldCamera;
    // grown on a narrow view until the cut's picture reads (see LegibleScale)
    GameObject& group = scene.CreateObject("Chef Scale", &corner.transform());
    Transform& at = group.transform();

    GameObject& chef = scene.CreateObject("Chef", &at, ChefPosition);
    made.chef = &Sprite(chef, ArtOf::Chef(ChefHeight), SortingLayer::Background, 0);

    auto& bubble = scene.CreateObject("Speech Bubble", &at).AddComponent<SpeechBubble>();

    GameObject& big = scene.CreateObject("Big Bubble", &bubble.transform(), BigBubblePosition);
    bubble._textBubble = &BubbleSprite(big, BigBubbleSize, BigBubblePosition);
    bubble._bigText = &BubbleLabel(scene, big);

    GameObject& small = scene.CreateObject("Small Bubble", &bubble.transform(), SmallBubblePosition);
    bubble._bubble = &BubbleSprite(small, SmallBubbleSize, SmallBubblePosition);
    bubble._smallText = &BubbleLabel(scene, small);

    for (int c = 0; c < PartList::TOTAL; ++c) {
        const auto config = static_cast<PartList::CONFIGURATION>(c);
        const std::string name = "Example " + std::to_string(c);
        GameObject& o = scene.CreateObject(name.c_str(), &small.transform(), ExamplePosition + Vector3(0, 0, -0.01f));
        Sprite(o, ArtOf::CutPicture(config, ExampleSize), SortingLayer::Background, 2);
        auto& example = o.AddComponent<CutExample>();
        example.Config = config;
        o.SetActive(false);
        bubble._examples.push_back(&example);
    }
    for (int n = ArtOf::FirstCount; n <= ArtOf::LastCount; ++n) {
        const std::string name = "Count " + std::to_string(n);
        GameObject& o = scene.CreateObject(name.c_str(), &small.transform(), CountPosition + Vector3(0, 0, -0.01f));
        auto& count = Sprite(o, ArtOf::CountPicture(n, CountHeight), SortingLayer::Background, 2);
        count.SetEnabled(false);
        bubble._count.push_back(&count);
    }
    auto& legible = group.AddComponent<LegibleScale>();
    legible._camera = &worldCamera;
    legible._picture = bubble._examples.front()->gameObject().GetComponent<Engine::SpriteRenderer>();
    legible._keepInside = made.chef;
    legible.MinPoints = CutPicturePoints;
    return bubble;
}

// the wave's cut, popped up in the middle and flown into the bubble
WaveBanner& BuildWaveBanner(Scene& scene, Game& game, Engine::Camera& worldCamera, SpeechBubble& bubble) {
    GameObject& o = scene.CreateObject("Wave Banner", nullptr, {0, 0, ChefZ - 0.1f});
    o.transform().SetLocalScale(Vector3(ChefCornerScale));
    auto& banner = o.AddComponent<WaveBanner>();
    banner._game = &game;
    banner._camera = &worldCamera;
    banner._bubble = &bubble;
    GameObject& picture = scene.CreateObject("Picture", &o.transform());
    // a soft light behind the picture lifts it off the wall
    GameObject& glow = scene.CreateObject("Glow", &picture.transform(), {0, 0, 0.01f});
    auto& light = Sprite(glow, Art::SpriteOf(Art::SoftDot(64), BannerGlowSize), SortingLayer::Background, 4);
    light.color = BannerGlow;
    banner._glow = &light;
    for (int c = 0; c < PartList::TOTAL; ++c)
        banner.Pictures[static_cast<std::size_t>(c)] =
            ArtOf::CutPicture(static_cast<PartList::CONFIGURATION>(c), BannerPictureSize);
    banner._picture = &Sprite(picture, banner.Pictures[0], SortingLayer::Background, 5);
    GameObject& count = scene.CreateObject("Count", &o.transform(), BannerCountPosition);
    banner.FirstCount = ArtOf::FirstCount;
    for (int n = ArtOf::FirstCount; n <= ArtOf::LastCount; ++n)
        banner.Counts.push_back(ArtOf::CountPicture(n, BannerCountHeight));
    banner._count = &Sprite(count, banner.Counts[0], SortingLayer::Background, 6);
    picture.SetActive(false);
    count.SetActive(false);
    return banner;
}

// the ghost finger and its lines, and the line of text in the HUD
CutGuide& BuildCutGuide(Scene& scene, Game& game, Engine::Camera& uiCamera, Transform& hud, PlayingScreen& made) {
    GameObject& o = scene.CreateObject("Cut Guide");
    auto& guide = o.AddComponent<CutGuide>();
    guide._game = &game;
    guide.StrokeLength = GuideStroke;
    GameObject& marks = scene.CreateObject("Marks", &o.transform());
    for (int i = 0; i < CutGuide::MAX_LINES; ++i) {
        GameObject& line = scene.CreateObject("Line", &marks.transform());
        guide._lines[static_cast<std::size_t>(i)] =
            &Sprite(line, ArtOf::GuideLine(GuideStroke), SortingLayer::Labels, 0);
    }
    GameObject& finger = scene.CreateObject("Finger", &marks.transform());
    guide._finger = &Sprite(finger, ArtOf::GhostFinger(FingerHeight), SortingLayer::Labels, 1);
    marks.SetActive(false);
    guide._marks = &marks.transform();

    // the line fits the view, clear of the chef and his bubble, on any screen
    GameObject& place = scene.CreateObject("Guide Hint Place", &hud);
    GameObject& hint = scene.CreateObject("Guide Hint", &place.transform(), GuideHintPosition);
    guide._hint = &Label(scene, hint, TEXTS::GUIDE_HALVES, GuideHintColor, MessageShadow, MessageShadowOffset,
                         SortingLayer::UI, 8, MessagePixels);
    Kestravel::UI::FitToView::Arrangement line;
    line.box = {{GuideHintPosition.x - GuideHintHalfWidth, GuideHintPosition.y - 0.55f},
                {GuideHintPosition.x + GuideHintHalfWidth, GuideHintPosition.y + 0.55f}};
    auto& fit = place.AddComponent<Kestravel::UI::FitToView>();
    fit._camera = &uiCamera;
    fit.Arrangements = {line};
    made.guideHint = &fit;
    // fitted as it shows: the pizza bubble it keeps clear of comes and goes
    guide._placeHint = [&fit] { fit.Fit(); };
    place.SetLayerRecursively(UiLayer);
    hint.SetActive(false);
    return guide;
}

// ---- the HUD

// one icon for each life the rules give
Lives& BuildLives(Scene& scene, Transform& topLeft, int icons) {
    GameObject& o = scene.CreateObject("Lives", &topLeft);
    auto& lives = o.AddComponent<Lives>();
    for (int i = 0; i < icons; ++i) {
        const Vector3 at = FirstLife + Vector3(LifeSpacing * static_cast<float>(i), 0, 0);
        GameObject& slot = scene.CreateObject("Slot", &o.transform(), at);
        Sprite(slot, ArtOf::LifeSlot(LifeSize), SortingLayer::UI, 0);
        const std::string name = "Life " + std::to_string(i + 1);
        GameObject& icon = scene.CreateObject(name.c_str(), &o.transform(), at + Vector3(0, 0, -0.01f));
        Sprite(icon, ArtOf::LifeIcon(LifeSize), SortingLayer::UI, 1);
        lives._icons.push_back(&icon);
    }
    return lives;
}

void BuildSlowMoDisplay(Scene& scene, Transform& topLeft, Engine::Camera& uiCamera, PlayingScreen& made) {
    GameObject& display = scene.CreateObject("Slow Motion", &topLeft, SlowMoPosition);
    Sprite(display, ArtOf::Pill(SlowMoPillHeight), SortingLayer::UI, 0);
    // on a tall screen the score row steps down beside it: the display goes below that row
    auto& narrow = display.AddComponent<NarrowViewOffset>();
    narrow._camera = &uiCamera;
    narrow.NarrowAspect = SlowMoNarrowAspect;
    narrow.Offset = SlowMoNarrowOffset;
    GameObject& face = scene.CreateObject("Clock", &display.transform(), ClockPosition + Vector3(0, 0, -0.01f));
    Sprite(face, ArtOf::ClockFace(ClockSize), SortingLayer::UI, 1);
    GameObject& hand = scene.CreateObject("Hand", &display.transform(), ClockPosition + Vector3(0, 0, -0.02f));
    Sprite(hand, ArtOf::ClockHand(ClockSize), SortingLayer::UI, 2);
    auto& rotator = hand.AddComponent<Kestravel::Tools::Motion::Rotator>();
    rotator.Speed = ClockHandSpeed;
    made.slowMoRotator = &rotator;
    Engine::TextMesh& countdown = Text(scene, "Countdown", &display.transform(), CountdownPosition, CountdownSize,
                                       CountdownColor, SortingLayer::UI, 3);
    countdown.anchor = Engine::TextAnchor::MiddleLeft;
    countdown.alignment = Engine::TextAlignment::Left;
    made.slowMoTimer = &countdown;
    made.slowMoDisplay = &display;
    // shown only while slow motion runs
    display.SetActive(false);
}

void BuildFlash(Scene& scene, Engine::Camera& uiCamera, Transform& hud, PlayingScreen& made) {
    GameObject& o = scene.CreateObject("Flash", &hud, {0, 0, FlashZ});
    o.transform().SetLocalScale(FlashScale);
    auto& sprite = Sprite(o, ArtOf::FlashVignette(), SortingLayer::UI, -20);
    AlignToScreen(o, &uiCamera, sprite, 0.5f, 0.5f, Kestravel::UI::AlignToCamera::ALIGN_HORIZONTAL::CENTER,
                  Kestravel::UI::AlignToCamera::ALIGN_VERTICAL::CENTER);
    // clear until a life is lost
    sprite.color = Color(1, 1, 1, 0);
    auto& flasher = o.AddComponent<::Flasher>();
    flasher._renderer = &sprite;
    made.flash = &sprite;
    made.flasher = &flasher;
}

// up past full size, settle, hold, and shrink back to nothing
Engine::AnimationCurve PopCurve() {
    return Engine::AnimationCurve(
        {{0, 0, 0, 9}, {0.14f, PopOvershoot, 0, 0}, {0.24f, 1, 0, 0}, {0.78f, 1, 0, 0}, {1, 0, -6, 0}});
}

::Bumper& BuildMessage(Scene& scene, Transform& hud, const char* name, Vector3 position, TEXTS content, Color color) {
    GameObject& o = scene.CreateObject(name, &hud, position);
    Label(scene, o, content, color, MessageShadow, MessageShadowOffset, SortingLayer::UI, 10, MessagePixels);
    auto& bumper = o.AddComponent<::Bumper>();
    bumper._curve = PopCurve();
    // Value = base + curve * factor: nothing at rest, the label's size times MessageScale at the top
    bumper._baseValue = 0;
    bumper._factor = MessageScale;
    bumper._duration = MessageSeconds;
    o.transform().SetLocalScale({0, 0, 0.5f});
    return bumper;
}

TurnHint& BuildTurnHint(Scene& scene, Game& game, Engine::Camera& uiCamera, Transform& hud) {
    GameObject& o = scene.CreateObject("Turn Hint", &hud);
    GameObject& note = scene.CreateObject("Note", &o.transform(), TurnHintPosition);
    auto& label =
        Label(scene, note, TEXTS::TURN_HINT, TurnHintColor, MessageShadow, MessageShadowOffset, SortingLayer::UI, 8);
    auto& limit = note.AddComponent<TextWidthLimit>();
    limit._text = label._text.front();
    limit.MaxWidth = TurnHintWidth;
    note.SetActive(false);
    auto& hint = o.AddComponent<TurnHint>();
    hint._game = &game;
    hint._camera = &uiCamera;
    hint._note = &note;
    hint.Seconds = TurnHintSeconds;
    o.SetLayerRecursively(UiLayer);
    return hint;
}

}  // namespace

PlayingScreen BuildPlayingScreen(Scene& scene, Game& game, Engine::Camera& worldCamera, Engine::Camera& uiCamera,
                                 Transform& hud) {
    PlayingScreen made;
    scene.BeginBuild();
    made.texts = &BuildTexts(scene);

    BuildWall(scene, worldCamera);
    made.boxes = &BuildPile(scene, worldCamera, uiCamera, made);
    made.speechBubble = &BuildChefCorner(scene, worldCamera, made);
    made.waveBanner = &BuildWaveBanner(scene, game, worldCamera, *made.speechBubble);
    made.cutGuide = &BuildCutGuide(scene, game, uiCamera, hud, made);

    GameObject& topLeft = scene.CreateObject("Top Left", &hud);
    made.lives = &BuildLives(scene, topLeft.transform(), game.Rules.lives);
    // the corner point itself: the anchor is a point sprite, so nothing is pulled inside
    auto& corner = topLeft.AddComponent<Engine::SpriteRenderer>();
    AlignToScreen(topLeft, &uiCamera, corner, 0, 1, Kestravel::UI::AlignToCamera::ALIGN_HORIZONTAL::LEFT,
                  Kestravel::UI::AlignToCamera::ALIGN_VERTICAL::TOP);
    BuildSlowMoDisplay(scene, topLeft.transform(), uiCamera, made);
    topLeft.SetLayerRecursively(UiLayer);
    // scaled down where the view is too narrow for the top bar (a phone held upright); on a
    // phone on its side (the view 18 units in 390 pixels) the lives as tall as a finger
    made.topLeft = &FitCorner(topLeft, uiCamera,
                              {{FirstLife.x - LifeSize / 2, FirstLife.y - LifeSize / 2},
                               {FirstLife.x + LifeSpacing * static_cast<float>(game.Rules.lives - 1) + LifeSize / 2,
                                FirstLife.y + LifeSize / 2}},
                              0, TopLeftShare, LivesPoints);
    made.fallingBox->_bar.push_back(&topLeft.transform());

    BuildFlash(scene, uiCamera, hud, made);
    made.flash->gameObject().SetLayerRecursively(UiLayer);
    made.slowMoMessage =
        &BuildMessage(scene, hud, "Slow Motion Message", SlowMoMessagePosition, TEXTS::SLOW_MOTION, SlowMoMessageColor);
    made.bonusMessage =
        &BuildMessage(scene, hud, "Bonus Message", BonusMessagePosition, TEXTS::BONUS_POINTS, BonusMessageColor);
    made.slowMoMessage->gameObject().SetLayerRecursively(UiLayer);
    made.turnHint = &BuildTurnHint(scene, game, uiCamera, hud);
    made.bonusMessage->gameObject().SetLayerRecursively(UiLayer);

    game._boxManager = made.boxes;
    game._flasher = made.flasher;
    game._slowMoRotator = made.slowMoRotator;
    game._speechBubble = made.speechBubble;
    game._livesUI = made.lives;
    game._slowMoMessage = made.slowMoMessage;
    game._bonusMessage = made.bonusMessage;
    game._slowMoTimer = made.slowMoTimer;
    scene.EndBuild();
    return made;
}

}  // namespace Brascotto
