// The game's real scene drawn by the window backend (SDL's offscreen video
// driver, Mesa's software GL): what a player sees of the slice trail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "pizza/Pizza.h"
#include "pizza/PizzaPart.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/TempFolder.h"
#include "platform/Transform.h"
#include "platform/window/WindowHost.h"
#include "rules/PersistentStats.h"
#include "scene/GameScene.h"
#include "slicing/GameSlicer.h"
#include "spawning/PizzaSpawner.h"
#include "spawning/SpawnPointManager.h"

#include "window/Offscreen.h"

// the one copy of stb_image's code in the tests, for every window test's pictures
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

using Engine::Vector2;
using Engine::Vector3;

constexpr int Width = 640, Height = 360;

// every object of the pizza on layer 0, which no slicer sweeps: it stays whole under the trail
void OffTheSlicingLayers(Engine::Transform& t) {
    t.gameObject().SetLayer(0);
    for (int i = 0; i < t.childCount(); ++i) OffTheSlicingLayers(*t.GetChild(i));
}

struct Picture : WindowTest::Picture {
    using WindowTest::Picture::Picture;
    // pixels within radius of (x, y), counted from the top-left, that are nearly white
    int WhiteWithin(float x, float y, float radius) const {
        int n = 0;
        for (int py = 0; py < height; ++py)
            for (int px = 0; px < width; ++px) {
                const float dx = static_cast<float>(px) - x, dy = static_cast<float>(py) - y;
                if (dx * dx + dy * dy > radius * radius) continue;
                const stbi_uc* p = rgb + 3 * (py * width + px);
                if (p[0] >= 225 && p[1] >= 225 && p[2] >= 225) ++n;
            }
        return n;
    }
};

}  // namespace

// A pizza held still in the middle of the view, the mouse dragged straight across
// it: the white trail must show over the pizza, not vanish behind its top.
TEST(WindowTrail, TheSliceTrailIsDrawnOverAPizza) {
    const PlatformTest::TempFolder folder("window-trail");
    const std::string shot = folder / "trail.png";

    Engine::Scene scene;
    Engine::WindowHost::Config config = WindowTest::Offscreen(folder, Width, Height);
    config.screenshot = shot;
    Engine::WindowHost host(scene, config);
    ASSERT_TRUE(host.ok()) << "no offscreen GL window";
    Brascotto::PersistentStats::ResetAll();
    Brascotto::GameScene parts = Brascotto::BuildGameScene(scene);
    // the opening screen's camera draws over everything: this picture is the play's
    scene.Find("Splash")->SetActive(false);
    for (int i = 0; i < 2; ++i) host.Frame();
    parts.spawnPoints->Initialize();
    parts.pizzaSpawner->Go();
    for (int i = 0; i < 3; ++i) host.Frame();

    auto* pizza = dynamic_cast<Brascotto::Pizza*>(parts.pizzaSpawner->Spawn());
    ASSERT_NE(pizza, nullptr);
    Brascotto::PizzaPart& whole = *pizza->Parts[0];
    OffTheSlicingLayers(pizza->transform());
    whole.Body->isKinematic = true;
    whole.Body->velocity = Vector3(0, 0, 0);
    whole.transform().SetPosition({0, 0, 0});

    const Engine::Camera& camera = *parts.worldCamera;
    auto pixel = [&](float x, float y) {
        const Vector3 s = camera.WorldToScreenPoint({x, y, 0});
        return Vector2(s.x, s.y);
    };
    // the trail's points live long enough to be drawn however slowly this machine draws frames
    parts.slicers[0]->LifeTime = 60;
    // from 8 units left of the pizza's centre to 1 unit past it, the mouse held all along
    constexpr int Steps = 8;
    for (int i = 0; i <= Steps; ++i) {
        const float x = -8 + 9.0f * static_cast<float>(i) / Steps;
        if (i == 0)
            host.feed().SetMouse(pixel(x, 0.3f), true);
        else
            host.feed().MoveMouse(pixel(x, 0.3f));
        if (i == Steps) Engine::Application::Quit();
        host.Frame();
    }
    Engine::Application::ClearQuit();
    ASSERT_TRUE(std::filesystem::exists(shot));

    Picture picture(shot);
    ASSERT_NE(picture.rgb, nullptr);
    ASSERT_EQ(picture.width, Width);
    // the pizza's face, short of its rim, in pixels from the top-left
    const Vector2 centre = pixel(0, 0), edge = pixel(1.7f, 0);
    const int white = picture.WhiteWithin(centre.x, static_cast<float>(Height) - 1 - centre.y, edge.x - centre.x);
    // the trail, some 6 pixels wide, crosses about 40 pixels of the face; the face itself has no white
    EXPECT_GE(white, 40) << "trail pixels over the pizza";
    EXPECT_EQ(whole.transform().position(), Vector3(0, 0, 0)) << "the pizza was held still";
}
