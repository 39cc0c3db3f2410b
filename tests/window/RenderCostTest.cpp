// What the window backend's renderer leaves out and what it counts (SDL's
// offscreen video driver, Mesa's software GL): nothing fully transparent or
// out of view is drawn, the pixel counter matches the quads drawn, only
// textures drawn shrunk get mipmaps, and only draws seen at a slant blend two
// of their levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TempFolder.h"
#include "platform/Texture.h"
#include "platform/Transform.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/WindowHost.h"
#include "rules/PersistentStats.h"
#include "scene/GameScene.h"
#include "window/Offscreen.h"

namespace {

using Engine::Color;
using Engine::Vector3;

constexpr int Width = 640, Height = 360;
// the fixture's camera shows 100 pixels to a world unit
constexpr float PixelsPerUnit = 100;

// an orthographic camera over the screen, and sprites placed in pixels from its centre
struct Fixture {
    Engine::Scene& scene;
    explicit Fixture(Engine::Scene& s) : scene(s) {
        Engine::GameObject& eye = scene.CreateObject("Camera", nullptr, {0, 0, -10});
        auto& camera = eye.AddComponent<Engine::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = Height / 2.0f / PixelsPerUnit;
    }
    // a sprite of a texels x texels texture shown over `pixels` x `pixels` screen pixels
    Engine::SpriteRenderer& Add(const std::string& name, float x, float y, int texels, float pixels) {
        Engine::GameObject& o = scene.CreateObject(name, nullptr, {x / PixelsPerUnit, y / PixelsPerUnit, 0});
        o.transform().SetLocalScale(Vector3(pixels / static_cast<float>(texels)));
        auto& r = o.AddComponent<Engine::SpriteRenderer>();
        r.sprite = Engine::Sprite::Whole(Engine::Texture::Solid(texels, texels, 0xff8040ff), PixelsPerUnit);
        return r;
    }
};

// an offscreen window over a scene of its own, its data folder named after the test
class OffscreenWindow : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.ok()) << "no offscreen GL window"; }

    const PlatformTest::TempFolder folder{std::string("window-") +
                                          testing::UnitTest::GetInstance()->current_test_info()->name()};
    Engine::Scene scene;
    Engine::WindowHost host{scene, WindowTest::Offscreen(folder, Width, Height)};
};
using WindowRenderCost = OffscreenWindow;
using WindowSize = OffscreenWindow;

}  // namespace

// One frame of a hand-made scene, each case a sprite the renderer must
// leave out or draw, and the pixels it covers.
TEST_F(WindowRenderCost, LeavesOutWhatCannotBeSeenAndCountsWhatIsDrawn) {
    Fixture f(scene);

    struct Case {
        const char* name;
        float x, y, pixels, alpha, materialAlpha;
        bool drawn;
        // screen pixels it covers once clipped to the screen
        double covered;
    };
    const Case cases[] = {
        {"plain", -200, 0, 40, 1, 1, true, 40 * 40},
        {"clear sprite colour", 0, 0, 40, 0, 1, false, 0},
        {"clear material", 0, 60, 40, 1, 0, false, 0},
        {"alpha that rounds to nothing", 0, -60, 40, 0.001f, 1, false, 0},
        {"faint", 100, 0, 40, 0.01f, 1, true, 40 * 40},
        {"half off the right edge", Width / 2.0f, 100, 40, 1, 1, true, 20 * 40},
        {"out of view", Width * 2.0f, 0, 40, 1, 1, false, 0},
        // its box touches the view's edge only by the cull margin
        {"just past the edge", Width / 2.0f + 21, -100, 40, 1, 1, true, 0},
    };
    std::vector<Engine::SpriteRenderer*> sprites;
    for (const Case& c : cases) {
        auto& s = f.Add(c.name, c.x, c.y, 64, c.pixels);
        s.color.a = c.alpha;
        if (c.materialAlpha != 1) s.material().color.a = c.materialAlpha;
        sprites.push_back(&s);
    }
    host.Frame();

    const Engine::GlRenderer& renderer = host.renderer();
    double covered = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(renderer.Drew(*sprites[i]), cases[i].drawn) << cases[i].name;
        covered += cases[i].covered;
    }
    const auto& stats = renderer.stats();
    EXPECT_EQ(stats.invisible, 3);
    EXPECT_EQ(stats.culled, 1);
    EXPECT_NEAR(stats.fragments, covered, 1.0);
    EXPECT_DOUBLE_EQ(stats.screenPixels, double(Width) * Height);
}

// Textures start bilinear; a texture drawn at its own size or larger keeps
// that, one drawn at a quarter of its size gets mipmaps.
TEST_F(WindowRenderCost, OnlyTexturesDrawnShrunkGetMipmaps) {
    Fixture f(scene);
    struct Case {
        const char* name;
        int texels;
        float pixels;
        bool mipmapped;
    };
    const Case cases[] = {
        {"one texel to a pixel", 64, 64, false},
        {"magnified", 32, 128, false},
        {"a little smaller, within the bilinear range", 64, 56, false},
        {"a quarter of its size", 256, 64, true},
    };
    std::vector<Engine::SpriteRenderer*> sprites;
    float x = -250;
    for (const Case& c : cases) {
        sprites.push_back(&f.Add(c.name, x, 0, c.texels, c.pixels));
        x += 150;
    }
    host.Frame();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(host.renderer().textures().Mipmapped(sprites[i]->sprite->texture), cases[i].mipmapped)
            << cases[i].name;
}

// A perspective view of three shrunk textures: flat to the view (a mesh and a
// sprite) each samples its nearest mipmap level; a floor running away from the
// eye, whose shrink changes along it, blends two levels.
TEST_F(WindowRenderCost, OnlyDrawsSeenAtASlantBlendMipmapLevels) {
    // looking along +z from 10 units in front of the origin
    scene.CreateObject("Camera", nullptr, {0, 0, -10}).AddComponent<Engine::Camera>();
    const auto textured = [](int texels) {
        auto m = std::make_shared<Engine::Material>();
        m->mainTexture = Engine::Texture::Solid(texels, texels, 0x80c040ff);
        return m;
    };
    struct Case {
        const char* name;
        Vector3 position;
        // degrees about x: 0 faces the eye, 80 lies nearly flat and runs away from it
        float tilt;
        Engine::Vector2 size;
        bool blended;
    };
    const Case cases[] = {
        {"a quad flat to the view", {-3, 1, 0}, 0, {1, 1}, false},
        {"a floor running away from the eye", {2, -2, 6}, 80, {3, 16}, true},
    };
    std::vector<Engine::MaterialPtr> materials;
    for (const Case& c : cases) {
        Engine::GameObject& o = scene.CreateObject(c.name, nullptr, c.position);
        o.transform().SetLocalRotation(Engine::Math::Euler(c.tilt, 0, 0));
        o.AddComponent<Engine::MeshFilter>().mesh = Engine::Mesh::Quad(c.size.x, c.size.y);
        auto& r = o.AddComponent<Engine::MeshRenderer>();
        r.sharedMaterial = textured(512);
        materials.push_back(r.sharedMaterial);
    }
    Engine::GameObject& s = scene.CreateObject("a sprite flat to the view", nullptr, {-1, 1, 0});
    auto& sprite = s.AddComponent<Engine::SpriteRenderer>();
    // 256 texels over a twentieth of a unit's worth of pixels each
    sprite.sprite = Engine::Sprite::Whole(Engine::Texture::Solid(256, 256, 0x4080c0ff), 256);
    host.Frame();

    const Engine::GlTextureCache& textures = host.renderer().textures();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_TRUE(host.renderer().Drew(*scene.Find(cases[i].name)->GetComponent<Engine::MeshRenderer>()))
            << cases[i].name;
        EXPECT_TRUE(textures.Mipmapped(materials[i]->mainTexture)) << cases[i].name;
        EXPECT_EQ(textures.Trilinear(materials[i]->mainTexture), cases[i].blended) << cases[i].name;
    }
    EXPECT_TRUE(textures.Mipmapped(sprite.sprite->texture));
    EXPECT_FALSE(textures.Trilinear(sprite.sprite->texture));
}

// A mesh with a coarser stand-in: drawn as itself while a unit of it spans
// enough pixels, as the stand-in once it shows smaller; the triangle count
// follows what was drawn.
TEST_F(WindowRenderCost, SmallMeshesAreDrawnAsTheirCoarserStandIns) {
    Fixture f(scene);
    auto fine = Engine::Mesh::Cube(1);
    fine->coarser = Engine::Mesh::Quad(1, 1);
    // the fixture shows 100 pixels to a unit
    fine->coarserBelowPixels = 50;
    Engine::GameObject& o = scene.CreateObject("detailed", nullptr);
    o.AddComponent<Engine::MeshFilter>().mesh = fine;
    auto& renderer = o.AddComponent<Engine::MeshRenderer>();
    struct Case {
        const char* name;
        float scale;
        int triangles, coarser;
    };
    const Case cases[] = {
        {"at its own size", 1, 12, 0}, {"just over the threshold", 0.55f, 12, 0},
        {"under it", 0.45f, 2, 1},     {"a quarter of its size", 0.25f, 2, 1},
        {"grown", 3, 12, 0},
    };
    for (const Case& c : cases) {
        o.transform().SetLocalScale(Vector3(c.scale));
        host.Frame();
        const auto& stats = host.renderer().stats();
        EXPECT_TRUE(host.renderer().Drew(renderer)) << c.name;
        EXPECT_EQ(stats.triangles, c.triangles) << c.name;
        EXPECT_EQ(stats.coarser, c.coarser) << c.name;
    }
}

// The game's red flash covers the whole view: at rest (alpha 0) it is not
// drawn and costs no pixels; flashing, it is drawn over the whole screen.
TEST_F(WindowRenderCost, TheGamesClearFlashIsNotDrawn) {
    Brascotto::PersistentStats::ResetAll();
    Brascotto::GameScene parts = Brascotto::BuildGameScene(scene);
    Engine::SpriteRenderer* flash = parts.screen.flash;
    ASSERT_NE(flash, nullptr);
    // the playing screen alone: the splash draws over everything while it runs
    scene.Find("Splash")->SetActive(false);
    for (int i = 0; i < 5; ++i) host.Frame();

    const Engine::GlRenderer& renderer = host.renderer();
    ASSERT_EQ(flash->color.a, 0);
    EXPECT_FALSE(renderer.Drew(*flash));
    const double atRest = renderer.stats().fragments;
    const double screen = renderer.stats().screenPixels;
    // the wall behind the worktop is counted though the depth test spares it
    EXPECT_LE(atRest / screen, 1.4) << "pixels covered by the playing screen at rest";
    // the GPU's count of the frame before, where the driver has one
    if (renderer.stats().shaded >= 0) {
        EXPECT_LE(renderer.stats().shaded / screen, 1.3) << "fragments shaded at rest";
    }

    flash->color.a = 1;
    host.Frame();
    EXPECT_TRUE(renderer.Drew(*flash));
    EXPECT_NEAR(renderer.stats().fragments - atRest, screen, 0.02 * screen) << "the flash fills the screen";
}

// The window's size is asked for once at the start and again only when the
// window may have changed: frames on their own never ask the window system.
TEST_F(WindowSize, MeasuredAtTheStartAndAfterAResizeOnly) {
    Fixture f(scene);
    f.Add("sprite", 0, 0, 16, 16);
    // the window system's own events about showing the window come with the first frames
    for (int i = 0; i < 3; ++i) host.Frame();
    const int settled = host.stats().measurements;
    EXPECT_GE(settled, 1);
    for (int i = 0; i < 20; ++i) host.Frame();
    EXPECT_EQ(host.stats().measurements, settled) << "frames with no window event";

    Engine::Screen::SetResolution(Width / 2, Height / 2);
    for (int i = 0; i < 3; ++i) host.Frame();
    EXPECT_GT(host.stats().measurements, settled);
    EXPECT_EQ(Engine::Screen::width(), Width / 2);
    EXPECT_EQ(Engine::Screen::height(), Height / 2);
}

// Opaque meshes of one material go through one draw call whatever their
// order in the scene; a mesh of another material, drawn between them by
// depth, does not break them apart; each texture is bound once.
TEST_F(WindowRenderCost, MeshesSharingAMaterialAreDrawnTogether) {
    Fixture f(scene);
    const auto material = [](std::uint32_t colour) {
        auto m = std::make_shared<Engine::Material>();
        m->mainTexture = Engine::Texture::Solid(4, 4, colour);
        return m;
    };
    const Engine::MaterialPtr crust = material(0xc08040ff), sauce = material(0xc02010ff);
    const Engine::MeshPtr cube = Engine::Mesh::Cube(0.4f);
    struct Case {
        float x, z;
        const Engine::MaterialPtr* material;
    };
    // in depth order the two materials alternate
    const Case cases[] = {{-2, 1, &crust}, {-1, 2, &sauce}, {0, 3, &crust},
                          {1, 4, &sauce},  {2, 5, &crust},  {-1.5f, 6, &crust}};
    for (const Case& c : cases) {
        Engine::GameObject& o = scene.CreateObject("Cube", nullptr, {c.x, 0, c.z});
        o.AddComponent<Engine::MeshFilter>().mesh = cube;
        o.AddComponent<Engine::MeshRenderer>().sharedMaterial = *c.material;
    }
    host.Frame();
    host.Frame();
    const auto& stats = host.renderer().stats();
    EXPECT_EQ(stats.drawCalls, 2);
    EXPECT_EQ(stats.mergedMeshes, 6);
    EXPECT_EQ(stats.textureBinds, 2);
}

// A sprite is drawn over the part of its picture with ink, and a little
// around it for filtering: a 64-texel picture inked in its middle 16 covers
// a few hundred pixels, not 4096; a picture with no ink covers none.
TEST_F(WindowRenderCost, TheClearMarginsOfASpriteAreNotDrawn) {
    Fixture f(scene);
    struct Case {
        const char* name;
        // the inked square's side, texels, in the middle of 64
        int ink;
        double most;
    };
    // the margin at one texel a pixel: 2 + 4 texels, and the one texel filtering reaches
    const Case cases[] = {{"inked in the middle", 16, 30 * 30}, {"inked all over", 64, 64 * 64}, {"no ink", 0, 0}};
    for (const Case& c : cases) {
        Engine::SpriteRenderer& s = f.Add(c.name, 0, 0, 64, 64);
        auto picture = Engine::Texture::Solid(64, 64, 0xff804000);
        for (int y = 32 - c.ink / 2; y < 32 + c.ink / 2; ++y)
            for (int x = 32 - c.ink / 2; x < 32 + c.ink / 2; ++x) picture->SetPixel(x, y, Color(1, 0.5f, 0.25f, 1));
        s.sprite = Engine::Sprite::Whole(picture, PixelsPerUnit);
        host.Frame();
        const double covered = host.renderer().stats().fragments;
        EXPECT_LE(covered, c.most + 1) << c.name;
        EXPECT_GE(covered, c.ink * c.ink - 1) << c.name;
        s.gameObject().SetActive(false);
    }
}

// A smooth picture stretched over the screen (a vignette, as the game's
// flash) drawn as a grid of its colours looks as it does drawn from its
// texture, and follows its texture when the pixels change.
TEST_F(WindowRenderCost, AGradientSpriteLooksAsItsTextureDoes) {
    Fixture f(scene);
    // a grey floor under it, so its alpha shows
    f.Add("Floor", 0, 0, 4, 700).sprite->texture = Engine::Texture::Solid(4, 4, 0x606060ffu);
    Engine::SpriteRenderer& s = f.Add("Vignette", 0, 0, 64, 64);
    auto picture = Engine::Texture::Solid(64, 64, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float u = (x + 0.5f) / 32 - 1, v = (y + 0.5f) / 32 - 1;
            const float r = std::min(1.0f, std::sqrt(std::sqrt(u * u * u * u + v * v * v * v)));
            picture->SetPixel(
                x, y, Color(1, 0.2f + 0.3f * (u + 1), 0.1f + 0.2f * (v + 1), 0.15f + 0.65f * r * r * (3 - 2 * r)));
        }
    s.sprite = Engine::Sprite::Whole(picture, PixelsPerUnit);
    s.transform().SetLocalScale({Width / 64.0f, Height / 64.0f, 1});
    s.sortingOrder = 1;
    const auto shot = [&](const char* name) { return WindowTest::Shot(host, folder / (std::string(name) + ".png")); };

    const auto textured = shot("textured");
    const int texturedTriangles = host.renderer().stats().triangles;
    s.sprite->gradientCells = 32;
    const auto grid = shot("grid");
    EXPECT_EQ(grid->Differing(*textured, 3), 0);
    EXPECT_EQ(host.renderer().stats().triangles - texturedTriangles, 2 * 32 * 32 - 2);

    // new pixels are new corner colours
    picture->rgba = Engine::Texture::Solid(64, 64, 0x2040c0ffu)->rgba;
    ++picture->version;
    s.sprite->gradientCells = 0;
    const auto repaintedTexture = shot("repainted-textured");
    s.sprite->gradientCells = 32;
    EXPECT_EQ(shot("repainted-grid")->Differing(*repaintedTexture, 1), 0);
}

// A camera that clears the colour of the whole screen (the splash over the
// game) hides the cameras drawn before it: they are not drawn at all. One
// that covers part of the screen hides nothing.
TEST_F(WindowRenderCost, CamerasUnderAWholeScreenClearAreNotDrawn) {
    Fixture f(scene);
    Engine::SpriteRenderer& below = f.Add("below", 0, 0, 16, 64);
    Engine::GameObject& eye = scene.CreateObject("Splash Camera", nullptr, {0, 0, -10});
    eye.SetLayer(3);
    auto& splash = eye.AddComponent<Engine::Camera>();
    splash.orthographic = true;
    splash.depth = 10;
    splash.cullingMask = 1u << 3;
    struct Case {
        const char* name;
        Engine::ViewRect rect;
        bool belowDrawn;
    };
    const Case cases[] = {{"the whole screen", {0, 0, 1, 1}, false}, {"its left half", {0, 0, 0.5f, 1}, true}};
    for (const Case& c : cases) {
        splash.rect = c.rect;
        host.Frame();
        const auto& stats = host.renderer().stats();
        EXPECT_EQ(host.renderer().Drew(below), c.belowDrawn) << c.name;
        EXPECT_EQ(stats.hidden, c.belowDrawn ? 0 : 1) << c.name;
        EXPECT_EQ(stats.cameras, c.belowDrawn ? 2 : 1) << c.name;
    }
}
