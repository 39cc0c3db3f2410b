#include <gtest/gtest.h>

#include <cmath>

#include "platform/Application.h"
#include "platform/Backdrop.h"
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "support/VectorNear.h"

using Engine::Camera;
using Engine::Vector3;

namespace {

using TestSupport::ExpectNear;
// the camera's sums run through a matrix inverse: a looser tolerance
constexpr float CameraTolerance = 1e-3f;

constexpr int W = 800, H = 400;

// one camera on an 800x400 screen; each test poses it
class CameraTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // The size outlives a test, and the viewport test below reports another one, so it is set
        // again before each test.
        Engine::Screen::ReportSize(W, H);
        camera = &scene.CreateObject("camera").AddComponent<Camera>();
        camera->orthographic = GetParam();
        camera->fieldOfView = 60;
        camera->orthographicSize = 3;
    }
    Engine::Transform& pose() { return camera->transform(); }
    // half the view's height at distance d
    float HalfHeight(float d) const {
        // An orthographic view is 3 high on either side of the axis at every depth. In perspective
        // the half angle is 30 degrees, so at depth 10 it is 10 * tan(30°), about 5.77.
        return camera->orthographic ? camera->orthographicSize : d * std::tan(30.0f * Engine::Math::Deg2Rad);
    }

    Engine::Scene scene;
    // Points at a component living in the scene, so it must not be used once the scene is gone.
    Camera* camera = nullptr;
};

TEST_P(CameraTest, CentreOfTheScreenLiesOnTheForwardAxis) {
    pose().SetPosition({1, 2, 3});
    pose().SetEulerAngles({20, 35, 10});
    for (float d : {0.5f, 4.0f, 25.0f})
        ExpectNear(camera->ScreenToWorldPoint({W / 2.0f, H / 2.0f, d}), pose().position() + pose().forward() * d,
                   CameraTolerance);
}

TEST_P(CameraTest, CornersReachTheViewExtents) {
    const float d = 10;
    const float h = HalfHeight(d), w = h * 2;  // aspect 2
    struct Case {
        float sx, sy;
        Vector3 expected;
    };
    const Case cases[] = {
        {0, 0, {-w, -h, d}}, {W, 0, {w, -h, d}}, {0, H, {-w, h, d}}, {W, H, {w, h, d}}, {W / 2.0f, H, {0, h, d}},
    };
    for (const Case& c : cases) ExpectNear(camera->ScreenToWorldPoint({c.sx, c.sy, d}), c.expected, CameraTolerance);
    EXPECT_EQ(camera->pixelWidth(), W);
    EXPECT_EQ(camera->pixelHeight(), H);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
}

TEST_P(CameraTest, WorldToScreenAndBackIsTheSamePoint) {
    pose().SetPosition({-2, 5, -7});
    pose().SetEulerAngles({30, 300, 15});
    const Vector3 screens[] = {{10, 20, 1}, {400, 200, 8}, {799, 1, 3}, {650, 390, 40}};
    for (const Vector3& s : screens) {
        const Vector3 world = camera->ScreenToWorldPoint(s);
        ExpectNear(camera->WorldToScreenPoint(world), s, 2e-3f);
        ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world)), world, CameraTolerance);
    }
}

TEST_P(CameraTest, RotationFollowsTheEulerConvention) {
    // turned 90 degrees about y the camera looks along +x, its right is -z
    pose().SetEulerAngles({0, 90, 0});
    ExpectNear(camera->ScreenToWorldPoint({W / 2.0f, H / 2.0f, 5}), {5, 0, 0}, CameraTolerance);
    ExpectNear(camera->ScreenToWorldPoint({W, H / 2.0f, 5}), {5, 0, -2 * HalfHeight(5)}, CameraTolerance);
    // pitched 90 degrees about x it looks straight down, the top of the screen towards +z
    pose().SetPosition({0, 10, 0});
    pose().SetEulerAngles({90, 0, 0});
    ExpectNear(camera->ScreenToWorldPoint({W / 2.0f, H / 2.0f, 10}), {0, 0, 0}, CameraTolerance);
    ExpectNear(camera->ScreenToWorldPoint({W / 2.0f, H, 10}), {0, 0, HalfHeight(10)}, CameraTolerance);
}

TEST_P(CameraTest, ScreenRayStartsOnTheNearPlaneAndMeetsScreenToWorldPoint) {
    pose().SetPosition({3, -1, 2});
    pose().SetEulerAngles({-15, 40, 5});
    camera->nearClipPlane = 0.5f;
    const Vector3 fwd = pose().forward();
    for (const Engine::Vector2 s : {Engine::Vector2(400, 200), Engine::Vector2(0, 0), Engine::Vector2(733, 55)}) {
        const Engine::Ray ray = camera->ScreenPointToRay(s);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The distance is measured along the forward axis. A perspective ray through a corner
        // starts further than 0.5 from the camera itself, though still on the near plane.
        EXPECT_NEAR(glm::dot(ray.origin - pose().position(), fwd), 0.5f, 1e-4f);
        for (float d : {2.0f, 30.0f}) {
            // the ray crosses the plane d in front of the camera
            const float t = (d - glm::dot(ray.origin - pose().position(), fwd)) / glm::dot(ray.direction, fwd);
            // A slanted ray has to travel further than the depth it gains, hence the division by
            // the cosine above. In orthographic the cosine is 1, so depth 2 is reached at t = 2 -
            // 0.5 = 1.5.
            ExpectNear(ray.GetPoint(t), camera->ScreenToWorldPoint({s.x, s.y, d}), 2e-3f);
        }
    }
}

TEST_P(CameraTest, GlMatricesAgreeWithTheViewportMapping) {
    pose().SetPosition({1, 1, -4});
    pose().SetEulerAngles({10, 20, 30});
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 100;
    const Engine::Matrix4 clipFromWorld = camera->projectionMatrix() * camera->viewMatrix();
    struct Case {
        Vector3 view;
        float ndcZ;
    };
    // points on the near and far planes land on GL's depth limits
    const Case cases[] = {{{0.2f, 0.7f, 0.3f}, -1}, {{0.9f, 0.1f, 100}, 1}, {{0.5f, 0.5f, 10}, 2}};
    for (const Case& c : cases) {
        const Engine::Vector4 clip = clipFromWorld * Engine::Vector4(camera->ViewportToWorldPoint(c.view), 1);
        // GL looks down -z: a point in front of the camera has a positive w (perspective)
        EXPECT_GT(clip.w, 0);
        const Vector3 ndc = Vector3(clip) / clip.w;
        EXPECT_NEAR(ndc.x * 0.5f + 0.5f, c.view.x, 1e-4f);
        EXPECT_NEAR(ndc.y * 0.5f + 0.5f, c.view.y, 1e-4f);
        if (c.ndcZ <= 1) {
            EXPECT_NEAR(ndc.z, c.ndcZ, 1e-3f);
        } else {
            EXPECT_TRUE(ndc.z > -1 && ndc.z < 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CameraTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Orthographic" : "Perspective"; });

TEST(CameraViewport, RectMapsScreenPixelsIntoTheViewport) {
    Engine::Screen::ReportSize(1000, 500);
    Engine::Scene scene;
    auto& cam = scene.CreateObject("cam").AddComponent<Camera>();
    cam.rect = {0.5f, 0.2f, 0.5f, 0.8f};
    EXPECT_EQ(cam.pixelWidth(), 500);
    EXPECT_EQ(cam.pixelHeight(), 400);
    EXPECT_FLOAT_EQ(cam.aspect(), 1.25f);
    ExpectNear(cam.ScreenToViewportPoint({750, 300, 4}), {0.5f, 0.5f, 4}, CameraTolerance);
    ExpectNear(cam.ViewportToScreenPoint({0, 1, 2}), {500, 500, 2}, CameraTolerance);
    // a rect hanging off the screen is clipped to it
    cam.rect = {0.75f, 0, 0.5f, 1};
    EXPECT_EQ(cam.pixelWidth(), 250);
}

TEST(CameraRegistry, MainIsTheMarkedLiveCameraElseTheFirst) {
    {
        Engine::Scene scene;
        auto& a = scene.CreateObject("a").AddComponent<Camera>();
        auto& bObject = scene.CreateObject("b");
        auto& b = bObject.AddComponent<Camera>();
        EXPECT_EQ(Camera::All().size(), 2u);
        EXPECT_EQ(Camera::main(), &a);
        b.isMain = true;
        EXPECT_EQ(Camera::main(), &b);
        // Deactivating takes the camera out of the registry but leaves isMain set, so it is main
        // again as soon as its object is reactivated.
        bObject.SetActive(false);
        EXPECT_EQ(Camera::main(), &a);
        EXPECT_EQ(Camera::All().size(), 1u);
        bObject.SetActive(true);
        EXPECT_EQ(Camera::main(), &b);
        scene.Destroy(bObject);
        // The camera has left the registry by the time Destroy returns.
        EXPECT_EQ(Camera::main(), &a);
    }
    // a scene torn down leaves no camera behind
    EXPECT_TRUE(Camera::All().empty());
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace

// The Backdrop that holds is the one cutting highest, and one whose scene is
// torn down while it is live (the kitchen's, in play) is gone with it.
TEST(BackdropRegistry, TheHighestCutHoldsAndATornDownSceneLeavesNone) {
    {
        Engine::Scene scene;
        auto& low = scene.CreateObject("low").AddComponent<Camera>();
        auto& high = scene.CreateObject("high").AddComponent<Camera>();
        high.depth = 1;
        auto& behind = scene.CreateObject("behind").AddComponent<Engine::Backdrop>();
        behind.camera = &low;
        EXPECT_EQ(Engine::Backdrop::Current(), &behind);
        auto& menu = scene.CreateObject("menu").AddComponent<Engine::Backdrop>();
        menu.camera = &high;
        EXPECT_EQ(Engine::Backdrop::Current(), &menu);
        menu.SetEnabled(false);
        EXPECT_EQ(Engine::Backdrop::Current(), &behind);
    }
    EXPECT_EQ(Engine::Backdrop::Current(), nullptr);
}
