/*
 * Checks three components that fit scene objects to what a perspective camera sees: lines beyond
 * the sides of the view, an object held at its bottom centre, and borders turned along its edges.
 * The fixture supplies a 60-degree camera, and each test adds markers, hands them to a component
 * and runs a frame before reading their transforms. Expected places come from the camera's
 * position, the depth and the screen's aspect. The screen size and the published side lines are
 * global, so tests restore the one and check that the other is cleared.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"
#include "screen/AlignToBottomOfPerspectiveCamera.h"
#include "screen/CameraAspectRatioScanner.h"
#include "screen/WorldBounds.h"

namespace {

struct Aspect {
    const char* name;
    int width, height;
    // width / height
    float ratio;
};
constexpr Aspect Aspects[] = {
    {"16:9", 1920, 1080, 16.0f / 9}, {"4:3", 1024, 768, 4.0f / 3}, {"21:9", 2560, 1080, 2560.0f / 1080}};

// tan(30 degrees): half the view height per unit of depth of a 60-degree camera
const float Tan30 = std::tan(30 * Engine::Math::Deg2Rad);

// a 60-degree perspective camera at (1, 2, -10) looking along +z
struct ViewFollowers : ::testing::Test {
    // The host refers to the scene, so the scene is declared first and destroyed last.
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    Engine::Camera* camera = nullptr;

    // With the camera at z = -10, a marker's depth is its z plus 10. The offsets 1 and 2 in x and
    // y reveal code that measures from the world origin instead of the camera.
    ViewFollowers() {
        scene.BeginBuild();
        auto& o = scene.CreateObject("camera");
        o.transform().SetPosition({1, 2, -10});
        camera = &o.AddComponent<Engine::Camera>();
        camera->fieldOfView = 60;
        scene.EndBuild();
    }
    ~ViewFollowers() override { Engine::Screen::ReportSize(1280, 720); }

    // The position is set in world space even when a parent is given, so a marker at the origin
    // under the camera sits 10 in front of it, not at the eye.
    Engine::Transform& Marker(const char* name, Engine::Vector3 at, Engine::Transform* parent = nullptr) {
        auto& o = scene.CreateObject(name, parent);
        o.transform().SetPosition(at);
        return o.transform();
    }
};

}  // namespace

// Markers at z = 0, 10 in front of the camera: the visible half-width there is
// 10 tan 30 times the aspect; the side lines sit 5 beyond it.
TEST_F(ViewFollowers, WorldBoundsPutTheSideLinesFiveUnitsOutsideTheViewOnThreeAspects) {
    for (const Aspect& a : Aspects) {
        Engine::Screen::ReportSize(a.width, a.height);
        scene.BeginBuild();
        // The differing y values, and the bottom line's odd place, show that only x of the two
        // side lines is written.
        auto& left = Marker("left", {0, -3, 0});
        auto& right = Marker("right", {0, 4, 0});
        auto& bottom = Marker("bottom", {7, -20, 0});
        auto& bounds = scene.CreateObject("bounds").AddComponent<WorldBounds>();
        bounds._worldCamera = camera;
        bounds._left = &left;
        bounds._right = &right;
        bounds._bottom = &bottom;
        scene.EndBuild();
        host.Frame();

        // At 16:9 this is 5.7735 * 1.7778 = 10.264, which puts the lines at x = -14.264 and
        // 16.264.
        const float halfWidth = 10 * Tan30 * a.ratio;
        EXPECT_NEAR(left.position().x, 1 - halfWidth - 5, 1e-3f) << a.name;
        EXPECT_NEAR(right.position().x, 1 + halfWidth + 5, 1e-3f) << a.name;
        EXPECT_FLOAT_EQ(left.position().y, -3) << "y and z are kept";
        EXPECT_FLOAT_EQ(right.position().y, 4);
        EXPECT_FLOAT_EQ(right.position().z, 0);
        EXPECT_FLOAT_EQ(bottom.position().x, 7) << "the bottom line stays put";
        EXPECT_FLOAT_EQ(bottom.position().y, -20);
        // Bounds from earlier passes are still alive in this scene, yet the published pointers
        // must name the markers of the newest one.
        EXPECT_EQ(WorldBounds::Left, &left);
        EXPECT_EQ(WorldBounds::Right, &right);
        EXPECT_EQ(WorldBounds::Bottom, &bottom);
    }
}

// A screen that changes shape moves the side lines with its edges in the next
// frame; a thrown thing must not count as off while it is in view.
TEST_F(ViewFollowers, WorldBoundsMoveTheSideLinesWhenTheScreenChangesShape) {
    Engine::Screen::ReportSize(Aspects[0].width, Aspects[0].height);
    scene.BeginBuild();
    auto& left = Marker("left", {0, -3, 0});
    auto& right = Marker("right", {0, 4, 0});
    auto& bounds = scene.CreateObject("bounds").AddComponent<WorldBounds>();
    bounds._worldCamera = camera;
    bounds._left = &left;
    bounds._right = &right;
    scene.EndBuild();
    host.Frame();
    // Half-widths run 13.685, 7.698, 10.264, so the lines have to move inward as well as outward,
    // and each place must be computed afresh rather than added to the last.
    for (const Aspect& a : {Aspects[2], Aspects[1], Aspects[0]}) {
        Engine::Screen::ReportSize(a.width, a.height);
        host.Frame();
        const float halfWidth = 10 * Tan30 * a.ratio;
        EXPECT_NEAR(left.position().x, 1 - halfWidth - 5, 1e-3f) << a.name;
        EXPECT_NEAR(right.position().x, 1 + halfWidth + 5, 1e-3f) << a.name;
        EXPECT_FLOAT_EQ(right.position().y, 4) << "y is kept";
    }
}

TEST_F(ViewFollowers, WorldBoundsUnpublishWhenTheirSceneEnds) {
    {
        // A scene of its own, so that leaving the block destroys the bounds and the marker
        // together. A pointer still published after that would refer to a destroyed transform.
        Engine::Scene other;
        Engine::HeadlessHost otherHost(other);
        auto& m = other.CreateObject("left");
        auto& bounds = other.CreateObject("bounds").AddComponent<WorldBounds>();
        bounds._left = &m.transform();
        otherHost.Frame();
        EXPECT_EQ(WorldBounds::Left, &m.transform()) << "published even without a camera";
        EXPECT_FLOAT_EQ(m.transform().position().x, 0) << "and left in place";
    }
    EXPECT_EQ(WorldBounds::Left, nullptr);
    EXPECT_EQ(WorldBounds::Right, nullptr);
    EXPECT_EQ(WorldBounds::Bottom, nullptr);
}

// An object at z = 5, 15 in front of the camera, sits at the bottom centre of the
// view at that depth, and follows the camera in the next frame.
TEST_F(ViewFollowers, AlignToBottomKeepsItsObjectAtTheBottomCentre) {
    for (const Aspect& a : Aspects) {
        Engine::Screen::ReportSize(a.width, a.height);
        auto& o = scene.CreateObject("furniture");
        o.transform().SetPosition({30, 40, 5});
        o.AddComponent<AlignToBottomOfPerspectiveCamera>()._camera = camera;
        host.Frame();
        const Engine::Vector3 p = o.transform().position();
        // The aspect plays no part here, as the field of view is vertical and the centre column
        // doesn't move: at depth 15 the bottom edge is 2 - 8.660 = -6.660 on all three screens.
        EXPECT_NEAR(p.x, 1, 1e-4f) << a.name;
        EXPECT_NEAR(p.y, 2 - 15 * Tan30, 1e-4f) << a.name;
        EXPECT_FLOAT_EQ(p.z, 5);
        o.SetActive(false);
    }
    auto& o = scene.CreateObject("follower");
    o.AddComponent<AlignToBottomOfPerspectiveCamera>()._camera = camera;
    // The camera moves after the component is attached and before the frame, so the object must
    // use the camera's new position. Left at z = 0, it has depth 10 and ends at y = -5.7735.
    camera->transform().SetPosition({-4, 0, -10});
    host.Frame();
    EXPECT_NEAR(o.transform().position().x, -4, 1e-4f);
    EXPECT_NEAR(o.transform().position().y, -10 * Tan30, 1e-4f);
}

// Each border's forward axis must run along its edge of the view.
TEST_F(ViewFollowers, ScannerTurnsTheBordersOntoTheViewEdgesOnThreeAspects) {
    // Half the horizontal view angle, atan(aspect * tan 30): for 16:9 atan(1.0264) = 45.746
    // degrees.
    const float expectedAngle[] = {45.746f, 37.589f, 53.844f};
    for (int k = 0; k < 3; ++k) {
        const Aspect& a = Aspects[k];
        Engine::Screen::ReportSize(a.width, a.height);
        scene.BeginBuild();
        auto& cam = camera->transform();
        // Borders are children of the camera, so their local angles are measured from its view
        // direction. The start turns of 10 and 20 degrees are there to be preserved.
        auto& left = Marker("left", {0, 0, 0}, &cam);
        left.SetLocalEulerAngles({0, 0, 10});
        auto& right = Marker("right", {0, 0, 0}, &cam);
        auto& top = Marker("top", {0, 0, 0}, &cam);
        top.SetLocalEulerAngles({0, 20, 0});
        auto& bottom = Marker("bottom", {0, 0, 0}, &cam);
        auto& scanner = scene.CreateObject("scanner").AddComponent<CameraAspectRatioScanner>();
        scanner._camera = camera;
        scanner._cameraBorderLeft = &left;
        scanner._cameraBorderRight = &right;
        scanner._cameraBorderTop = &top;
        scanner._cameraBorderBottom = &bottom;
        scene.EndBuild();
        host.Frame();

        EXPECT_NEAR(scanner.Angle, expectedAngle[k], 1e-3f) << a.name;
        EXPECT_FLOAT_EQ(scanner.AspectRatio, camera->aspect());
        EXPECT_FLOAT_EQ(scanner.FieldOfView, 60);
        const Engine::Vector3 l = left.localEulerAngles(), t = top.localEulerAngles();
        EXPECT_NEAR(l.y, 360 - expectedAngle[k], 1e-3f) << "read back in [0, 360)";
        EXPECT_NEAR(l.z, 10, 1e-3f) << "angles not named keep their start values";
        // The top border turns by minus half the field of view about x, and -30 reads back as 330.
        EXPECT_NEAR(t.x, 330, 1e-3f);
        EXPECT_NEAR(t.y, 20, 1e-3f);

        const Engine::Vector3 eye = cam.position();
        // Direction from the eye to a point on the view's edge, with viewport coordinates running
        // from 0 to 1. The depth of 10 cancels out in the normalised result.
        auto along = [&](float vx, float vy) {
            return glm::normalize(camera->ViewportToWorldPoint({vx, vy, 10}) - eye);
        };
        auto near = [](const Engine::Vector3& u, const Engine::Vector3& v) { return glm::length(u - v) < 1e-4f; };
        EXPECT_TRUE(near(right.forward(), along(1, 0.5f))) << a.name;
        EXPECT_TRUE(near(bottom.forward(), along(0.5f, 0))) << a.name;
        // its start z turn spins the border about its forward axis, which stays on the edge
        EXPECT_TRUE(near(left.forward(), along(0, 0.5f))) << a.name;
        // Without this the scanner would go on working on its own borders during the next pass.
        scene.Destroy(scanner.gameObject());
    }
}

TEST_F(ViewFollowers, ScannerTurnsOnlyWhenTheCameraChanges) {
    auto& border = Marker("right", {0, 0, 0});
    auto& scanner = scene.CreateObject("scanner").AddComponent<CameraAspectRatioScanner>();
    scanner._camera = camera;
    scanner._cameraBorderRight = &border;
    host.Frame();
    // A turn made by hand serves as a probe: it survives only if the scanner leaves the border
    // alone in that frame.
    border.SetLocalEulerAngles({0, 5, 0});
    host.Frame();
    EXPECT_NEAR(border.localEulerAngles().y, 5, 1e-3f) << "unchanged camera: nothing happens";

    // Half the field of view is now 25 degrees, so at 16:9 the angle would be atan(1.7778 *
    // 0.4663) = 39.66.
    camera->fieldOfView = 50;
    host.Frame();
    EXPECT_NEAR(scanner.Angle,
                std::atan(camera->aspect() * std::tan(25 * Engine::Math::Deg2Rad)) * Engine::Math::Rad2Deg, 1e-3f);
    EXPECT_NEAR(border.localEulerAngles().y, scanner.Angle, 1e-3f);

    border.SetLocalEulerAngles({0, 5, 0});
    // Only the aspect changes this time. At aspect 1 the formula gives atan(tan 25) = 25 degrees.
    Engine::Screen::ReportSize(1000, 1000);
    host.Frame();
    EXPECT_NEAR(border.localEulerAngles().y, 25, 1e-3f) << "a square screen: the half angle equals the vertical one";
}
