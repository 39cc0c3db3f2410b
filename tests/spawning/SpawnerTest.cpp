/*
 * Tests a spawner that takes a copy from its own pool, places it at the next spawn point and
 * launches it with an impulse and a spin. After Go the spawner needs two frames: the first brings
 * it to INITIALIZING, the second makes the pool, runs Init and reaches READY. Spawn gives none
 * before that. The tests initialize the spawn points themselves, call Go, run the frames and then
 * read the launched body. Where no launch is possible they check that no copy stays marked as out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"
#include "spawning/PizzaSpawner.h"

namespace {

// a launchable copy that, like the game's, goes back to rest when taken back
struct Launchable : SpawnObject {
    void ResetObject() override {
        _body->velocity = {0, 0, 0};
        _body->angularVelocity = {0, 0, 0};
        // Back to kinematic, so a later launch has to switch it off again before the impulse can
        // move the body.
        _body->isKinematic = true;
    }
};

// a pizza spawner that notes what its hooks saw
struct ProbeSpawner : Brascotto::PizzaSpawner {
    int copiesSeenByInit = -1;
    int readyUpdates = 0;
    void Init() override {
        // The spawner's own Init still runs; the probe only adds its count afterwards.
        Brascotto::PizzaSpawner::Init();
        copiesSeenByInit = 0;
        // Each filled slot adds 1, so the result equals the pool size only if the copies were made
        // before Init ran.
        for (int i = 0; i < _poolSize; ++i) copiesSeenByInit += PoolAt(i) != nullptr;
    }
    void ReadyUpdate() override { ++readyUpdates; }
};

// The points stand 10 apart and a copy is placed at most 0.5 to the side, so its x always tells
// which point was used.
constexpr float PointX[4] = {-15, -5, 5, 15};
constexpr float PointY = -12;
constexpr float PointZ = 3;

// four spawn points below the screen and a pizza spawner over a pool of kinematic bodies
struct SpawnerTest : ::testing::Test {
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    std::vector<std::string> logLines;
    SpawnPointManager* points = nullptr;
    ProbeSpawner* spawner = nullptr;

    SpawnerTest() {
        Engine::Log::SetQuiet(true);
        Engine::Log::SetSink([this](std::string_view l) { logLines.emplace_back(l); });
    }
    ~SpawnerTest() override {
        Engine::Log::SetSink(nullptr);
        Engine::Log::SetQuiet(false);
    }

    // Leaves the spawn points uninitialized and the spawner waiting, so each test decides when
    // they start. pointCount may not exceed the four entries of PointX.
    void Build(int poolSize, int pointCount = 4) {
        scene.BeginBuild();
        points = &scene.CreateObject("spawnPoints").AddComponent<SpawnPointManager>();
        for (int i = 0; i < pointCount; ++i) {
            auto& p = scene.CreateObject("point" + std::to_string(i));
            p.transform().SetPosition({PointX[i], PointY, PointZ});
            points->_spawnPos.push_back(&p.transform());
        }
        auto& root = scene.CreateObject("pizzas");
        root.transform().SetPosition({0, -30, 0});
        spawner = &scene.CreateObject("spawner").AddComponent<ProbeSpawner>();
        spawner->_poolRoot = &root.transform();
        spawner->_poolSize = poolSize;
        spawner->_spawnPoints = points;
        spawner->_template = [](Engine::Scene& s, Engine::Transform* parent) -> Engine::GameObject& {
            auto& o = s.CreateObject("pizza", parent);
            auto& body = o.AddComponent<Engine::Rigidbody>();
            body.isKinematic = true;
            body.useGravity = false;
            o.AddComponent<Launchable>()._body = &body;
            // Copies start switched off, as a managed pool expects to switch them on when it hands
            // them out.
            o.SetActive(false);
            return o;
        };
        scene.EndBuild();
    }
    // the spawn point the object was placed at, from its x; -1 when none is within reach
    static int PointOf(const Engine::Vector3& p) {
        for (int i = 0; i < 4; ++i)
            if (std::abs(p.x - PointX[i]) <= 0.5f) return i;
        return -1;
    }
};

}  // namespace

TEST_F(SpawnerTest, StartsOnGoAndMakesItsPoolOneFrameLater) {
    Build(3);
    host.Run(5);
    EXPECT_EQ(spawner->state(), Spawner::STATE::LIMBO) << "waits for Go";
    points->Initialize();
    // Go only notes the request; the state changes in the next frame, so a Spawn straight after it
    // gives none.
    spawner->Go();
    EXPECT_EQ(spawner->Spawn(), nullptr);

    host.Frame();
    EXPECT_EQ(spawner->state(), Spawner::STATE::INITIALIZING);
    EXPECT_FALSE(spawner->initialized());
    EXPECT_EQ(spawner->Spawn(), nullptr) << "no pool yet";

    host.Frame();
    EXPECT_EQ(spawner->state(), Spawner::STATE::READY);
    EXPECT_TRUE(spawner->initialized());
    EXPECT_EQ(spawner->copiesSeenByInit, 3) << "the copies exist before Init";
    EXPECT_EQ(spawner->push().size(), 4u);
    // The frame that reaches READY does not run ReadyUpdate as well; the three frames below give
    // exactly three.
    EXPECT_EQ(spawner->readyUpdates, 0);

    spawner->Go();
    host.Run(3);
    EXPECT_EQ(spawner->state(), Spawner::STATE::READY) << "a second Go changes nothing";
    EXPECT_EQ(spawner->readyUpdates, 3);
    EXPECT_NE(spawner->Spawn(), nullptr);
}

// From each point: placed within 0.5 sideways at the point's height and depth,
// an upward impulse of 23 or 24, a sideways one inside the point's row, a spin
// about z inside the torque bounds, and the body no longer kinematic.
TEST_F(SpawnerTest, LaunchesFromTheNextPointWithItsRowsImpulseAndASpin) {
    Engine::Random::Seed(99);
    Build(2);
    points->Initialize();
    spawner->Go();
    host.Run(2);

    // Sideways limits by point. The leftmost, at x = -15, throws to the right with 1 to 3, the one
    // at -5 may go either way, and the two on the right throw left or straight up.
    const float lower[4] = {1, -1.25f, -3, -3}, upper[4] = {3, 1.25f, 0, 0};
    // Collects the different upward speeds. Comparing the whole set later shows that both values
    // occur and no other does.
    std::set<float> ups;
    bool spunBothWays[2] = {false, false};
    int perPoint[4] = {0, 0, 0, 0};
    for (int r = 0; r < 400; ++r) {
        SpawnObject* o = spawner->Spawn();
        ASSERT_NE(o, nullptr);
        const Engine::Vector3 p = o->transform().position();
        const int i = PointOf(p);
        ASSERT_GE(i, 0) << p.x;
        ++perPoint[i];
        EXPECT_FLOAT_EQ(p.y, PointY);
        EXPECT_FLOAT_EQ(p.z, PointZ);
        const Engine::Rigidbody& b = *o->_body;
        EXPECT_FALSE(b.isKinematic);
        ups.insert(b.velocity.y);
        EXPECT_GE(b.velocity.x, lower[i]) << "point " << i;
        EXPECT_LE(b.velocity.x, upper[i]) << "point " << i;
        EXPECT_EQ(b.velocity.z, 0);
        EXPECT_EQ(b.angularVelocity.x, 0);
        EXPECT_EQ(b.angularVelocity.y, 0);
        EXPECT_GE(b.angularVelocity.z, -10);
        EXPECT_LE(b.angularVelocity.z, 10);
        // The comparison serves as the index: 0 for a spin of zero or below, 1 for one above zero.
        spunBothWays[b.angularVelocity.z > 0] = true;
        // Taking the copy back each round keeps a pool of two from running dry and brings the body
        // to rest, so the next speeds come from one launch alone.
        spawner->Recycle(o->PoolIndex);
    }
    EXPECT_EQ(ups, (std::set<float>{23, 24}));
    EXPECT_TRUE(spunBothWays[0] && spunBothWays[1]);
    // 400 launches are 100 orders of four points, and each order uses a point once.
    for (int n : perPoint) EXPECT_EQ(n, 100) << "whole orders of four, one hundred of them";
}

TEST_F(SpawnerTest, ExhaustedPoolLaunchesNothing) {
    Build(2);
    points->Initialize();
    spawner->Go();
    host.Run(2);
    SpawnObject* a = spawner->Spawn();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(spawner->Spawn(), nullptr);
    EXPECT_EQ(spawner->Spawn(), nullptr);
    spawner->Recycle(a->PoolIndex);
    // The other copy is still out, so the one just taken back is the only one that can be handed
    // out.
    EXPECT_EQ(spawner->Spawn(), a);
}

TEST_F(SpawnerTest, UnusableSpawnPointsHandNothingOut) {
    // Two points are too few for the manager, which stays unready, yet the spawner itself still
    // reaches READY.
    Build(2, 2);
    points->Initialize();
    ASSERT_FALSE(points->ready());
    spawner->Go();
    host.Run(2);
    ASSERT_EQ(spawner->state(), Spawner::STATE::READY);
    // Asked three times with a pool of two, so a copy lost on each failed launch would use up the
    // pool.
    for (int r = 0; r < 3; ++r) EXPECT_EQ(spawner->Spawn(), nullptr);
    EXPECT_EQ(spawner->ActiveAt(0), nullptr) << "no copy is left out of the pool";
    EXPECT_NE(spawner->PoolAt(0), nullptr);
    EXPECT_FALSE(spawner->PoolAt(0)->gameObject().activeSelf());
}

TEST_F(SpawnerTest, CopyThatCannotBeLaunchedIsGivenBack) {
    Build(1);
    // Replacing the template after Build still works because the pool is made only in the second
    // frame after Go.
    spawner->_template = [](Engine::Scene& s, Engine::Transform* parent) -> Engine::GameObject& {
        auto& o = s.CreateObject("score", parent);
        // A plain PoolObject can be pooled but is no SpawnObject, so Spawn cannot launch it and
        // has to put it back.
        o.AddComponent<PoolObject>();
        return o;
    };
    points->Initialize();
    spawner->Go();
    host.Run(2);
    EXPECT_EQ(spawner->Spawn(), nullptr);
    // With a single copy in the pool, one that was not returned would still show up here.
    EXPECT_EQ(spawner->ActiveAt(0), nullptr);
    EXPECT_NE(spawner->PoolAt(0), nullptr);
}
