// FitToView on a bare orthographic view (18 units high) with one piece of
// furniture: a box of content and one button in it. Each case gives the
// screen, the platform and the furniture, and what must come of it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menus/Touch.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"
#include "screen/FitToView.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Kestravel::UI::FitToView;
using Rect = FitToView::Rect;

struct Case {
    const char* what;
    int width, height;
    bool touch;
    // the content's boxes, one per arrangement, in the container's units
    std::vector<Rect> boxes;
    // the button's side, in the container's units
    float button = 1;
    // something to keep clear of, when not empty; and whether it may step aside
    Rect obstacle{};
    bool yields = false;
    Engine::SafeInsets insets{};
    // what must come of it
    int arrangement = 0;
    float scale = 1;
    bool stepsAside = false;
};

Rect Box(float w, float h, Vector2 at = {0, 0}) { return {at - Vector2(w, h) * 0.5f, at + Vector2(w, h) * 0.5f}; }

bool Inside(const Rect& a, const Rect& b) {
    constexpr float e = 1e-3f;
    return a.low.x >= b.low.x - e && a.low.y >= b.low.y - e && a.high.x <= b.high.x + e && a.high.y <= b.high.y + e;
}
bool Apart(const Rect& a, const Rect& b) {
    return a.high.x <= b.low.x + 1e-3f || b.high.x <= a.low.x + 1e-3f || a.high.y <= b.low.y + 1e-3f ||
           b.high.y <= a.low.y + 1e-3f;
}

}  // namespace

TEST(FitToView, PicksTheArrangementThatShowsLargestInsideTheViewWithButtonsForAFinger) {
    // 844 x 390 on a phone: 18 units in 390 pixels, so a finger needs 44 / 390 * 18 = 2.03 units
    const float finger = 44.0f / 390 * 18;
    const Case cases[] = {
        {"a box that fits keeps its size and place", 1280, 720, false, {Box(10, 4)}},
        {"a box wider than the view scales down to its width",
         390,
         844,
         false,
         {Box(20, 4)},
         1,
         {},
         false,
         {},
         0,
         (18.0f * 390 / 844 - 0.6f) / 20},
        {"a phone grows the content until its button takes a finger",
         844,
         390,
         true,
         {Box(10, 4)},
         1,
         {},
         false,
         {},
         0,
         finger},
        {"a mouse needs no growing", 844, 390, false, {Box(10, 4)}, 1},
        {"the narrower arrangement where it shows larger",
         390,
         844,
         false,
         {Box(20, 4), Box(7, 8)},
         1,
         {},
         false,
         {},
         1,
         1},
        {"the designed arrangement where both show at full size",
         1280,
         720,
         false,
         {Box(20, 4), Box(7, 8)},
         1,
         {},
         false,
         {},
         0,
         1},
        {"clear of something in the way, beside it", 1280, 720, false, {Box(10, 4)}, 1, Box(6, 6, {0, 0})},
        // (too wide for a finger's size: the view comes first)
        {"inside the safe insets",
         844,
         390,
         true,
         {Box(40, 4)},
         1,
         {},
         false,
         {60, 60, 0, 30},
         0,
         (18.0f * 844 / 390 - 120.0f * 18 / 390 - 0.6f) / 40},
        {"what may step aside does, only where nothing else fits",
         390,
         844,
         true,
         {Box(7, 16)},
         1,
         Box(8, 6, {0, 5}),
         true,
         {},
         0,
         1,
         true},
        {"and stays where there is room", 390, 844, true, {Box(7, 6)}, 1, Box(8, 6, {0, 5}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Screen::SetResolution(c.width, c.height);
        Engine::Screen::ReportDpi(96);
        Engine::Screen::ReportSafeInsets(c.insets);
        Engine::Application::SetPlatform(c.touch ? Engine::RuntimePlatform::Android
                                                 : Engine::RuntimePlatform::DesktopHost);
        Engine::Scene scene;
        Engine::HeadlessHost host(scene);
        scene.BeginBuild();
        auto& camera = scene.CreateObject("Camera", nullptr, {0, 0, -10}).AddComponent<Engine::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 9;
        Engine::GameObject& content = scene.CreateObject("Content");
        Engine::GameObject& button = scene.CreateObject("Button", &content.transform());
        button.AddComponent<Engine::BoxCollider>().size = {c.button * 3, c.button, 0.5f};
        button.AddComponent<Kestravel::UI::Touch>();
        auto& fit = content.AddComponent<FitToView>();
        fit._camera = &camera;
        for (const Rect& b : c.boxes) {
            FitToView::Arrangement a;
            a.box = b;
            fit.Arrangements.push_back(a);
        }
        bool aside = false;
        if (!c.obstacle.empty()) {
            const Rect o = c.obstacle;
            FitToView::Obstacle covers = [o](Rect& r) {
                r = o;
                return true;
            };
            if (c.yields)
                fit.Yield.push_back({covers, [&aside](bool a) { aside = a; }});
            else
                fit.KeepClear.push_back(covers);
        }
        scene.EndBuild();
        host.Run(2);

        EXPECT_EQ(fit.arrangement(), c.arrangement);
        EXPECT_NEAR(fit.scale(), c.scale, 1e-3f);
        EXPECT_EQ(aside, c.stepsAside);
        // inside the safe view, and clear of what it keeps clear of
        Rect safe = FitToView::SafeView(camera);
        EXPECT_TRUE(Inside(fit.fitted(), safe)) << fit.fitted().low.x << ", " << fit.fitted().low.y << " .. "
                                                << fit.fitted().high.x << ", " << fit.fitted().high.y;
        if (!c.obstacle.empty() && !aside) {
            EXPECT_TRUE(Apart(fit.fitted(), c.obstacle));
        }
        // where the design fits as it is, it stays in its place
        if (c.scale == 1 && c.obstacle.empty()) {
            EXPECT_EQ(content.transform().localPosition(), Vector3(0));
        }
    }
    Engine::Screen::SetResolution(1280, 720);
    Engine::Screen::ReportSafeInsets({});
    Engine::Application::SetPlatform(Engine::RuntimePlatform::DesktopHost);
}
