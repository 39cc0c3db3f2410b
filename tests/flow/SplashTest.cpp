#include <gtest/gtest.h>

#include <cmath>

#include "flow/Splash.h"
#include "platform/Camera.h"
#include "platform/Material.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessHost.h"

namespace {

using Brascotto::Splash;
using Engine::Vector3;

// the splash as a scene lays it out: the splash object with its content under
// it (hidden until Go), a tiled background sharing its material with a second
// picture, a logo, and the splash camera; frames of exactly 0.1 s
struct SplashScene {
    Engine::Scene scene;
    Engine::HeadlessHost host{scene, 0.1f};
    Splash* splash = nullptr;
    Engine::GameObject* root = nullptr;
    Engine::Transform* logo = nullptr;
    Engine::Transform* camera = nullptr;
    Engine::MaterialPtr tiles = std::make_shared<Engine::Material>();
    Engine::SpriteRenderer* other = nullptr;

    static inline const Vector3 LogoAtRest{3, -5, 7};

    explicit SplashScene(bool wired = true) {
        scene.BeginBuild();
        auto& o = scene.CreateObject("splash");
        root = &scene.CreateObject("content", &o.transform());
        root->SetActive(false);
        auto& background = scene.CreateObject("background", &root->transform());
        auto& tileRenderer = background.AddComponent<Engine::SpriteRenderer>();
        tileRenderer.sharedMaterial = tiles;
        other = &scene.CreateObject("other", &root->transform()).AddComponent<Engine::SpriteRenderer>();
        other->sharedMaterial = tiles;
        logo = &scene.CreateObject("logo", &root->transform(), LogoAtRest).transform();
        auto& cam = scene.CreateObject("camera", &o.transform());
        cam.AddComponent<Engine::Camera>();
        cam.transform().SetEulerAngles({0, 0, 5});
        camera = &cam.transform();

        splash = &o.AddComponent<Splash>();
        if (wired) {
            splash->_root = root;
            splash->_tileRenderer = &tileRenderer;
            splash->_logo = logo;
            splash->_camera = camera;
        }
        scene.EndBuild();
    }

    // the camera's roll in degrees, in (-180, 180]
    float Roll() const {
        const float z = camera->eulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
};

}  // namespace

TEST(Splash, BeforeGoNothingMovesAndTheContentStaysHidden) {
    SplashScene s;
    s.host.Run(30);
    EXPECT_EQ(s.splash->state(), Splash::STATE::LIMBO);
    EXPECT_FALSE(s.root->activeSelf());
    EXPECT_EQ(s.logo->position(), SplashScene::LogoAtRest);
    EXPECT_NEAR(s.Roll(), 5, 1e-4f);
    EXPECT_EQ(s.tiles->mainTextureOffset, Engine::Vector2(0, 0));
}

// Go is taken by the next step, which only shows the content; every step after
// it animates. Rows are the animating steps counted from 1, with 0.1 s each:
// the logo's height follows the z of the step before, z falls 2 per step and
// stops at -12 after 16 steps, the roll falls 3 per step and stops at -23
// after 15, and the background keeps scrolling half a texture per step.
TEST(Splash, TenthOfASecondStepsFollowTheCurveAndStopAtTheirEnds) {
    struct Row {
        int step;
        float logoY, logoZ, roll, scroll;
    };
    const Row rows[] = {
        {1, 34.0f, 18, 19, -0.5f},      {2, 30.6674f, 16, 16, -1.0f},   {5, 20.9888f, 10, 7, -2.5f},
        {8, 12.4306f, 4, -2, -4.0f},    {10, 7.7176f, 0, -8, -5.0f},    {14, 1.4640f, -8, -20, -7.0f},
        {15, 0.6533f, -10, -23, -7.5f}, {16, 0.1637f, -12, -23, -8.0f}, {17, 0.0f, -12, -23, -8.5f},
        {18, 0.0f, -12, -23, -9.0f},    {40, 0.0f, -12, -23, -20.0f},
    };

    SplashScene s;
    s.splash->Go();
    s.host.Frame();
    EXPECT_EQ(s.splash->state(), Splash::STATE::SCROLLING);
    EXPECT_TRUE(s.root->activeSelf());
    EXPECT_EQ(s.logo->position(), SplashScene::LogoAtRest) << "the step that shows the content moves nothing";

    int step = 0;
    for (const Row& r : rows) {
        while (step < r.step) {
            s.host.Frame();
            ++step;
        }
        SCOPED_TRACE(r.step);
        const Vector3 at = s.logo->position();
        EXPECT_FLOAT_EQ(at.x, 0);
        EXPECT_NEAR(at.y, r.logoY, 1e-3f);
        EXPECT_NEAR(at.z, r.logoZ, 1e-4f);
        EXPECT_NEAR(s.Roll(), r.roll, 1e-3f);
        EXPECT_NEAR(s.splash->cameraRotation(), r.roll, 1e-4f);
        EXPECT_NEAR(s.tiles->mainTextureOffset.y, r.scroll, 1e-4f);
        EXPECT_FLOAT_EQ(s.tiles->mainTextureOffset.x, 0);
        EXPECT_EQ(s.other->sharedMaterial->mainTextureOffset, s.tiles->mainTextureOffset) << "shared";
        // the roll is about the viewing axis alone
        EXPECT_NEAR(glm::dot(s.camera->forward(), Vector3(0, 0, 1)), 1, 1e-5f);
    }
}

TEST(Splash, RunsAtTheScaledClockAndStopsWhenItsObjectIsDeactivated) {
    SplashScene s;
    s.splash->Go();
    s.host.Frame();
    Engine::Time::SetScale(0.5f);
    s.host.Run(2);
    EXPECT_NEAR(s.logo->position().z, 18, 1e-4f) << "two half steps";

    Engine::Time::SetScale(0);
    s.host.Run(5);
    EXPECT_NEAR(s.logo->position().z, 18, 1e-4f) << "paused";

    Engine::Time::SetScale(1);
    s.splash->gameObject().SetActive(false);
    const Engine::Vector2 offset = s.tiles->mainTextureOffset;
    s.host.Run(10);
    EXPECT_EQ(s.tiles->mainTextureOffset, offset);
    EXPECT_NEAR(s.logo->position().z, 18, 1e-4f);
    EXPECT_EQ(s.splash->state(), Splash::STATE::SCROLLING);
}

TEST(Splash, GoWhileScrollingStaysSetAndChangesNothing) {
    SplashScene s;
    s.splash->Go();
    s.host.Run(4);
    s.splash->Go();
    s.host.Frame();
    EXPECT_EQ(s.splash->state(), Splash::STATE::SCROLLING);
    EXPECT_NEAR(s.logo->position().z, 12, 1e-4f) << "four animating steps, no restart";
}

TEST(Splash, WithoutSceneReferencesItStillRunsItsStates) {
    SplashScene s(false);
    s.splash->Go();
    s.host.Run(20);
    EXPECT_EQ(s.splash->state(), Splash::STATE::SCROLLING);
    EXPECT_NEAR(s.splash->logoPos().z, -12, 1e-4f);
    EXPECT_NEAR(s.splash->scrollOffset().y, -9.5f, 1e-4f);
    EXPECT_FALSE(s.root->activeSelf());
    EXPECT_EQ(s.logo->position(), SplashScene::LogoAtRest);
    EXPECT_EQ(s.tiles->mainTextureOffset, Engine::Vector2(0, 0));
}
