#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/LogCapture.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/headless/HeadlessHost.h"
#include "screen/AlignManager.h"
#include "screen/AlignToCamera.h"

namespace {

using Kestravel::UI::AlignManager;
using Kestravel::UI::AlignToCamera;
using H = AlignToCamera::ALIGN_HORIZONTAL;
using V = AlignToCamera::ALIGN_VERTICAL;
using Engine::Vector3;

struct Aspect {
    const char* name;
    int width, height;
};
constexpr Aspect Classic{"4:3", 1024, 768};
constexpr Aspect Wide{"16:9", 1920, 1080};
constexpr Aspect Double{"2:1", 2000, 1000};
constexpr Aspect Portrait{"9:16", 1080, 1920};

// what the player sees of an anchor: its box on the screen, in view fractions
struct OnScreen {
    float left, right, bottom, top;
};

// puts the screen back as the other tests expect it
struct ScreenRestore {
    ~ScreenRestore() { Engine::Screen::ReportSize(1280, 720); }
};

// A UI camera at the origin looking along +z, a manager watching it, and
// aligned objects: each a container with a sprite anchor under it.
struct AlignWorld {
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    Engine::Camera* camera = nullptr;
    AlignManager* manager = nullptr;

    void MakeCamera(const Aspect& a, bool orthographic) {
        Engine::Screen::ReportSize(a.width, a.height);
        auto& o = scene.CreateObject("ui camera");
        camera = &o.AddComponent<Engine::Camera>();
        camera->orthographic = orthographic;
        camera->orthographicSize = 5;
        camera->fieldOfView = 60;
    }

    void MakeManager() {
        manager = &scene.CreateObject("align manager").AddComponent<AlignManager>();
        manager->CameraList = {camera};
    }

    // width x height world units of sprite, at the container's origin
    AlignToCamera& MakeAligned(float width, float height, H h, V v, float x, float y, const Vector3& at = {0, 0, 10}) {
        auto& container = scene.CreateObject("container", nullptr, at);
        auto& anchor = scene.CreateObject("anchor", &container.transform());
        auto& sprite = anchor.AddComponent<Engine::SpriteRenderer>();
        auto picture = std::make_shared<Engine::Sprite>();
        picture->width = width * 100;
        picture->height = height * 100;
        sprite.sprite = picture;
        auto& align = scene.CreateObject("aligner").AddComponent<AlignToCamera>();
        align.AlignCamera = camera;
        align._container = &container.transform();
        align.AlignmentAnchor = &sprite;
        align.HorizontalAlignment = h;
        align.VerticalAlignment = v;
        align.ScreenXPercentage = x;
        align.ScreenYPercentage = y;
        return align;
    }

    OnScreen Seen(const AlignToCamera& a) const {
        const Engine::Bounds b = a.AlignmentAnchor->bounds();
        const Vector3 low = camera->WorldToViewportPoint(b.min());
        const Vector3 high = camera->WorldToViewportPoint(b.max());
        return {low.x, high.x, low.y, high.y};
    }

    // the view's width and height in world units at distance d
    Engine::Vector2 ViewSize(float d) const {
        const Vector3 low = camera->ViewportToWorldPoint({0, 0, d});
        const Vector3 high = camera->ViewportToWorldPoint({1, 1, d});
        return {high.x - low.x, high.y - low.y};
    }
};

struct AlignScene : ::testing::Test, ScreenRestore, AlignWorld {};

// The corners, edges and middle of the screen, as the HUD uses them.
struct Anchor {
    const char* name;
    H h;
    V v;
    float x, y;
};
constexpr Anchor Anchors[] = {
    {"top left", H::LEFT, V::TOP, 0, 1},          {"top", H::CENTER, V::TOP, 0.5f, 1},
    {"top right", H::RIGHT, V::TOP, 1, 1},        {"left", H::LEFT, V::CENTER, 0, 0.5f},
    {"middle", H::CENTER, V::CENTER, 0.5f, 0.5f}, {"right", H::RIGHT, V::CENTER, 1, 0.5f},
    {"bottom left", H::LEFT, V::BOTTOM, 0, 0},    {"bottom", H::CENTER, V::BOTTOM, 0.5f, 0},
    {"bottom right", H::RIGHT, V::BOTTOM, 1, 0},
};

// each edge named by the anchor is the view's edge; a centred axis is centred
void ExpectFlush(const Anchor& a, const OnScreen& s) {
    switch (a.h) {
        case H::LEFT:
            EXPECT_NEAR(s.left, 0, 1e-4f);
            break;
        case H::RIGHT:
            EXPECT_NEAR(s.right, 1, 1e-4f);
            break;
        default:
            EXPECT_NEAR((s.left + s.right) / 2, 0.5f, 1e-4f);
            break;
    }
    switch (a.v) {
        case V::TOP:
            EXPECT_NEAR(s.top, 1, 1e-4f);
            break;
        case V::BOTTOM:
            EXPECT_NEAR(s.bottom, 0, 1e-4f);
            break;
        default:
            EXPECT_NEAR((s.bottom + s.top) / 2, 0.5f, 1e-4f);
            break;
    }
}

}  // namespace

// Every anchor of the HUD sits flush in its corner or on its edge, on every
// aspect from 4:3 to 2:1, for an orthographic and a perspective camera, at the
// container's own depth.
TEST(AlignToCamera, CornersAndEdgesAreFlushOnEveryAspect) {
    ScreenRestore restore;
    for (bool orthographic : {true, false}) {
        for (const Aspect& aspect : {Classic, Wide, Double}) {
            // each case in a scene of its own
            AlignWorld w;
            w.scene.BeginBuild();
            w.MakeCamera(aspect, orthographic);
            std::vector<AlignToCamera*> aligned;
            for (const Anchor& a : Anchors)
                aligned.push_back(&w.MakeAligned(2.4f, 1.2f, a.h, a.v, a.x, a.y, {7, -3, 10}));
            w.scene.EndBuild();
            w.host.Frame();

            for (std::size_t i = 0; i < aligned.size(); ++i) {
                const Anchor& a = Anchors[i];
                SCOPED_TRACE(std::string(orthographic ? "orthographic " : "perspective ") + aspect.name + " " + a.name);
                ExpectFlush(a, w.Seen(*aligned[i]));
                EXPECT_NEAR(aligned[i]->_container->position().z, 10, 1e-4f);
                EXPECT_NEAR(aligned[i]->viewPortPos().z, 10, 1e-4f);
            }
        }
    }
}

// The view point of an alignment: half the anchor's on-screen size inside the
// chosen edge. The anchor covers 0.2 of the view's width and 0.1 of its height.
TEST_F(AlignScene, ViewPointIsHalfTheAnchorInsideTheEdge) {
    struct Case {
        H h;
        V v;
        float x, y;
        Engine::Vector2 expected;
    };
    const Case cases[] = {
        {H::LEFT, V::BOTTOM, 0, 0, {0.1f, 0.05f}},        {H::RIGHT, V::TOP, 1, 1, {0.9f, 0.95f}},
        {H::CENTER, V::CENTER, 0.3f, 0.7f, {0.3f, 0.7f}}, {H::LEFT, V::TOP, 0.25f, 0.5f, {0.35f, 0.45f}},
        {H::RIGHT, V::BOTTOM, 0.5f, 0.2f, {0.4f, 0.25f}},
    };
    scene.BeginBuild();
    MakeCamera(Wide, true);
    const Engine::Vector2 view = ViewSize(10);
    std::vector<AlignToCamera*> aligned;
    for (const Case& c : cases) aligned.push_back(&MakeAligned(0.2f * view.x, 0.1f * view.y, c.h, c.v, c.x, c.y));
    scene.EndBuild();
    host.Frame();
    for (std::size_t i = 0; i < aligned.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(aligned[i]->viewPortPos().x, cases[i].expected.x, 1e-5f);
        EXPECT_NEAR(aligned[i]->viewPortPos().y, cases[i].expected.y, 1e-5f);
    }
}

TEST_F(AlignScene, NoneOnBothAxesChangesOnlyTheDepth) {
    scene.BeginBuild();
    MakeCamera(Wide, false);
    // behind the camera: the alignment puts it the same distance in front
    auto& align = MakeAligned(1, 1, H::NONE, V::NONE, 0, 1, {3, 4, -10});
    scene.EndBuild();
    host.Frame();
    EXPECT_EQ(align._container->position(), Vector3(3, 4, 10));
}

TEST_F(AlignScene, DepthIsMeasuredAlongTheChosenWorldAxis) {
    scene.BeginBuild();
    MakeCamera(Wide, true);
    // looking along world +x
    camera->transform().SetEulerAngles({0, 90, 0});
    auto& align = MakeAligned(1, 1, H::LEFT, V::TOP, 0, 1, {12, 0, 0});
    align.DepthAxis = AlignToCamera::DEPTH_AXIS::X;
    scene.EndBuild();
    host.Frame();
    EXPECT_NEAR(align.viewPortPos().z, 12, 1e-4f);
    EXPECT_NEAR(align._container->position().x, 12, 1e-4f);
    ExpectFlush(Anchors[0], Seen(align));
}

// A window turned from 1920 x 1080 to 1080 x 1920: the manager raises the
// event once, and every aligned object is back in its corner in the next step.
TEST_F(AlignScene, ResizeRaisesCameraChangedOnceAndEveryObjectFollows) {
    int raised = 0;
    const Engine::ListenerId listener = AlignManager::CameraChanged.Add([&raised] { ++raised; });
    scene.BeginBuild();
    MakeCamera(Wide, true);
    MakeManager();
    auto& corner = MakeAligned(1, 1, H::RIGHT, V::TOP, 1, 1);
    auto& edge = MakeAligned(2, 1, H::LEFT, V::CENTER, 0, 0.5f);
    scene.EndBuild();
    host.Run(3);
    ASSERT_EQ(manager->state(), AlignManager::STATE::READY);
    EXPECT_EQ(raised, 0);
    const Vector3 before = corner._container->position();

    Engine::Screen::ReportSize(Portrait.width, Portrait.height);
    host.Frame();
    EXPECT_EQ(raised, 1);
    EXPECT_NE(corner._container->position(), before);
    ExpectFlush(Anchors[2], Seen(corner));
    ExpectFlush(Anchors[3], Seen(edge));

    host.Run(5);
    EXPECT_EQ(raised, 1) << "once for the change";
    AlignManager::CameraChanged.Remove(listener);
}

// Aligners that step before the manager see its event one frame later.
TEST_F(AlignScene, AnAlignerSteppingBeforeTheManagerFollowsOneFrameLater) {
    scene.BeginBuild();
    MakeCamera(Wide, true);
    auto& corner = MakeAligned(1, 1, H::RIGHT, V::TOP, 1, 1);
    MakeManager();
    scene.EndBuild();
    host.Run(3);
    const Vector3 before = corner._container->position();

    Engine::Screen::ReportSize(Classic.width, Classic.height);
    host.Frame();
    EXPECT_EQ(corner._container->position(), before);
    EXPECT_TRUE(corner.reAlignPending());
    host.Frame();
    ExpectFlush(Anchors[2], Seen(corner));
}

// Any watched value that differs, however little, is a change: the pixel size,
// the aspect alone (a viewport a hair narrower, same pixels), the orthographic
// size and the field of view (which a view lock sets after a resize).
TEST_F(AlignScene, AnyChangeOfAWatchedValueRaisesTheEvent) {
    struct Case {
        const char* name;
        void (*change)(Engine::Camera&);
    };
    const Case cases[] = {
        {"pixel width", [](Engine::Camera&) { Engine::Screen::ReportSize(1921, 1080); }},
        {"aspect alone", [](Engine::Camera& c) { c.rect.width = 0.99999f; }},
        {"orthographic size", [](Engine::Camera& c) { c.orthographicSize += 1e-4f; }},
        {"field of view", [](Engine::Camera& c) { c.fieldOfView += 1e-3f; }},
    };
    int raised = 0;
    const Engine::ListenerId listener = AlignManager::CameraChanged.Add([&raised] { ++raised; });
    scene.BeginBuild();
    MakeCamera(Wide, false);
    MakeManager();
    scene.EndBuild();
    host.Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int pixels = camera->pixelWidth();
        const float aspect = camera->aspect();
        c.change(*camera);
        if (std::string(c.name) == "aspect alone") {
            EXPECT_EQ(camera->pixelWidth(), pixels);
            EXPECT_NE(camera->aspect(), aspect);
        }
        raised = 0;
        host.Frame();
        EXPECT_EQ(raised, 1);
        host.Frame();
        EXPECT_EQ(raised, 1) << "recorded, not raised again";
    }
    AlignManager::CameraChanged.Remove(listener);
}

// A perspective camera locked to the aspect gets its field of view in a step
// that may follow the aligners': the aligners still end up flush.
TEST_F(AlignScene, FieldOfViewSetAfterTheAlignersStepIsFollowed) {
    scene.BeginBuild();
    MakeCamera(Wide, false);
    MakeManager();
    auto& corner = MakeAligned(1, 1, H::LEFT, V::TOP, 0, 1);
    scene.EndBuild();
    host.Run(2);
    Engine::Screen::ReportSize(Classic.width, Classic.height);
    host.Frame();
    // what a view lock does later in the same frame
    camera->fieldOfView = 75.178f;
    host.Run(2);
    ExpectFlush(Anchors[0], Seen(corner));
}

// A camera settled by another start step after the aligner's start (a view
// lock at start, a resolution setter) is followed in the first step.
TEST_F(AlignScene, CameraSettledAfterTheAlignersStartIsFollowed) {
    struct Settle : Engine::Component {
        Engine::Camera* camera = nullptr;
        void Start() override { camera->fieldOfView = 40; }
    };
    scene.BeginBuild();
    MakeCamera(Wide, false);
    MakeManager();
    auto& corner = MakeAligned(1, 1, H::RIGHT, V::BOTTOM, 1, 0);
    scene.CreateObject("view lock").AddComponent<Settle>().camera = camera;
    scene.EndBuild();
    host.Frame();
    ExpectFlush(Anchors[8], Seen(corner));
}

TEST_F(AlignScene, ContinuousFollowsACameraThatMoves) {
    scene.BeginBuild();
    MakeCamera(Wide, true);
    auto& still = MakeAligned(1, 1, H::LEFT, V::TOP, 0, 1);
    auto& follows = MakeAligned(1, 1, H::LEFT, V::TOP, 0, 1);
    follows.Continuous = true;
    scene.EndBuild();
    host.Run(2);
    const Vector3 stillAt = still._container->position();
    camera->transform().SetPosition({4, 2, 0});
    host.Frame();
    EXPECT_EQ(still._container->position(), stillAt) << "the manager does not watch positions";
    ExpectFlush(Anchors[0], Seen(follows));
}

TEST_F(AlignScene, MissingReferencesLeaveTheContainerAlone) {
    PlatformTest::LogCapture log;
    scene.BeginBuild();
    MakeCamera(Wide, true);
    auto& noCamera = MakeAligned(1, 1, H::LEFT, V::TOP, 0, 1, {1, 2, 10});
    noCamera.AlignCamera = nullptr;
    auto& noContainer = MakeAligned(1, 1, H::LEFT, V::TOP, 0, 1);
    noContainer._container = nullptr;
    auto& noAnchor = MakeAligned(1, 1, H::LEFT, V::TOP, 0, 1, {1, 2, 10});
    noAnchor.AlignmentAnchor = nullptr;
    noAnchor.Continuous = true;
    scene.EndBuild();
    host.Run(3);
    EXPECT_EQ(noCamera._container->position(), Vector3(1, 2, 10));
    EXPECT_EQ(noAnchor._container->position(), Vector3(1, 2, 10));
    EXPECT_EQ(noAnchor.viewPortPos(), Vector3(0, 0, 0));
    ASSERT_EQ(log.lines().size(), 1u) << "one line for the missing anchor, not one per frame";
    EXPECT_NE(log.lines()[0].find("no alignment anchor"), std::string::npos);
}

TEST_F(AlignScene, ManagerWithoutCamerasStaysInLimboAndNeverRaises) {
    int raised = 0;
    const Engine::ListenerId listener = AlignManager::CameraChanged.Add([&raised] { ++raised; });
    scene.BeginBuild();
    MakeCamera(Wide, true);
    auto& empty = scene.CreateObject("empty manager").AddComponent<AlignManager>();
    auto& withNull = scene.CreateObject("manager with a gap").AddComponent<AlignManager>();
    withNull.CameraList = {nullptr, camera};
    scene.EndBuild();
    host.Frame();
    Engine::Screen::ReportSize(Classic.width, Classic.height);
    host.Run(3);
    EXPECT_EQ(empty.state(), AlignManager::STATE::LIMBO);
    EXPECT_EQ(withNull.state(), AlignManager::STATE::READY);
    EXPECT_EQ(raised, 1) << "the manager with a camera alone";
    AlignManager::CameraChanged.Remove(listener);
}

TEST_F(AlignScene, AnAlignerLeavesTheSharedEventWhenDestroyed) {
    const std::size_t listeners = AlignManager::CameraChanged.Count();
    scene.BeginBuild();
    MakeCamera(Wide, true);
    auto& align = MakeAligned(1, 1, H::LEFT, V::TOP, 0, 1);
    scene.EndBuild();
    host.Frame();
    EXPECT_EQ(AlignManager::CameraChanged.Count(), listeners + 1);
    scene.Destroy(align.gameObject());
    host.Frame();
    EXPECT_EQ(AlignManager::CameraChanged.Count(), listeners);
}
