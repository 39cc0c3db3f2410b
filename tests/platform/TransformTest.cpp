#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Scene.h"
#include "support/VectorNear.h"

using Engine::Vector3;

namespace {

using TestSupport::ExpectNear;
}  // namespace

TEST(Rotation, ThreeFactsOfTheLeftHandedWorld) {
    ExpectNear(Engine::Math::Euler(0, 0, 90) * Vector3(1, 0, 0), {0, 1, 0});
    ExpectNear(Engine::Math::Euler(90, 0, 0) * Vector3(0, 1, 0), {0, 0, 1});
    ExpectNear(Engine::Math::Euler(0, 90, 0) * Vector3(0, 0, 1), {1, 0, 0});
}

TEST(Rotation, EulerTurnsZThenXThenY) {
    const Vector3 e(30, 45, 60);
    const auto q = Engine::Math::Euler(e);
    const Vector3 v(0.3f, -0.2f, 0.9f);
    const auto stepwise =
        Engine::Math::Euler(0, 45, 0) * (Engine::Math::Euler(30, 0, 0) * (Engine::Math::Euler(0, 0, 60) * v));
    ExpectNear(q * v, stepwise);
}

TEST(Rotation, EulerAnglesRoundTripIntoZeroTo360) {
    const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {-10, -20, -30}, {80, 170, 350}, {300, 400, -725}, {0, 0, 180}};
    for (const Vector3& e : cases) {
        const auto q = Engine::Math::Euler(e);
        const Vector3 back = Engine::Math::EulerAngles(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // same rotation, and the same angles when they were in range
        const auto q2 = Engine::Math::Euler(back);
        EXPECT_NEAR(std::abs(glm::dot(q, q2)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(Engine::Math::EulerAngles(Engine::Math::Euler(10, 20, 30)), {10, 20, 30}, 1e-3f);
    ExpectNear(Engine::Math::EulerAngles(Engine::Math::Euler(-10, -20, -30)), {350, 340, 330}, 1e-3f);
    // gimbal lock: x at 90 still gives back the same rotation
    const auto locked = Engine::Math::Euler(90, 30, 20);
    EXPECT_NEAR(std::abs(glm::dot(locked, Engine::Math::Euler(Engine::Math::EulerAngles(locked)))), 1.0f, 1e-4f);
}

// Near x = +-90 the y and z turns share an axis; the read-back must still
// rebuild the same rotation there, not only away from it.
TEST(Rotation, EulerAnglesRebuildTheRotationOverTheWholeGrid) {
    const float xs[] = {-180,   -135,  -90.01f, -90, -89.99f, -89.9f, -89.75f, -60, -1,  0,       0.5f, 45,      89,
                        89.75f, 89.9f, 89.99f,  90,  90.01f,  90.1f,  91,      135, 180, 269.99f, 270,  270.01f, 359};
    const float yzs[] = {-180, -135, -90, -45, -10, 0, 0.01f, 17, 45, 89.99f, 90, 120, 179, 180, 225, 270, 330};
    double worst = 0;
    Vector3 worstAt{0, 0, 0};
    for (float x : xs)
        for (float y : yzs)
            for (float z : yzs) {
                const Vector3 e(x, y, z);
                const glm::dquat q(Engine::Math::Euler(e));
                const glm::dquat back(Engine::Math::Euler(Engine::Math::EulerAngles(Engine::Math::Euler(e))));
                // the turn between the two, from the sine of its half angle: a
                // dot product near 1 cannot resolve a hundredth of a degree
                const glm::dquat d = glm::conjugate(q) * back;
                const double degrees =
                    2 * std::atan2(glm::length(glm::dvec3(d.x, d.y, d.z)), std::abs(d.w)) * 180 / 3.14159265358979;
                if (degrees > worst) {
                    worst = degrees;
                    worstAt = e;
                }
            }
    EXPECT_LE(worst, 0.01) << "at " << worstAt.x << ", " << worstAt.y << ", " << worstAt.z;
}

TEST(Transform, SetParentKeepsTheWorldPoseUnlessAsked) {
    Engine::Scene scene;
    auto& parent = scene.CreateObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 2, 2});
    auto& child = scene.CreateObject("child");
    child.transform().SetPosition({10, 2, 0});
    child.transform().SetEulerAngles({0, 0, 90});

    child.transform().SetParent(&parent.transform());
    ExpectNear(child.transform().position(), {10, 2, 0});
    ExpectNear(child.transform().localPosition(),
               {1, 0, 0});  // 2 up in the world = 1 along the parent's turned, doubled x
    ExpectNear(child.transform().localEulerAngles(), {0, 0, 0}, 1e-3f);
    ExpectNear(child.transform().lossyScale(), {1, 1, 1});

    parent.transform().Translate({1, 0, 0});  // along its own x, which points up
    ExpectNear(child.transform().position(), {10, 3, 0});

    child.transform().SetParent(nullptr, false);
    ExpectNear(child.transform().position(), {1, 0, 0});
}

TEST(Transform, FindChildrenByNameAndPath) {
    Engine::Scene scene;
    auto& root = scene.CreateObject("pizza");
    auto& part = scene.CreateObject("Half", &root.transform());
    auto& marker = scene.CreateObject("A", &part.transform());
    EXPECT_EQ(root.transform().Find("Half"), &part.transform());
    EXPECT_EQ(root.transform().Find("Half/A"), &marker.transform());
    EXPECT_EQ(root.transform().Find("A"), nullptr) << "only direct children by plain name";
    EXPECT_EQ(root.transform().Find("Half/B"), nullptr);
    EXPECT_TRUE(marker.transform().IsChildOf(root.transform()));
    // a transform cannot be put below its own descendant
    root.transform().SetParent(&marker.transform());
    EXPECT_EQ(root.transform().parent(), nullptr);
}

TEST(Transform, RotateAndTranslateInLocalAndWorldSpace) {
    Engine::Scene scene;
    auto& o = scene.CreateObject("o");
    o.transform().Rotate({0, 90, 0});
    ExpectNear(o.transform().forward(), {1, 0, 0});
    o.transform().Translate({0, 0, 2});
    ExpectNear(o.transform().position(), {2, 0, 0});
    o.transform().Translate({0, 0, 2}, Engine::Space::World);
    ExpectNear(o.transform().position(), {2, 0, 2});
    o.transform().Rotate({0, 0, 90}, Engine::Space::World);
    ExpectNear(o.transform().forward(), {0, 1, 0});
}

// ---- cached world values: after any write, the next read is what walking the
// whole parent chain gives, to the bit, however the writes and reads interleave

namespace {

struct Chain {
    Engine::Scene scene;
    Engine::Transform* root = &scene.CreateObject("root").transform();
    Engine::Transform* middle = &scene.CreateObject("middle", root).transform();
    Engine::Transform* leaf = &scene.CreateObject("leaf", middle).transform();
    Engine::Transform* other = &scene.CreateObject("other").transform();

    Chain() {
        root->SetLocalPosition({1, 2, 3});
        root->SetLocalEulerAngles({10, 20, 30});
        root->SetLocalScale({2, 1, 0.5f});
        middle->SetLocalPosition({-1, 0.5f, 2});
        middle->SetLocalEulerAngles({0, 45, 0});
        leaf->SetLocalPosition({0.25f, -3, 1});
        leaf->SetLocalEulerAngles({33, 0, 12});
        leaf->SetLocalScale({1, 3, 1});
        other->SetLocalPosition({5, 5, 5});
        other->SetLocalEulerAngles({0, 0, 70});
    }
};

// the world values by walking the chain, the way every read worked before it was cached
Engine::Matrix4 WalkedMatrix(const Engine::Transform& t) {
    const Engine::Matrix4 m = glm::translate(Engine::Matrix4(1.0f), t.localPosition()) *
                              glm::mat4_cast(t.localRotation()) * glm::scale(Engine::Matrix4(1.0f), t.localScale());
    return t.parent() ? WalkedMatrix(*t.parent()) * m : m;
}
Engine::Quaternion WalkedRotation(const Engine::Transform& t) {
    return t.parent() ? glm::normalize(WalkedRotation(*t.parent()) * t.localRotation()) : t.localRotation();
}
Vector3 WalkedScale(const Engine::Transform& t) {
    return t.parent() ? WalkedScale(*t.parent()) * t.localScale() : t.localScale();
}

template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

void ExpectWalked(const Engine::Transform& t, const std::string& where) {
    SCOPED_TRACE(where + ", " + t.gameObject().name());
    EXPECT_TRUE(SameBits(t.localToWorldMatrix(), WalkedMatrix(t)));
    EXPECT_TRUE(SameBits(t.worldToLocalMatrix(), glm::inverse(WalkedMatrix(t))));
    EXPECT_TRUE(SameBits(t.rotation(), WalkedRotation(t)));
    EXPECT_TRUE(SameBits(t.lossyScale(), WalkedScale(t)));
    const Vector3 walkedPosition =
        t.parent() ? Vector3(WalkedMatrix(*t.parent()) * Engine::Vector4(t.localPosition(), 1)) : t.localPosition();
    EXPECT_TRUE(SameBits(t.position(), walkedPosition));
}

struct WriteCase {
    const char* name;
    std::function<void(Chain&)> write;
};

const WriteCase WriteCases[] = {
    {"RootMoved",
     [](Chain& c) {
         c.root->SetPosition({-4, 1, 0});
     }},
    {"RootTurned",
     [](Chain& c) {
         c.root->Rotate({0, 0, 15}, Engine::Space::World);
     }},
    {"RootScaled",
     [](Chain& c) {
         c.root->SetLocalScale({1, 1, 4});
     }},
    {"MiddleMovedInTheWorld",
     [](Chain& c) {
         c.middle->SetPosition({7, 7, 7});
     }},
    {"MiddleTurnedInTheWorld",
     [](Chain& c) {
         c.middle->SetRotation(Engine::Math::Euler({5, 6, 7}));
     }},
    {"LeafTranslated",
     [](Chain& c) {
         c.leaf->Translate({0, 1, 0});
     }},
    {"LeafLooksAt",
     [](Chain& c) {
         c.leaf->LookAt({3, -2, 9});
     }},
    {"MiddleUnderOther", [](Chain& c) { c.middle->SetParent(c.other); }},
    {"MiddleUnderOtherLocalKept", [](Chain& c) { c.middle->SetParent(c.other, false); }},
    {"LeafToTheRoot", [](Chain& c) { c.leaf->SetParent(nullptr); }},
    {"RootUnderOther", [](Chain& c) { c.root->SetParent(c.other); }},
    {"OtherMovedAfterTakingTheRoot",
     [](Chain& c) {
         c.root->SetParent(c.other);
         c.other->SetPosition({0, -9, 1});
     }},
    {"MiddleDestroyed", [](Chain& c) { c.scene.Destroy(c.middle->gameObject()); }},
};

struct CachedWorld : ::testing::TestWithParam<WriteCase> {};

TEST_P(CachedWorld, ReadsAsWalkingTheChainAfterEachWrite) {
    // once with nothing read before the write, once with everything read (and cached)
    for (bool readFirst : {false, true}) {
        Chain c;
        if (readFirst)
            for (Engine::Transform* t : {c.root, c.middle, c.leaf, c.other}) ExpectWalked(*t, "before");
        GetParam().write(c);
        // the leaf first, so its read refreshes the ancestors on the way
        for (Engine::Transform* t : {c.leaf, c.middle, c.root, c.other})
            ExpectWalked(*t, readFirst ? "after, read before" : "after");
        // and a second write on top of the cached values
        c.root->Translate({0.5f, 0, 0});
        for (Engine::Transform* t : {c.leaf, c.middle, c.root, c.other}) ExpectWalked(*t, "after a second write");
    }
}

INSTANTIATE_TEST_SUITE_P(Transform, CachedWorld, ::testing::ValuesIn(WriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Reads of part of the chain between moves: marking stale skips children none
// read since, and a child read later must still follow every later move.
TEST(Transform, PartReadBetweenMovesStillFollowsEveryMove) {
    // r: read one transform (m)iddle, (l)eaf, (r)oot; w: move one; in order
    const char* scripts[] = {
        "rl wr rm wr rl",    "rm wr rl wr rl",          "rl wm rr wr rl",       "rr wr rm wm rl wr rl",
        "rl wl wr rm wr rl", "rl wr wr rl wm rm wr rl", "rm wm rl wr wr rm rl",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        Chain c;
        const auto pick = [&](char n) { return n == 'r' ? c.root : n == 'm' ? c.middle : c.leaf; };
        float step = 0;
        for (const char* at = script; *at; at += at[2] ? 3 : 2) {
            Engine::Transform* t = pick(at[1]);
            if (at[0] == 'w')
                t->SetLocalPosition(t->localPosition() + Vector3(0.5f, ++step, 0));
            else
                ExpectWalked(*t, "read");
        }
        for (Engine::Transform* t : {c.leaf, c.middle, c.root}) ExpectWalked(*t, "at the end");
    }
}

}  // namespace
