#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessHost.h"
#include "scene/GameSceneFixture.h"

using Engine::Vector3;

namespace {

constexpr float Step = 0.02f;
constexpr float Speed = 3;

Vector3 Origin(const Engine::Matrix4& m) { return Vector3(m[3]); }

// A body flying along +x at Speed, turning about z, with a child one unit up
// its local y; the headless host runs 60 frames a second against 50 steps.
struct Flight : ::testing::Test {
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    Engine::GameObject* object = nullptr;
    Engine::GameObject* child = nullptr;
    Engine::Rigidbody* body = nullptr;

    Flight() {
        scene.BeginBuild();
        object = &scene.CreateObject("Body");
        body = &object->AddComponent<Engine::Rigidbody>();
        body->useGravity = false;
        body->angularDrag = 0;
        body->velocity = {Speed, 0, 0};
        body->angularVelocity = {0, 0, 1};
        child = &scene.CreateObject("Child", &object->transform(), {0, 1, 0});
        scene.EndBuild();
    }
    Engine::Matrix4 Drawn(const Engine::GameObject& o) { return scene.physics().RenderMatrix(o.transform()); }
    // runs frames past the first step until drawing sits well inside a step, so
    // a snap and an interpolation differ
    void UntilMidStep() {
        host.Run(2);
        ASSERT_TRUE(host.RunUntil([&] { return scene.physics().interpolation() > 0.3f; }, 10));
    }
};

}  // namespace

// Drawn between its last two steps, the body moves every frame, one step
// behind the clock, while its transform keeps the last step's pose.
TEST_F(Flight, IsDrawnBetweenItsLastTwoStepsEveryFrame) {
    float lastX = -1;
    int steps = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        host.Frame();
        const float time = Engine::Time::LevelTime();
        steps = static_cast<int>(std::floor(time / Step + 1e-4f));
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_NEAR(object->transform().position().x, Speed * Step * steps, 1e-4f) << "the transform is the step's";
        if (steps == 0) continue;
        const float x = Origin(Drawn(*object)).x;
        EXPECT_NEAR(x, Speed * (time - Step), 1e-4f);
        EXPECT_GT(x, lastX) << "stood still on screen";
        lastX = x;

        // the child goes round with the drawn body, not with the stepped one
        const float angle = time - Step;
        const Vector3 c = Origin(Drawn(*child));
        EXPECT_NEAR(c.x, x - std::sin(angle), 1e-4f);
        EXPECT_NEAR(c.y, std::cos(angle), 1e-4f);
    }
}

struct TeleportCase {
    const char* name;
    std::function<void(Flight&)> act;
};

const TeleportCase TeleportCases[] = {
    {"Moved",
     [](Flight& f) {
         f.object->transform().SetPosition({100, 0, 0});
     }},
    {"Turned", [](Flight& f) { f.object->transform().SetRotation(Engine::Math::Euler(0, 0, 120)); }},
    {"Reparented",
     [](Flight& f) {
         auto& holder = f.scene.CreateObject("Holder");
         holder.transform().SetPosition({100, 0, 0});
         f.object->transform().SetParent(&holder.transform(), false);
     }},
    {"MadeKinematic", [](Flight& f) { f.body->isKinematic = true; }},
    {"SwitchedOffAndOn",
     [](Flight& f) {
         f.object->SetActive(false);
         f.object->SetActive(true);
     }},
    {"BodyDisabledAndEnabled",
     [](Flight& f) {
         f.body->SetEnabled(false);
         f.body->SetEnabled(true);
     }},
};

struct Teleports : Flight, ::testing::WithParamInterface<TeleportCase> {};

// A pose set by code is drawn at once, and the steps after it start from it.
TEST_P(Teleports, AreDrawnWhereTheyLandWithoutSweeping) {
    UntilMidStep();
    const Vector3 before = Origin(Drawn(*object));
    ASSERT_GT(glm::distance(before, object->transform().position()), 0.01f) << "drawing must lag the step here";
    GetParam().act(*this);
    const Vector3 landed = object->transform().position();
    for (const Engine::GameObject* o : {object, child}) {
        const Engine::Matrix4 drawn = Drawn(*o), now = o->transform().localToWorldMatrix();
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) EXPECT_NEAR(drawn[i][j], now[i][j], 1e-5f) << o->name();
    }
    // the following frames are drawn from the landing pose on, never back toward the old one
    for (int frame = 1; frame <= 6; ++frame) {
        host.Frame();
        EXPECT_LE(glm::distance(Origin(Drawn(*object)), landed), Speed * frame / 60.0f + 1e-4f) << "frame " << frame;
    }
}

void PrintTo(const TeleportCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(RenderPose, Teleports, ::testing::ValuesIn(TeleportCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The real game: over five seconds of play, how often a flying pizza's sector
// is drawn where it was the frame before, at the last step's pose (as the
// renderer drew it before) and at the render pose.
TEST(RenderPose, FlyingPizzasMoveOnScreenEveryFrame) {
    GameSceneTest::GameSceneFixture world;
    world.UntilPlaying();
    struct Seen {
        const Brascotto::PizzaPart* whole;
        Engine::Matrix4 stepped, drawn;
    };
    std::vector<Seen> last, now;
    int frames = 0, stillStepped = 0, stillDrawn = 0;
    auto same = [](const Engine::Matrix4& a, const Engine::Matrix4& b) { return Origin(a) == Origin(b); };
    for (int frame = 0; frame < 300; ++frame) {
        world.host.Frame();
        now.clear();
        bool counted = false, steppedStill = false, drawnStill = false;
        for (const Brascotto::Pizza* pizza : world.game->spawnedPizzas()) {
            const Brascotto::PizzaPart* whole = pizza->Parts.empty() ? nullptr : pizza->Parts[0];
            if (!whole || !whole->Body || whole->Body->isKinematic || !whole->Body->isActiveAndEnabled() ||
                whole->Slices.empty())
                continue;
            const Engine::Transform& sector = whole->Slices[0]->transform();
            now.push_back({whole, sector.localToWorldMatrix(), world.scene.physics().RenderMatrix(sector)});
            for (const Seen& s : last) {
                if (s.whole != whole) continue;
                counted = true;
                steppedStill = steppedStill || same(s.stepped, now.back().stepped);
                drawnStill = drawnStill || same(s.drawn, now.back().drawn);
            }
        }
        std::swap(last, now);
        frames += counted;
        stillStepped += steppedStill;
        stillDrawn += drawnStill;
    }
    std::printf("frames with a flying pizza: %d; standing still: %d at the step's pose, %d at the render pose\n",
                frames, stillStepped, stillDrawn);
    ASSERT_GE(frames, 120) << "too few pizzas flew to tell";
    EXPECT_GT(stillStepped, frames / 8) << "the step's pose should stand still one frame in six";
    EXPECT_EQ(stillDrawn, 0);
}
