/*
 * Checks two components that adapt a camera to the screen's shape so that the width seen at the
 * 16:9 design aspect is kept, one by the field of view and one by the orthographic size. Each test
 * reports a screen size, builds a camera with one locker, then sets the locker's options and
 * either runs a frame or calls Lock() itself. The screen size is global, so it has to be reported
 * before the locker acts and put back after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"
#include "screen/FOVLocker.h"
#include "screen/OrthoSizeLocker.h"

namespace {

struct Aspect {
    const char* name;
    int width, height;
};
// 16:9, 4:3 and 21:9 (2560 x 1080, which is 64:27)
constexpr Aspect Wide{"16:9", 1920, 1080};
constexpr Aspect Classic{"4:3", 1024, 768};
constexpr Aspect Ultra{"21:9", 2560, 1080};

// a camera and one locker with the design aspect 16:9, on a screen of the given size
struct ViewLock : ::testing::Test {
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    Engine::Camera* camera = nullptr;

    // The reported size outlives the scene, so later tests in the same process would otherwise
    // start on this test's aspect.
    ~ViewLock() override { Engine::Screen::ReportSize(1280, 720); }

    // May be called several times in one test: each call adds a new camera to the same scene, and
    // the camera member then points to the newest. Options set on the returned locker still count,
    // because it first acts in the next frame or on Lock().
    template <typename Locker>
    Locker& Make(const Aspect& a, bool orthographic, float current) {
        Engine::Screen::ReportSize(a.width, a.height);
        scene.BeginBuild();
        auto& o = scene.CreateObject("camera");
        camera = &o.AddComponent<Engine::Camera>();
        camera->orthographic = orthographic;
        if (orthographic)
            camera->orthographicSize = current;
        else
            camera->fieldOfView = current;
        auto& locker = o.AddComponent<Locker>();
        locker._camera = camera;
        locker.DesiredAspectWidth = 16;
        locker.DesiredAspectHeight = 9;
        scene.EndBuild();
        return locker;
    }
};

}  // namespace

// Design 16:9 at 60 degrees; the camera starts at 60. The field of view keeps
// the designed view width: wider on 4:3, and on 21:9 the smaller value only
// when it is allowed.
TEST_F(ViewLock, FieldOfViewOnThreeAspects) {
    struct Case {
        Aspect aspect;
        bool allowSmaller;
        float expected;
    };
    // The tangent of the half angle scales with design aspect / screen aspect. On 4:3 that is tan
    // 30 * 1.3333 = 0.7698, an angle of 2 * 37.589; on 64:27 it is tan 30 * 0.75 = 0.4330, or 2 *
    // 23.413.
    for (const Case& c : {Case{Wide, false, 60.0f}, Case{Wide, true, 60.0f}, Case{Classic, false, 75.178f},
                          Case{Classic, true, 75.178f}, Case{Ultra, false, 60.0f}, Case{Ultra, true, 46.826f}}) {
        auto& locker = Make<Kestravel::UI::FOVLocker>(c.aspect, false, 60);
        locker.DesiredFOV = 60;
        locker.AllowSmallerFOV = c.allowSmaller;
        host.Frame();
        EXPECT_NEAR(camera->fieldOfView, c.expected, 1e-3f) << c.aspect.name << " allow " << c.allowSmaller;
    }
}

TEST_F(ViewLock, FieldOfViewOnTwoToOneKeepsTheDesiredValueUnlessAllowed) {
    auto& locker = Make<Kestravel::UI::FOVLocker>({"2:1", 2000, 1000}, false, 60);
    locker.DesiredFOV = 60;
    locker.Lock();
    // The computed value is kept in newFOV() even when the camera doesn't take it.
    EXPECT_NEAR(locker.newFOV(), 54.334f, 1e-3f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    locker.AllowSmallerFOV = true;
    locker.Lock();
    EXPECT_NEAR(camera->fieldOfView, 54.334f, 1e-3f);
}

TEST_F(ViewLock, CameraBelowTheComputedValueTakesItEvenBelowTheDesiredOne) {
    // Starting at 40, under the computed 46.826, the camera is raised although smaller values are
    // not allowed: the comparison is with the camera's current value, not with the desired 60.
    auto& fov = Make<Kestravel::UI::FOVLocker>(Ultra, false, 40);
    fov.DesiredFOV = 60;
    fov.Lock();
    EXPECT_NEAR(camera->fieldOfView, 46.826f, 1e-3f);

    auto& size = Make<Kestravel::UI::OrthoSizeLocker>(Ultra, true, 2);
    size.DesiredSize = 5;
    size.Lock();
    EXPECT_NEAR(camera->orthographicSize, 3.75f, 1e-4f);
}

TEST_F(ViewLock, OrthographicSizeOnThreeAspects) {
    struct Case {
        Aspect aspect;
        bool allowSmaller;
        float expected;
    };
    // The size scales directly with the aspects, without a tangent: 5 * (16/9) / (4/3) = 6.6667,
    // and 5 * 0.75 = 3.75.
    for (const Case& c : {Case{Wide, false, 5.0f}, Case{Classic, false, 6.6667f}, Case{Classic, true, 6.6667f},
                          Case{Ultra, false, 5.0f}, Case{Ultra, true, 3.75f}}) {
        auto& locker = Make<Kestravel::UI::OrthoSizeLocker>(c.aspect, true, 5);
        locker.DesiredSize = 5;
        locker.AllowSmallerSize = c.allowSmaller;
        host.Frame();
        EXPECT_NEAR(camera->orthographicSize, c.expected, 1e-4f) << c.aspect.name << " allow " << c.allowSmaller;
    }
}

TEST_F(ViewLock, OnlyAContinuousLockFollowsAResize) {
    for (bool continuous : {false, true}) {
        auto& locker = Make<Kestravel::UI::FOVLocker>(Wide, false, 60);
        locker.DesiredFOV = 60;
        locker.Continuous = continuous;
        // The first frame locks at 16:9, where 60 is already right, so a change after the resize
        // can only come from a second lock.
        host.Frame();
        Engine::Screen::ReportSize(Classic.width, Classic.height);
        host.Frame();
        EXPECT_NEAR(camera->fieldOfView, continuous ? 75.178f : 60.0f, 1e-3f) << "continuous " << continuous;
    }
}

TEST_F(ViewLock, DesignAspectThatIsNotPositiveLeavesTheCameraAlone) {
    std::vector<std::string> lines;
    Engine::Log::SetQuiet(true);
    // The sink holds a reference to the local list, so it is removed before the assertions, one of
    // which can leave the function early.
    Engine::Log::SetSink([&lines](std::string_view l) { lines.emplace_back(l); });
    auto& locker = Make<Kestravel::UI::FOVLocker>(Classic, false, 50);
    locker.DesiredAspectHeight = 0;
    host.Frame();
    Engine::Log::SetSink(nullptr);
    Engine::Log::SetQuiet(false);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not positive"), std::string::npos);
}
