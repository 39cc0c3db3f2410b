// The physics world's queries and colliders: casts into a buffer and by mask,
// the nearest hit, what a scene change does to the next cast, and world scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/LogCapture.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"

using Engine::GameObject;
using Engine::RaycastHit;
using Engine::Vector3;

namespace {

// Two pizzas of eight wedges, a disc of radius 2 and 0.2 thick in the xy plane:
// "A" at the origin on layer 8, "B" 5 further along z on layer 9. Wedge k spans
// the angles [45k, 45k + 45) degrees and is named after its pizza: A0..A7, B0..B7.
constexpr int Wedges = 8;
constexpr int RimPoints = 9;
constexpr float PizzaRadius = 2;
constexpr float HalfThickness = 0.1f;
constexpr int LayerA = 8;
constexpr int LayerB = 9;
constexpr std::uint32_t MaskA = 1u << LayerA;
constexpr std::uint32_t MaskB = 1u << LayerB;
// hulls carry a 1 mm margin and sweeps converge to about as much
constexpr float DistanceTolerance = 0.01f;

const Vector3 Forward{0, 0, 1};
// the ray through the middle of A0 and B0
const Vector3 ThroughA0{1, 0.4f, -5};

// the convex hull of a wedge's centre and arc at both faces
void AddWedgeHull(GameObject& wedge, int sector) {
    auto& hull = wedge.AddComponent<Engine::ConvexCollider>();
    for (float z : {-HalfThickness, HalfThickness}) {
        hull.points.push_back({0, 0, z});
        for (int k = 0; k < RimPoints; ++k) {
            const float a = (static_cast<float>(sector) + static_cast<float>(k) / (RimPoints - 1)) *
                            (2 * Engine::Math::Pi / Wedges);
            hull.points.push_back({PizzaRadius * std::cos(a), PizzaRadius * std::sin(a), z});
        }
    }
}

GameObject& MakePizza(Engine::Scene& scene, const std::string& name, const Vector3& at, int layer) {
    auto& pizza = scene.CreateObject(name);
    pizza.transform().SetPosition(at);
    for (int w = 0; w < Wedges; ++w) AddWedgeHull(scene.CreateObject(name + std::to_string(w), &pizza.transform()), w);
    pizza.SetLayerRecursively(layer);
    return pizza;
}

std::string NameOf(const RaycastHit& hit) { return hit.collider ? hit.collider->gameObject().name() : "(none)"; }

struct PizzaScene : ::testing::Test {
    Engine::Scene scene;
    GameObject* pizzaA = nullptr;
    GameObject* pizzaB = nullptr;

    PizzaScene() {
        scene.BeginBuild();
        pizzaA = &MakePizza(scene, "A", {0, 0, 0}, LayerA);
        pizzaB = &MakePizza(scene, "B", {0, 0, 5}, LayerB);
        scene.EndBuild();
    }
    Engine::PhysicsWorld& physics() { return scene.physics(); }
    GameObject& Wedge(GameObject& pizza, int k) { return pizza.transform().GetChild(k)->gameObject(); }
    // the name of the nearest hit along +z from origin, or "(none)"
    std::string NearestAlongZ(const Vector3& origin, std::uint32_t mask = Engine::AllLayers) {
        RaycastHit hit;
        return physics().Raycast({origin, Forward}, hit, 100, mask) ? NameOf(hit) : "(none)";
    }
};

// ---- casts into a buffer

struct Expected {
    std::string name;
    float distance;
};

struct CastCase {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    // zero casts a ray
    float radius;
    float maxDistance;
    std::uint32_t mask;
    std::size_t capacity;
    // every collider the cast passes; when there are more than fit, any of them may be reported
    std::vector<Expected> hits;
};

// distances along +x at y = 0.1: A3 at its rim, A2, A1, A0 where the sector edges cross y = 0.1
const std::vector<Expected> AcrossA = {{"A3", 5 - std::sqrt(4 - 0.01f)}, {"A2", 4.9f}, {"A1", 5.0f}, {"A0", 5.1f}};
// A sphere of radius 0.5 over (1, 0.4) meets A0's face, then the edges it reaches past
// 0.4 (A7, along y = 0) and 0.424 (A1, along y = x): depth sqrt(0.5^2 - d^2) below the face.
const float EdgeA7 = 4.9f - std::sqrt(0.25f - 0.16f);
const float EdgeA1 = 4.9f - std::sqrt(0.25f - 0.18f);

const CastCase CastCases[] = {
    {"RayThroughBothPizzas", ThroughA0, Forward, 0, 100, Engine::AllLayers, 8, {{"A0", 4.9f}, {"B0", 9.9f}}},
    {"MaskPicksTheFarPizza", ThroughA0, Forward, 0, 100, MaskB, 8, {{"B0", 9.9f}}},
    {"MaskOfAnEmptyLayer", ThroughA0, Forward, 0, 100, 1u << 3, 8, {}},
    {"MaxDistanceStopsShort", ThroughA0, Forward, 0, 9, Engine::AllLayers, 8, {{"A0", 4.9f}}},
    {"DirectionIsNormalised", ThroughA0, {0, 0, 3}, 0, 9, Engine::AllLayers, 8, {{"A0", 4.9f}}},
    {"RayAcrossFourWedges", {-5, 0.1f, 0}, {1, 0, 0}, 0, 20, Engine::AllLayers, 8, AcrossA},
    {"RayHitsMoreThanTheBufferHolds", {-5, 0.1f, 0}, {1, 0, 0}, 0, 20, Engine::AllLayers, 2, AcrossA},
    {"RayStartingInsideSkipsThatWedge", {1, 0.4f, 0}, Forward, 0, 100, Engine::AllLayers, 8, {{"B0", 4.9f}}},
    {"ZeroDirectionHitsNothing", ThroughA0, {0, 0, 0}, 0, 100, Engine::AllLayers, 8, {}},
    {"NegativeDistanceHitsNothing", ThroughA0, Forward, 0, -1, Engine::AllLayers, 8, {}},
    {"SphereOverThreeWedges", ThroughA0, Forward, 0.5f, 100, MaskA, 8, {{"A0", 4.4f}, {"A7", EdgeA7}, {"A1", EdgeA1}}},
    {"SphereHitsMoreThanTheBufferHolds",
     ThroughA0,
     Forward,
     0.5f,
     100,
     Engine::AllLayers,
     4,
     {{"A0", 4.4f}, {"A7", EdgeA7}, {"A1", EdgeA1}, {"B0", 9.4f}, {"B7", EdgeA7 + 5}, {"B1", EdgeA1 + 5}}},
    {"SpherePassesBesideTheRim", {2.6f, 0, -5}, Forward, 0.5f, 100, Engine::AllLayers, 8, {}},
    {"SphereStopsAtMaxDistance", ThroughA0, Forward, 0.5f, 4.5f, Engine::AllLayers, 8, {{"A0", 4.4f}}},
    // what the sphere touches where it starts is hit at distance 0, then the sweep goes on
    {"SphereStartingInsideAWedge",
     {1, 0.4f, 0},
     Forward,
     0.5f,
     100,
     Engine::AllLayers,
     8,
     {{"A0", 0}, {"A7", 0}, {"A1", 0}, {"B0", 4.4f}, {"B7", EdgeA7}, {"B1", EdgeA1}}},
    {"SphereStartingInsideAWedgeOutsideTheMask",
     {1, 0.4f, 0},
     Forward,
     0.5f,
     100,
     MaskB,
     8,
     {{"B0", 4.4f}, {"B7", EdgeA7}, {"B1", EdgeA1}}},
    {"SphereStartingAtTheCentreTouchesEveryWedge",
     {0, 0, 0},
     Forward,
     0.5f,
     3,
     Engine::AllLayers,
     8,
     {{"A0", 0}, {"A1", 0}, {"A2", 0}, {"A3", 0}, {"A4", 0}, {"A5", 0}, {"A6", 0}, {"A7", 0}}},
    {"SphereStartingTouchingMoreThanTheBufferHolds",
     {0, 0, 0},
     Forward,
     0.5f,
     100,
     Engine::AllLayers,
     3,
     {{"A0", 0}, {"A1", 0}, {"A2", 0}, {"A3", 0}, {"A4", 0}, {"A5", 0}, {"A6", 0}, {"A7", 0}}},
    {"SphereTouchingTheRimMovesAway", {2.3f, 0, 0}, {1, 0, 0}, 0.5f, 5, Engine::AllLayers, 8, {{"A0", 0}, {"A7", 0}}},
};

struct Casts : PizzaScene, ::testing::WithParamInterface<CastCase> {};

TEST_P(Casts, ReportEachColliderPassedOnceWithinTheBufferAndMask) {
    const CastCase& c = GetParam();
    // one slot past the caller's span, which the cast must leave alone
    std::vector<RaycastHit> buffer(c.capacity + 1);
    const std::span<RaycastHit> results(buffer.data(), c.capacity);
    const Engine::Ray ray{c.origin, c.direction};
    const int n = c.radius > 0 ? physics().SphereCastAll(ray, c.radius, results, c.maxDistance, c.mask)
                               : physics().RaycastAll(ray, results, c.maxDistance, c.mask);

    ASSERT_EQ(n, static_cast<int>(std::min(c.capacity, c.hits.size())));
    EXPECT_EQ(buffer[c.capacity].collider, nullptr);
    const Vector3 unit = glm::length(c.direction) > 0 ? glm::normalize(c.direction) : Vector3(0);
    std::set<std::string> seen;
    for (int i = 0; i < n; ++i) {
        const RaycastHit& hit = buffer[static_cast<std::size_t>(i)];
        const std::string name = NameOf(hit);
        SCOPED_TRACE(name);
        EXPECT_TRUE(seen.insert(name).second) << "reported twice";
        const auto want = std::find_if(c.hits.begin(), c.hits.end(), [&](const Expected& e) { return e.name == name; });
        ASSERT_NE(want, c.hits.end()) << "not on the cast's path";
        EXPECT_NEAR(hit.distance, want->distance, DistanceTolerance);
        ASSERT_NE(hit.collider, nullptr);
        EXPECT_EQ(hit.transform, &hit.collider->transform());
        EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-3f);
        // the point lies on the collider, a radius from the centre where the cast
        // stopped, or within the sphere for what it touched at the start
        const Vector3 centre = c.origin + unit * hit.distance;
        if (want->distance > 0)
            EXPECT_NEAR(glm::distance(hit.point, centre), c.radius, DistanceTolerance);
        else
            EXPECT_LE(glm::distance(hit.point, centre), c.radius + DistanceTolerance);
    }
}

void PrintTo(const CastCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(Physics, Casts, ::testing::ValuesIn(CastCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Small boxes crowd round where a sweep along +x starts, all behind or beside
// it: those within the sphere's reach are touched at the start and only there,
// the rest are never touched.
TEST(SphereCastAll, ReportsEveryColliderTouchedAtTheStartOfADenseField) {
    constexpr float Radius = 0.5f;
    constexpr float Half = 0.1f;
    std::vector<Vector3> directions{{-1, 0, 0}};
    for (int k = 0; k < 5; ++k) {
        const float a = 2 * Engine::Math::Pi * static_cast<float>(k) / 5;
        directions.push_back(glm::normalize(Vector3(-1, std::cos(a), std::sin(a))));
    }
    for (int k = 0; k < 8; ++k) {
        const float a = 2 * Engine::Math::Pi * (static_cast<float>(k) + 0.5f) / 8;
        directions.push_back({0, std::cos(a), std::sin(a)});
    }
    Engine::Scene scene;
    scene.BeginBuild();
    std::set<std::string> touched;
    auto addBox = [&](const std::string& name, const Vector3& at) {
        auto& box = scene.CreateObject(name);
        box.transform().SetPosition(at);
        box.AddComponent<Engine::BoxCollider>().size = Vector3(2 * Half);
    };
    for (std::size_t i = 0; i < directions.size(); ++i) {
        // its corner toward the start lies 0.45 from it, inside the sphere
        addBox("Near" + std::to_string(i), directions[i] * (Radius + 0.05f));
        touched.insert("Near" + std::to_string(i));
        // no nearer than 0.72: out of reach
        if (i % 2 == 0) addBox("Far" + std::to_string(i), directions[i] * 0.9f);
    }
    scene.EndBuild();

    std::array<RaycastHit, 32> results{};
    const int n = scene.physics().SphereCastAll({{0, 0, 0}, {1, 0, 0}}, Radius, results, 3);
    std::set<std::string> seen;
    for (int i = 0; i < n; ++i) {
        const RaycastHit& hit = results[static_cast<std::size_t>(i)];
        seen.insert(NameOf(hit));
        EXPECT_NEAR(hit.distance, 0, DistanceTolerance) << NameOf(hit);
    }
    EXPECT_EQ(n, static_cast<int>(seen.size())) << "a collider reported twice";
    EXPECT_EQ(seen, touched);
}

TEST_F(PizzaScene, RaycastGivesTheNearestHitWithItsPointAndNormal) {
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({ThroughA0, Forward}, hit, 100));
    EXPECT_EQ(NameOf(hit), "A0");
    EXPECT_NEAR(hit.distance, 4.9f, DistanceTolerance);
    EXPECT_NEAR(hit.point.x, 1, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.4f, 1e-4f);
    EXPECT_NEAR(hit.point.z, -0.1f, DistanceTolerance);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f) << "the normal faces the ray";

    EXPECT_EQ(NearestAlongZ(ThroughA0, MaskB), "B0");
    // from the far side, B is nearer
    ASSERT_TRUE(physics().Raycast({{1, 0.4f, 10}, -Forward}, hit, 100));
    EXPECT_EQ(NameOf(hit), "B0");
    EXPECT_NEAR(hit.normal.z, 1, 1e-3f);
    EXPECT_FALSE(physics().Raycast({ThroughA0, Forward}, hit, 4.8f)) << "A0 lies beyond the distance";
}

TEST(PhysicsColliders, HullWithoutPointsIsReportedAndNeverHit) {
    PlatformTest::LogCapture log;
    Engine::Scene scene;
    scene.BeginBuild();
    auto& empty = scene.CreateObject("Empty").AddComponent<Engine::ConvexCollider>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    empty.points = {{nan, 0, 0}};
    scene.EndBuild();
    EXPECT_TRUE(log.Contains("'Empty' skipped 1 points"));
    EXPECT_TRUE(log.Contains("'Empty' has no points"));
    EXPECT_EQ(empty.bulletObject(), nullptr);
    RaycastHit hit;
    EXPECT_FALSE(scene.physics().Raycast({{0, 0, -5}, Forward}, hit, 100));
}

// ---- presence: what the scene does to A0 is seen by the very next cast

struct PresenceCase {
    const char* name;
    // takes A0 off the ray through it
    std::function<void(PizzaScene&)> change;
    // puts it back; null when it cannot be undone
    std::function<void(PizzaScene&)> undo;
    // where a ray along +z finds A0 after the change; null when nowhere
    const Vector3* seenFrom;
};

const Vector3 FarRight{51, 0.4f, -5};
const Vector3 FarUp{1, 50.4f, -5};

const PresenceCase PresenceCases[] = {
    {"ObjectInactive", [](PizzaScene& s) { s.Wedge(*s.pizzaA, 0).SetActive(false); },
     [](PizzaScene& s) { s.Wedge(*s.pizzaA, 0).SetActive(true); }, nullptr},
    {"ParentInactive", [](PizzaScene& s) { s.pizzaA->SetActive(false); },
     [](PizzaScene& s) { s.pizzaA->SetActive(true); }, nullptr},
    {"ColliderDisabled",
     [](PizzaScene& s) { s.Wedge(*s.pizzaA, 0).GetComponent<Engine::Collider>()->SetEnabled(false); },
     [](PizzaScene& s) { s.Wedge(*s.pizzaA, 0).GetComponent<Engine::Collider>()->SetEnabled(true); }, nullptr},
    {"LayerOutsideTheMask", [](PizzaScene& s) { s.Wedge(*s.pizzaA, 0).SetLayer(3); },
     [](PizzaScene& s) { s.Wedge(*s.pizzaA, 0).SetLayer(LayerA); }, nullptr},
    {"Destroyed", [](PizzaScene& s) { s.scene.Destroy(s.Wedge(*s.pizzaA, 0)); }, nullptr, nullptr},
    {"ObjectMoved",
     [](PizzaScene& s) {
         s.Wedge(*s.pizzaA, 0).transform().SetPosition({50, 0, 0});
     },
     [](PizzaScene& s) {
         s.Wedge(*s.pizzaA, 0).transform().SetPosition({0, 0, 0});
     },
     &FarRight},
    {"ParentMoved",
     [](PizzaScene& s) {
         s.pizzaA->transform().SetPosition({50, 0, 0});
     },
     [](PizzaScene& s) {
         s.pizzaA->transform().SetPosition({0, 0, 0});
     },
     &FarRight},
    {"ReparentedElsewhere",
     [](PizzaScene& s) {
         auto& holder = s.scene.CreateObject("Holder");
         holder.transform().SetPosition({0, 50, 0});
         s.Wedge(*s.pizzaA, 0).transform().SetParent(&holder.transform(), false);
     },
     [](PizzaScene& s) { s.scene.Find("Holder")->transform().GetChild(0)->SetParent(&s.pizzaA->transform(), false); },
     &FarUp},
    // reading the new pose before the cast must not hide the move from it
    {"ParentMovedAndReadBack",
     [](PizzaScene& s) {
         s.pizzaA->transform().SetPosition({50, 0, 0});
         (void)s.Wedge(*s.pizzaA, 0).transform().localToWorldMatrix();
         (void)s.Wedge(*s.pizzaA, 0).transform().position();
     },
     [](PizzaScene& s) {
         s.pizzaA->transform().SetPosition({0, 0, 0});
         (void)s.Wedge(*s.pizzaA, 0).transform().rotation();
     },
     &FarRight},
    // a move two levels up, after a cast that took every pose
    {"GrandparentMoved",
     [](PizzaScene& s) {
         auto& holder = s.scene.CreateObject("Holder");
         s.pizzaA->transform().SetParent(&holder.transform());
         (void)s.NearestAlongZ(ThroughA0);
         holder.transform().SetPosition({50, 0, 0});
     },
     [](PizzaScene& s) {
         s.scene.Find("Holder")->transform().SetPosition({0, 0, 0});
     },
     &FarRight},
    // moved while switched off, then switched on where it now is
    {"MovedWhileInactive",
     [](PizzaScene& s) {
         s.pizzaA->SetActive(false);
         (void)s.NearestAlongZ(ThroughA0);
         s.pizzaA->transform().SetPosition({50, 0, 0});
         (void)s.NearestAlongZ(ThroughA0);
         s.pizzaA->SetActive(true);
     },
     [](PizzaScene& s) {
         s.pizzaA->transform().SetPosition({0, 0, 0});
     },
     &FarRight},
    // the layer of an object that has not moved
    {"LayerChangedAfterACast",
     [](PizzaScene& s) {
         (void)s.NearestAlongZ(FarRight);
         s.Wedge(*s.pizzaA, 0).SetLayer(3);
     },
     [](PizzaScene& s) { s.Wedge(*s.pizzaA, 0).SetLayer(LayerA); }, nullptr},
};

struct Presence : PizzaScene, ::testing::WithParamInterface<PresenceCase> {};

TEST_P(Presence, IsSeenByTheNextCast) {
    const PresenceCase& c = GetParam();
    const std::uint32_t pizzas = MaskA | MaskB;
    ASSERT_EQ(NearestAlongZ(ThroughA0, pizzas), "A0");
    c.change(*this);
    EXPECT_EQ(NearestAlongZ(ThroughA0, pizzas), "B0");
    EXPECT_EQ(NearestAlongZ(FarRight), c.seenFrom == &FarRight ? "A0" : "(none)");
    EXPECT_EQ(NearestAlongZ(FarUp), c.seenFrom == &FarUp ? "A0" : "(none)");
    if (!c.undo) return;
    c.undo(*this);
    EXPECT_EQ(NearestAlongZ(ThroughA0, pizzas), "A0");
    EXPECT_EQ(NearestAlongZ(FarRight), "(none)");
}

void PrintTo(const PresenceCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(Physics, Presence, ::testing::ValuesIn(PresenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- scale: a collider takes its object's world scale, applied after the first cast

enum class Shape { Wedge, Box, Sphere };

struct ScaleCase {
    const char* name;
    Shape shape;
    Vector3 parentScale;
    Vector3 ownScale;
    // a ray along +z from (x, y, -10)
    Engine::Vector2 at;
    // negative: no hit
    float distance;
};

const ScaleCase ScaleCases[] = {
    // A0 doubled and three times as thick: (1, 0.4) becomes (2, 0.8), the face moves to z = -0.3
    {"HullScaled", Shape::Wedge, {1, 1, 1}, {2, 2, 3}, {2, 0.8f}, 9.7f},
    {"HullScaledThroughItsParent", Shape::Wedge, {2, 2, 1}, {1, 1, 3}, {2, 0.8f}, 9.7f},
    {"HullMirrored", Shape::Wedge, {1, 1, 1}, {-2, 2, 3}, {-2, 0.8f}, 9.7f},
    {"HullMirroredMissesTheOldSide", Shape::Wedge, {1, 1, 1}, {-2, 2, 3}, {2, 0.8f}, -1},
    {"HullSquashedFlatIsNotThere", Shape::Wedge, {1, 1, 1}, {2, 2, 0}, {2, 0.8f}, -1},
    // a unit box centred at z = 1, doubled: it spans z 1..3 and x -1..1
    {"BoxCentreIsScaled", Shape::Box, {1, 1, 1}, {2, 2, 2}, {0.9f, 0}, 11},
    {"BoxScaledEdge", Shape::Box, {1, 1, 1}, {2, 2, 2}, {1.1f, 0}, -1},
    // radius 0.5 centred at z = 1, scaled (1, 3, 1): radius 1.5 about z = 1
    {"SphereTakesTheLargestAxis", Shape::Sphere, {1, 1, 1}, {1, 3, 1}, {0, 0}, 9.5f},
    {"SphereOffAxis", Shape::Sphere, {1, 1, 1}, {1, 3, 1}, {1.2f, 0}, 11 - std::sqrt(2.25f - 1.44f)},
};

struct Scaling : ::testing::TestWithParam<ScaleCase> {};

TEST_P(Scaling, ColliderTakesItsWorldScale) {
    const ScaleCase& c = GetParam();
    Engine::Scene scene;
    scene.BeginBuild();
    auto& parent = scene.CreateObject("Parent");
    auto& object = scene.CreateObject("Object", &parent.transform());
    switch (c.shape) {
        case Shape::Wedge:
            AddWedgeHull(object, 0);
            break;
        case Shape::Box:
            object.AddComponent<Engine::BoxCollider>().center = {0, 0, 1};
            break;
        case Shape::Sphere:
            object.AddComponent<Engine::SphereCollider>().center = {0, 0, 1};
            break;
    }
    scene.EndBuild();
    RaycastHit hit;
    // cast once unscaled, so the scale below reaches a world already synced
    ASSERT_TRUE(scene.physics().Raycast({{0.1f, 0.05f, -10}, Forward}, hit, 100));

    parent.transform().SetLocalScale(c.parentScale);
    object.transform().SetLocalScale(c.ownScale);
    const bool hitSomething = scene.physics().Raycast({{c.at.x, c.at.y, -10}, Forward}, hit, 100);
    if (c.distance < 0) {
        EXPECT_FALSE(hitSomething) << "hit at " << hit.distance;
        return;
    }
    ASSERT_TRUE(hitSomething);
    EXPECT_NEAR(hit.distance, c.distance, DistanceTolerance);
}

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(Physics, Scaling, ::testing::ValuesIn(ScaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
