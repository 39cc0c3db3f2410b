/*
 * Paints textures and computes a mesh and a sound in memory, then builds one scene from them with
 * objects at fixed positions. The helpers in the unnamed namespace return shared assets or add one
 * sprite, and BuildDemoScene calls them while it creates objects between BeginBuild and EndBuild.
 * The controller comes last because it takes the addresses of the camera, line, burst, speaker and
 * moving transforms made before it. The plane z = 0 is the common measure: the field of view and
 * the stroke distance are both derived from it.
 */
#include "tools/DemoScene.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "tools/DemoController.h"

namespace Brascotto {
namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

// the camera: 30 units in front of the play plane, 18 units of it visible top to bottom
constexpr float CameraDistance = 30;
// On a 720 pixel high screen this gives 720 / 18 = 40 pixels per unit at z = 0, so a change here
// shifts the pixel positions that the header lists for the window tests.
constexpr float VisibleHeight = 18;
constexpr Color Background{0.1f, 0.12f, 0.2f, 1};
constexpr int FrameRate = 60;

constexpr Vector3 CubePosition{-10, 3, 0};
constexpr float CubeSize = 3.5f;
constexpr Vector3 DiscPosition{-10, -4.5f, 0};
constexpr float DiscRadius = 2.6f;
constexpr int DiscSegments = 64;
// tipped back so the light grazes it differently from the cube's faces
constexpr float DiscTiltDegrees = -25;

// 96 / 32 makes a square 3 units wide, which is 120 pixels on the plane at 720 lines.
constexpr float SpritePixels = 96, SpritePixelsPerUnit = 32;
constexpr Vector3 GreenPosition{10, 4.5f, 0};
// Half a unit nearer than the green square and 1.2 units off it both ways, so they overlap in one
// corner and the blending shows there.
constexpr Vector3 GlassPosition{11.2f, 3.3f, -0.5f};
constexpr Vector3 MagentaPosition{10, -4, 0};
// stands behind the cube, so the cube hides part of it
constexpr Vector3 BehindPosition{-8.6f, 3, 4};

struct Label {
    const char* name;
    const char* text;
    Vector3 position;
    float size;
    Color color;
};
constexpr Label Labels[] = {
    {"Latin", "Brascotto", {0, 5.5f, 0}, 3, {1, 1, 1, 1}},
    {"Cyrillic", "Пицца", {0, 1.5f, 0}, 2.5f, {0.4f, 0.9f, 1, 1}},
    {"Chinese", "比萨", {0, -2.5f, 0}, 2.5f, {1, 0.75f, 0.2f, 1}},
};

constexpr float LineStartWidth = 0.35f, LineEndWidth = 0.12f;
constexpr Color LineStart{1, 1, 0.2f, 1}, LineEnd{1, 0.8f, 0.1f, 1};

constexpr int BeepRate = 44100;
constexpr float BeepSeconds = 0.25f, BeepHertz = 880, BeepVolume = 0.4f;

// Needs 1 <= cells <= size, or the integer cell width becomes a zero divisor. With 64 and 4 a cell
// is 16 pixels: pixel (0, 0) gives an even sum and takes b, pixel (16, 0) gives 1 and takes a.
Engine::TexturePtr Checker(int size, int cells, const Color& a, const Color& b) {
    auto t = std::make_shared<Engine::Texture>();
    t->name = "Checker";
    t->width = t->height = size;
    t->rgba.resize(static_cast<std::size_t>(size * size * 4));
    const int cell = size / cells;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) t->SetPixel(x, y, ((x / cell + y / cell) % 2) ? a : b);
    return t;
}

// crust at the rim, tomato inside, cheese spots scattered over it
Engine::TexturePtr PizzaTop(int size) {
    auto t = std::make_shared<Engine::Texture>();
    t->name = "PizzaTop";
    t->width = t->height = size;
    t->rgba.resize(static_cast<std::size_t>(size * size * 4));
    const Color crust{0.85f, 0.6f, 0.3f, 1}, sauce{0.85f, 0.25f, 0.1f, 1}, cheese{1, 0.85f, 0.4f, 1};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Sampled at pixel centres over -1..1, so at size 128 the first column is at -0.992
            // and the picture stays symmetrical.
            const float u = (x + 0.5f) / size * 2 - 1, v = (y + 0.5f) / size * 2 - 1;
            const float r = std::sqrt(u * u + v * v);
            const bool spot = std::sin(u * 23) * std::sin(v * 19) > 0.35f;
            // The rim is tested first, so no cheese lands on the crust. The corners beyond radius
            // 1 are crust too, which keeps other colours out when the disc's edge is filtered.
            t->SetPixel(x, y, r > 0.86f ? crust : spot ? cheese : sauce);
        }
    return t;
}

// a flat disc in the xy plane facing -z (the camera), uv mapped from above
Engine::MeshPtr Disc(float radius, int segments) {
    auto m = std::make_shared<Engine::Mesh>();
    m->name = "Disc";
    m->vertices.push_back({0, 0, 0});
    m->uv.push_back({0.5f, 0.5f});
    // Runs to segments inclusive: the last rim vertex repeats the first, so the fan closes without
    // wrapping an index. With 64 segments there are 66 vertices and the final triangle is 0, 64,
    // 65.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * Engine::Math::Pi * static_cast<float>(i) / static_cast<float>(segments);
        m->vertices.push_back({radius * std::cos(a), radius * std::sin(a), 0});
        m->uv.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    // counter-clockwise as the camera sees it
    for (std::uint32_t i = 1; i <= static_cast<std::uint32_t>(segments); ++i)
        m->indices.insert(m->indices.end(), {0, i, i + 1});
    m->normals.assign(m->vertices.size(), Vector3(0, 0, -1));
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Engine::AudioClip> Beep() {
    auto clip = std::make_shared<Engine::AudioClip>();
    clip->name = "beep";
    clip->sampleRate = BeepRate;
    clip->channels = 1;
    // 0.25 * 44100 gives 11025 samples; by the last one the fade is down to exp(-3), about 0.05,
    // so the cut-off is quiet.
    const int n = static_cast<int>(BeepSeconds * BeepRate);
    clip->samples.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / BeepRate;
        // a short attack, then an exponential fade, so the beep neither clicks nor drones
        const float envelope = std::fmin(1.0f, t / 0.01f) * std::exp(-t * 12);
        const float s = std::sin(2 * Engine::Math::Pi * BeepHertz * t) * envelope * BeepVolume;
        // Sine and envelope stay within 1, so the peak is below 0.4 * 32767, about 13107, and fits
        // 16 bits. A BeepVolume above 1 could push the cast out of range.
        clip->samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(s * 32767);
    }
    return clip;
}

Engine::MaterialPtr LitMaterial(const char* name, Engine::TexturePtr texture) {
    auto m = std::make_shared<Engine::Material>();
    m->name = name;
    m->shader = Engine::ShaderKind::Lit;
    m->mainTexture = std::move(texture);
    return m;
}

// The bytes of rgba run red, green, blue, alpha from the top, so 0xFF8800FF is opaque orange. The
// tint stays on the renderer: the glass square has an opaque texture and gets its half
// transparency from there.
Engine::SpriteRenderer& AddSprite(Engine::Scene& scene, const char* name, std::uint32_t rgba, const Vector3& at,
                                  const Color& tint, int order) {
    Engine::GameObject& o = scene.CreateObject(name);
    o.transform().SetPosition(at);
    auto& s = o.AddComponent<Engine::SpriteRenderer>();
    const int px = static_cast<int>(SpritePixels);
    s.sprite = Engine::Sprite::Whole(Engine::Texture::Solid(px, px, rgba), SpritePixelsPerUnit);
    s.color = tint;
    s.sortingOrder = order;
    return s;
}

}  // namespace

void BuildDemoScene(Engine::Scene& scene) {
    Engine::Time::SetTargetFrameRate(FrameRate);
    scene.BeginBuild();

    Engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -CameraDistance});
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    // Half the visible height over the distance is the tangent of half the angle: 2 * atan(9 / 30)
    // is about 33.4 degrees. Deriving it keeps 18 units in view at z = 0 if CameraDistance
    // changes.
    camera.fieldOfView = 2 * std::atan(VisibleHeight * 0.5f / CameraDistance) * Engine::Math::Rad2Deg;
    camera.nearClipPlane = 0.3f;
    camera.farClipPlane = 100;
    camera.backgroundColor = Background;
    camera.isMain = true;

    Engine::GameObject& cube = scene.CreateObject("Cube");
    cube.transform().SetPosition(CubePosition);
    cube.transform().SetEulerAngles({20, 30, 0});
    cube.AddComponent<Engine::MeshFilter>().mesh = Engine::Mesh::Cube(CubeSize);
    cube.AddComponent<Engine::MeshRenderer>().SetMaterial(
        LitMaterial("Brick", Checker(64, 4, {0.9f, 0.2f, 0.15f, 1}, {0.6f, 0.1f, 0.1f, 1})));

    // The tilt has a parent of its own, so the controller, which gets only the child's transform,
    // can turn the disc without touching the tilt.
    Engine::GameObject& discPivot = scene.CreateObject("Disc Tilt");
    discPivot.transform().SetPosition(DiscPosition);
    discPivot.transform().SetEulerAngles({DiscTiltDegrees, 0, 0});
    Engine::GameObject& disc = scene.CreateObject("Disc", &discPivot.transform());
    disc.AddComponent<Engine::MeshFilter>().mesh = Disc(DiscRadius, DiscSegments);
    disc.AddComponent<Engine::MeshRenderer>().SetMaterial(LitMaterial("Pizza", PizzaTop(128)));

    AddSprite(scene, "Behind", 0xFF8800FF, BehindPosition, Color::White(), 0);
    AddSprite(scene, "Green", 0x33CC55FF, GreenPosition, Color::White(), 0);
    AddSprite(scene, "Glass", 0x3366FFFF, GlassPosition, {1, 1, 1, 0.5f}, 1);
    AddSprite(scene, "Magenta", 0xFF00FFFF, MagentaPosition, Color::White(), 0);

    for (const Label& l : Labels) {
        Engine::GameObject& o = scene.CreateObject(l.name);
        o.transform().SetPosition(l.position);
        auto& text = o.AddComponent<Engine::TextMesh>();
        text.characterSize = l.size;
        text.color = l.color;
        text.SetText(l.text);
    }

    Engine::GameObject& stroke = scene.CreateObject("Stroke");
    auto& line = stroke.AddComponent<Engine::LineRenderer>();
    line.startWidth = LineStartWidth;
    line.endWidth = LineEndWidth;
    line.startColor = LineStart;
    line.endColor = LineEnd;
    // The sprites use orders 0 and 1, so the stroke sorts after them and the particles, at 3,
    // after the stroke.
    line.sortingOrder = 2;

    Engine::GameObject& burstObject = scene.CreateObject("Burst");
    auto& burst = burstObject.AddComponent<Engine::ParticleSystem>();
    burst.burstCount = 60;
    // Room for two full bursts of 60 at once, for strokes that end within a particle's lifetime of
    // each other.
    burst.maxParticles = 120;
    burst.minSpeed = 3;
    burst.maxSpeed = 8;
    burst.minSize = 0.2f;
    burst.maxSize = 0.45f;
    burst.minLifetime = 0.5f;
    burst.maxLifetime = 1;
    burst.gravity = 6;
    burst.upBias = 0.3f;
    burst.startColor = {1, 0.9f, 0.3f, 1};
    burst.endColor = {1, 0.3f, 0, 0};
    burst.sortingOrder = 3;

    Engine::GameObject& speaker = scene.CreateObject("Beep");
    auto& beep = speaker.AddComponent<Engine::AudioSource>();
    beep.clip = Beep();

    Engine::GameObject& demo = scene.CreateObject("Demo");
    auto& controller = demo.AddComponent<DemoController>();
    controller.view = &camera;
    controller.line = &line;
    controller.burst = &burst;
    controller.beep = &beep;
    controller.cube = &cube.transform();
    controller.disc = &disc.transform();
    // The camera stands at z = -CameraDistance, so this puts the strokes on z = 0.
    controller.planeDistance = CameraDistance;

    scene.EndBuild();
}

}  // namespace Brascotto
