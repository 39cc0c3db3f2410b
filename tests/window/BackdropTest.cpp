// What lies behind a menu or a board, drawn by the window backend (SDL's
// offscreen video driver, Mesa's software GL): taken once as a picture when
// the menu opens, shown from it after (what the player sees is the same as
// drawing it all), taken again on a resize, a language change or another
// menu; and a camera that draws no opaque mesh leaves the depth buffer alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "flow/Main.h"
#include "localization/Texts.h"
#include "menus/BUTTONS.h"
#include "menus/LanguageMenu.h"
#include "menus/MainMenu.h"
#include "menus/MenuManager.h"
#include "menus/Touch.h"
#include "platform/Application.h"
#include "platform/Backdrop.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/SpriteRenderer.h"
#include "platform/TempFolder.h"
#include "platform/Texture.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/WindowHost.h"
#include "rules/PersistentStats.h"
#include "scene/GameScene.h"

#include "window/Offscreen.h"

namespace {

using Engine::Vector3;
using Kestravel::Language::Texts;
using WindowTest::Picture;
using STATE = Brascotto::Main::STATE;

constexpr int Width = 640, Height = 360;
constexpr float FrameTime = 1.0f / 60.0f;

Engine::WindowHost::Config Offscreen(const PlatformTest::TempFolder& folder) {
    Engine::WindowHost::Config config = WindowTest::Offscreen(folder, Width, Height);
    // the same frames whatever this machine's speed
    config.fixedFrameTime = FrameTime;
    return config;
}

class OffscreenWindow : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.ok()) << "no offscreen GL window"; }
    void TearDown() override { Engine::Application::ClearQuit(); }

    // the next frame's picture, as the player sees it
    std::unique_ptr<Picture> Shot(const std::string& name) { return WindowTest::Shot(host, folder / (name + ".png")); }

    // the real game on a first start: no statistics, settings or language chosen yet
    Brascotto::GameScene FirstStart() {
        Brascotto::PersistentStats::ResetAll();
        Engine::Settings::Load();
        Texts::ResetForTests();
        return Brascotto::BuildGameScene(scene);
    }
    // frames until the game's flow shows this screen (at most 20 s of them)
    bool Until(const Brascotto::GameScene& parts, STATE state) {
        for (int i = 0; i < 60 * 20 && parts.main->state() != state; ++i) host.Frame();
        return parts.main->state() == state;
    }

    const PlatformTest::TempFolder folder{std::string("backdrop-") +
                                          testing::UnitTest::GetInstance()->current_test_info()->name()};
    Engine::Scene scene;
    Engine::WindowHost host{scene, Offscreen(folder)};
};
using WindowBackdrop = OffscreenWindow;

Engine::SpriteRenderer& Square(Engine::Scene& scene, const char* name, Vector3 at, float size, std::uint32_t colour,
                               int order, int layer) {
    Engine::GameObject& o = scene.CreateObject(name, nullptr, at);
    o.SetLayer(layer);
    auto& s = o.AddComponent<Engine::SpriteRenderer>();
    s.sprite = Engine::Sprite::Whole(Engine::Texture::Solid(8, 8, colour), 8 / size);
    s.sortingOrder = order;
    return s;
}

}  // namespace

// A world camera (a wall mesh and a moving square) under a UI camera with a
// dimming layer and a board above it, the Backdrop cutting at the dim: the
// world and the dim come from the picture while the board stays live, and a
// change behind the cut takes the picture again.
TEST_F(WindowBackdrop, WhatLiesBehindTheCutHoldsStillAndTheRestStaysLive) {
    constexpr int World = 0, Ui = 5;
    Engine::GameObject& worldEye = scene.CreateObject("World Camera", nullptr, {0, 0, -10});
    auto& world = worldEye.AddComponent<Engine::Camera>();
    world.orthographic = true;
    world.orthographicSize = 1.8f;
    world.cullingMask = 1u << World;
    Engine::GameObject& uiEye = scene.CreateObject("UI Camera", nullptr, {0, 0, -10});
    auto& ui = uiEye.AddComponent<Engine::Camera>();
    ui.orthographic = true;
    ui.orthographicSize = 1.8f;
    ui.depth = 1;
    ui.clearFlags = Engine::CameraClear::DepthOnly;
    ui.cullingMask = 1u << Ui;

    Engine::GameObject& wall = scene.CreateObject("Wall", nullptr, {0, 0, 5});
    wall.AddComponent<Engine::MeshFilter>().mesh = Engine::Mesh::Quad(8, 8);
    wall.AddComponent<Engine::MeshRenderer>().sharedMaterial = std::make_shared<Engine::Material>();
    wall.GetComponent<Engine::MeshRenderer>()->sharedMaterial->mainTexture = Engine::Texture::Solid(4, 4, 0x3060c0ff);
    auto& mover = Square(scene, "Mover", {-1.5f, 0, 0}, 0.8f, 0xf0d020ff, 0, World);
    auto& dim = Square(scene, "Dim", {0, 0, 1}, 8, 0x00000080, 0, Ui);
    auto& board = Square(scene, "Board", {1, 0, 0}, 1, 0xffffffff, 2, Ui);
    board.color = Engine::Color(0.1f, 0.8f, 0.2f, 1);
    Engine::GameObject& menu = scene.CreateObject("Menu");
    menu.SetActive(false);
    auto& backdrop = menu.AddComponent<Engine::Backdrop>();
    backdrop.camera = &ui;
    backdrop.sortingOrder = dim.sortingOrder;

    host.Frame();
    const Engine::GlRenderer& renderer = host.renderer();
    EXPECT_EQ(renderer.stats().depthClears, 1) << "the world's; the UI camera draws no opaque mesh";
    const std::unique_ptr<Picture> live = Shot("live");

    menu.SetActive(true);
    const int before = renderer.picturesTaken();
    const std::unique_ptr<Picture> opening = Shot("opening");
    EXPECT_TRUE(renderer.stats().pictureTaken);
    EXPECT_EQ(renderer.picturesTaken(), before + 1);
    const std::unique_ptr<Picture> held = Shot("held");
    EXPECT_TRUE(renderer.stats().pictureShown);
    EXPECT_FALSE(renderer.stats().pictureTaken);
    EXPECT_EQ(renderer.stats().cameras, 1) << "the world camera is in the picture";
    EXPECT_FALSE(renderer.Drew(dim));
    EXPECT_TRUE(renderer.Drew(board));
    EXPECT_EQ(held->Differing(*opening, 0), 0) << "the picture shows what drawing it all showed";
    EXPECT_EQ(held->Differing(*live, 0), 0) << "the menu's own things are the ones drawn before it opened";

    // in front of the cut: changed, and shown over the same picture
    board.color = Engine::Color(1, 0, 0, 1);
    const std::unique_ptr<Picture> recoloured = Shot("recoloured");
    EXPECT_TRUE(renderer.stats().pictureShown);
    EXPECT_EQ(renderer.picturesTaken(), before + 1);
    const auto pixel = [](float x, float y) {
        // 100 pixels to a unit, (0, 0) in the middle, counted from the top-left
        return std::pair<int, int>(Width / 2 + int(x * 100), Height / 2 - int(y * 100));
    };
    const auto [bx, by] = pixel(1, 0);
    EXPECT_GT(recoloured->At(bx, by)[0], 200) << "the board is drawn live";
    EXPECT_LT(recoloured->At(bx, by)[1], 40);

    // behind it: moved (or faded) while the menu is up, the picture is taken again, then held
    mover.transform().SetPosition({-0.5f, 0, 0});
    const std::unique_ptr<Picture> moved = Shot("moved");
    EXPECT_TRUE(renderer.stats().pictureTaken);
    EXPECT_EQ(renderer.picturesTaken(), before + 2);
    const auto [mx, my] = pixel(-0.5f, 0);
    EXPECT_NE(std::memcmp(moved->At(mx, my), held->At(mx, my), 3), 0) << "the square shows where it went";
    const std::unique_ptr<Picture> still = Shot("still");
    EXPECT_TRUE(renderer.stats().pictureShown);
    EXPECT_EQ(still->Differing(*moved, 0), 0);
    mover.color.a = 0.5f;
    host.Frame();
    EXPECT_EQ(renderer.picturesTaken(), before + 3) << "a fade behind";
    mover.color.a = 1;

    // closed: everything is drawn again
    menu.SetActive(false);
    host.Frame();
    EXPECT_FALSE(renderer.stats().pictureShown);
    EXPECT_EQ(renderer.stats().cameras, 2);

    // an opaque mesh in the UI camera: it clears depth for it, and tests against it
    Engine::GameObject& cover = scene.CreateObject("Cover", nullptr, {1, 0, -1});
    cover.SetLayer(Ui);
    cover.AddComponent<Engine::MeshFilter>().mesh = Engine::Mesh::Quad(0.5f, 0.5f);
    auto white = std::make_shared<Engine::Material>();
    white->shader = Engine::ShaderKind::Unlit;
    cover.AddComponent<Engine::MeshRenderer>().sharedMaterial = white;
    const std::unique_ptr<Picture> covered = Shot("covered");
    EXPECT_EQ(renderer.stats().depthClears, 2);
    const stbi_uc* c = covered->At(bx, by);
    EXPECT_TRUE(c[0] > 240 && c[1] > 240 && c[2] > 240) << "the white cover in front hides the board behind it";
}

// The real game: the first start's language board holds the splash's last
// picture behind it, taken once when it opens, again on a language change and
// on a resize, and again when the main menu follows it.
TEST_F(WindowBackdrop, TheGamesMenusTakeTheirPictureOncePerOpening) {
    Brascotto::GameScene parts = FirstStart();
    const Engine::GlRenderer& renderer = host.renderer();
    const auto until = [&](STATE state) { return Until(parts, state); };
    ASSERT_TRUE(until(STATE::SHOWING_INITIAL_LANGUAGE_MENU));
    // the menu's own first frames: its board shows once it is set up
    for (int i = 0; i < 5; ++i) host.Frame();
    const int opened = renderer.picturesTaken();
    EXPECT_GE(opened, 1);
    for (int i = 0; i < 30; ++i) {
        host.Frame();
        EXPECT_TRUE(renderer.stats().pictureShown) << i;
    }
    EXPECT_EQ(renderer.picturesTaken(), opened) << "taken once while the menu stays open";

    // the same to the eye as drawing it all: the Backdrop off for one frame
    const std::unique_ptr<Picture> shown = Shot("shown");
    // the chef in the corner, on the UI's layer beneath the board, is in the picture
    const Engine::Renderer* chef = nullptr;
    for (const Engine::Renderer* r : Engine::Renderer::All())
        if (r->gameObject().name() == "Chef") chef = r;
    ASSERT_NE(chef, nullptr);
    EXPECT_FALSE(renderer.Drew(*chef));
    auto* backdrop = parts.menus->_languageMenu->_ui->GetComponent<Engine::Backdrop>();
    ASSERT_NE(backdrop, nullptr);
    backdrop->SetEnabled(false);
    const std::unique_ptr<Picture> drawn = Shot("drawn");
    EXPECT_FALSE(renderer.stats().pictureShown);
    EXPECT_TRUE(renderer.Drew(*chef));
    EXPECT_TRUE(renderer.stats().pictureTaken) << "the kitchen's own picture holds in its place";
    backdrop->SetEnabled(true);
    EXPECT_LE(shown->Differing(*drawn, 2), Width * Height / 1000);
    host.Frame();
    const int reopened = renderer.picturesTaken();
    EXPECT_EQ(reopened, opened + 2);

    Texts::SetCurrentLanguage(Texts::LANGUAGE::GERMAN);
    host.Frame();
    EXPECT_EQ(renderer.picturesTaken(), reopened + 1) << "a language change rewrites texts in the picture";

    Engine::Screen::SetResolution(Width / 2, Height / 2);
    for (int i = 0; i < 3; ++i) host.Frame();
    ASSERT_EQ(Engine::Screen::width(), Width / 2);
    EXPECT_EQ(renderer.picturesTaken(), reopened + 2) << "a resize";

    // English chosen: the main menu opens over the same kitchen, with a picture of its own
    const Kestravel::UI::Touch* english = nullptr;
    for (const Kestravel::UI::Touch* b : parts.menus->_languageMenu->_buttons)
        if (b && b->ID == Brascotto::LanguageMenu::ENGLISH) english = b;
    ASSERT_NE(english, nullptr);
    const Vector3 at = parts.uiCamera->WorldToScreenPoint(english->transform().position());
    host.feed().SetMouse({at.x, at.y}, true);
    for (int i = 0; i < 4; ++i) host.Frame();
    host.feed().SetMouse({at.x, at.y}, false);
    const int chosen = renderer.picturesTaken();
    ASSERT_TRUE(until(STATE::SHOWING_MAIN_MENU));
    for (int i = 0; i < 30; ++i) host.Frame();
    EXPECT_TRUE(renderer.stats().pictureShown);
    EXPECT_GE(renderer.picturesTaken(), chosen + 1);
    EXPECT_LE(renderer.picturesTaken(), chosen + 2) << "one for the main menu (and one as the language board closed)";
}

// In play the kitchen (the wall and the worktop) is one picture, taken as the
// game starts and copied to the screen after: neither it nor its clear is drawn
// again, what the player sees is the same as drawing it all, and the picture
// follows the view (a nudge of the world camera, a resize).
TEST_F(WindowBackdrop, TheKitchenBehindThePlayIsOnePicture) {
    Brascotto::GameScene parts = FirstStart();
    const Engine::GlRenderer& renderer = host.renderer();
    const auto until = [&](STATE state) { return Until(parts, state); };
    const auto tap = [&](const Kestravel::UI::Menu::MenuBase* menu, int id) {
        for (const Kestravel::UI::Touch* b : menu->_buttons)
            if (b && b->ID == id) {
                const Vector3 at = parts.uiCamera->WorldToScreenPoint(b->transform().position());
                host.feed().SetMouse({at.x, at.y}, true);
                for (int i = 0; i < 4; ++i) host.Frame();
                host.feed().SetMouse({at.x, at.y}, false);
                for (int i = 0; i < 5; ++i) host.Frame();
                return true;
            }
        return false;
    };
    ASSERT_TRUE(until(STATE::SHOWING_INITIAL_LANGUAGE_MENU));
    for (int i = 0; i < 5; ++i) host.Frame();
    ASSERT_TRUE(tap(parts.menus->_languageMenu, Brascotto::LanguageMenu::ENGLISH));
    ASSERT_TRUE(until(STATE::SHOWING_MAIN_MENU));
    for (int i = 0; i < 5; ++i) host.Frame();
    ASSERT_TRUE(tap(parts.menus->_mainMenu, static_cast<int>(Kestravel::UI::Menu::BUTTONS::START)));
    ASSERT_TRUE(until(STATE::SHOWING_GAME));

    const Engine::Renderer* wall = nullptr;
    for (const Engine::Renderer* r : Engine::Renderer::All())
        if (r->gameObject().name() == "Kitchen Wall") wall = r;
    ASSERT_NE(wall, nullptr);
    for (int i = 0; i < 60 && !renderer.stats().pictureShown; ++i) host.Frame();
    const int taken = renderer.picturesTaken();
    for (int i = 0; i < 30; ++i) {
        host.Frame();
        ASSERT_TRUE(renderer.stats().pictureShown) << i;
        EXPECT_FALSE(renderer.Drew(*wall)) << i;
        EXPECT_EQ(renderer.stats().cameras, 2) << "the world and the UI: the kitchen's camera is all in the picture";
    }
    EXPECT_EQ(renderer.picturesTaken(), taken) << "the kitchen holds still through the play";

    // the same to the eye as drawing it all: the kitchen's Backdrop off for one frame
    Engine::Backdrop* backdrop = nullptr;
    for (const Engine::Camera* c : Engine::Camera::All())
        if (c->gameObject().name() == "Kitchen Camera") backdrop = c->GetComponent<Engine::Backdrop>();
    ASSERT_NE(backdrop, nullptr);
    // the play held still for the two pictures compared
    Engine::Time::SetScale(0);
    host.Frame();
    const std::unique_ptr<Picture> still = Shot("still");
    EXPECT_TRUE(renderer.stats().pictureShown);
    backdrop->SetEnabled(false);
    const std::unique_ptr<Picture> drawn = Shot("drawn");
    EXPECT_TRUE(renderer.Drew(*wall));
    backdrop->SetEnabled(true);
    EXPECT_EQ(still->Differing(*drawn, 0), 0) << "the picture shows what drawing it all showed";

    // a nudge moves the view across: the picture follows the wall, shifted by whole pixels,
    // with the strip it uncovers drawn live; near enough to drawing it all that no eye tells
    for (int i = 0; i < 3; ++i) host.Frame();
    const int held = renderer.picturesTaken();
    Engine::Transform& eye = parts.worldCamera->transform();
    const Vector3 rest = eye.position();
    Engine::Time::SetScale(0);
    eye.SetPosition(rest + Vector3(0.25f, -0.1f, 0));
    const std::unique_ptr<Picture> shifted = Shot("shifted");
    EXPECT_TRUE(renderer.stats().pictureShown) << "a nudge of the view";
    EXPECT_EQ(renderer.picturesTaken(), held);
    EXPECT_TRUE(renderer.Drew(*wall)) << "in the strip the shift uncovers";
    backdrop->SetEnabled(false);
    const std::unique_ptr<Picture> nudged = Shot("nudged");
    backdrop->SetEnabled(true);
    EXPECT_EQ(shifted->Differing(*nudged, 40), 0) << "at most half a pixel off";
    EXPECT_GT(shifted->Differing(*still, 0), Width * Height / 10) << "the wall did move";
    Engine::Time::SetScale(1);
    // nearer or farther: no shift shows that
    eye.SetPosition(rest + Vector3(0, 0, 0.5f));
    host.Frame();
    EXPECT_TRUE(renderer.stats().pictureTaken);
    eye.SetPosition(rest);
    host.Frame();
    const int back = renderer.picturesTaken();
    EXPECT_GE(back, held + 2);
    Engine::Screen::SetResolution(Width / 2, Height / 2);
    for (int i = 0; i < 3; ++i) host.Frame();
    ASSERT_EQ(Engine::Screen::width(), Width / 2);
    EXPECT_EQ(renderer.picturesTaken(), back + 1) << "a resize";
}
