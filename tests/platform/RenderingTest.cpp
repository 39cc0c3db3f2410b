/*
 * Checks the numbers that drawing depends on: mesh winding and normals, texture pixels and
 * filtering, which material a renderer draws with, world bounds, particle counts over time and
 * curve values. The tests set public fields on a small object and compare the result with values
 * worked out by hand. Renderer and particle fixtures hold a new scene for each test, so objects
 * don't carry over. Sorting layers, the log sink and the time scale are global instead, and a test
 * that changes one sets it back before it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/AnimationCurve.h"
#include "platform/LineRenderer.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessHost.h"
#include "support/VectorNear.h"

using Engine::Bounds;
using Engine::Vector3;

namespace {

using TestSupport::ExpectNear;

// Compares the two corners, not centre and size, so a failure names the side that is off.
void ExpectBox(const Bounds& b, const Vector3& mn, const Vector3& mx) {
    ExpectNear(b.min(), mn);
    ExpectNear(b.max(), mx);
}

// ---- meshes

TEST(Mesh, ShapesWindCounterClockwiseSeenFromTheirNormalsSide) {
    for (const auto& mesh : {Engine::Mesh::Quad(2, 1), Engine::Mesh::Cube(2)}) {
        // Both size checks are fatal because the loop below reads indices in threes and looks up a
        // normal by vertex number.
        ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
        ASSERT_EQ(mesh->indices.size() % 3, 0u);
        for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
            const Vector3 a = mesh->vertices[mesh->indices[t]], b = mesh->vertices[mesh->indices[t + 1]],
                          c = mesh->vertices[mesh->indices[t + 2]];
            // One corner's normal can stand for the whole triangle because the faces of both
            // shapes are flat.
            const Vector3 n = mesh->normals[mesh->indices[t]];
            // seen from the normal's side (a viewer at +n looking along -n), (a, b, c) turn counter-clockwise:
            // in the left-handed world that is the formula's cross product pointing away from the viewer
            EXPECT_LT(glm::dot(glm::cross(b - a, c - a), n), 0) << mesh->name << " triangle " << t / 3;
            // The cube is centred on the origin, so the middle of a triangle dotted with an
            // outward normal is positive. The quad lies in a plane through the origin, where the
            // same product is 0, so it is left out.
            if (mesh->name == "Cube") {
                EXPECT_GT(glm::dot((a + b + c) / 3.0f, n), 0) << "normal points outwards";
            }
        }
        // recomputing the normals gives back the ones the shape was built with
        auto copy = *mesh;
        // Emptied first, so the normals compared below can't be the ones that came along with the
        // copy.
        copy.normals.clear();
        copy.RecalculateNormals();
        for (std::size_t i = 0; i < copy.normals.size(); ++i) ExpectNear(copy.normals[i], mesh->normals[i]);
        // Recalculating has to raise the version, so that a changed mesh can be told from the one
        // it was copied from.
        EXPECT_GT(copy.version, mesh->version);
    }
    // The quad faces -z, towards a viewer who looks along +z.
    ExpectNear(Engine::Mesh::Quad(2, 1)->normals[0], {0, 0, -1});
    ExpectBox(Engine::Mesh::Quad(2, 1)->bounds, {-1, -0.5f, 0}, {1, 0.5f, 0});
    ExpectBox(Engine::Mesh::Cube(2)->bounds, {-1, -1, -1}, {1, 1, 1});
}

TEST(Mesh, NormalsSurviveBadIndices) {
    Engine::Mesh m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}};
    // The second triangle names vertex 99 of a list of four. It has to be passed over without
    // spoiling the first triangle, and vertex 3 is left on no triangle at all.
    m.indices = {0, 1, 2, 0, 1, 99};
    m.RecalculateNormals();
    // The edges (1,0,0) and (0,1,0) have the cross product (0,0,1); the normal points the opposite
    // way, matching the winding rule tested above.
    ExpectNear(m.normals[0], {0, 0, -1});
    // a vertex on no triangle still gets a unit normal
    EXPECT_NEAR(glm::length(m.normals[3]), 1, 1e-6f);
}

TEST(Texture, SolidFillsEveryPixelWithRgba) {
    // Red sits in the highest byte and alpha in the lowest, so 0x11223344 is stored as 0x11, 0x22,
    // 0x33, 0x44.
    const auto t = Engine::Texture::Solid(3, 2, 0x11223344u);
    ASSERT_EQ(t->rgba.size(), 3u * 2 * 4);
    for (std::size_t i = 0; i < t->rgba.size(); i += 4) {
        EXPECT_EQ(t->rgba[i], 0x11);
        EXPECT_EQ(t->rgba[i + 1], 0x22);
        EXPECT_EQ(t->rgba[i + 2], 0x33);
        EXPECT_EQ(t->rgba[i + 3], 0x44);
    }
    // A zero or negative size still yields one pixel, so its four bytes are always there to read.
    const auto tiny = Engine::Texture::Solid(0, -4, 0);
    EXPECT_EQ(tiny->width * tiny->height, 1);
    EXPECT_EQ(tiny->rgba.size(), 4u);
}

// Filtered reads a 2 x 1 picture, black then white, as the GPU magnifies it:
// flat up to each texel's centre, linear between them, clamped or wrapped at
// the edges, and the nearest texel without filtering.
TEST(Texture, FilteredIsWhatTheGpuDrawsWhenMagnifying) {
    auto t = Engine::Texture::Solid(2, 1, 0x000000FFu);
    // The white texel is half transparent, so alpha runs from 1 down to 0.5 while grey runs from 0
    // up to 1, and a mix-up of the channels shows.
    t->SetPixel(1, 0, Engine::Color(1, 1, 1, 0.5f));
    struct Case {
        float x;
        bool repeat, linear;
        float grey, alpha;
    };
    // Positions are in texels, with centres at 0.5 and 1.5. At 1.25 the blend is 0.75 of the way
    // across: grey 0.75, alpha 1 - 0.75 * 0.5 = 0.625. At 2.0 clamping stays on the white texel,
    // while repeating mixes it evenly with the black one, giving 0.5 and 0.75.
    const Case cases[] = {
        {0.0f, false, true, 0, 1},           {0.5f, false, true, 0, 1},      {1.0f, false, true, 0.5f, 0.75f},
        {1.25f, false, true, 0.75f, 0.625f}, {2.0f, false, true, 1, 0.5f},   {2.0f, true, true, 0.5f, 0.75f},
        {0.0f, true, true, 0.5f, 0.75f},     {1.25f, false, false, 1, 0.5f}, {0.9f, false, false, 0, 1},
    };
    for (const Case& c : cases) {
        t->repeat = c.repeat;
        t->linearFilter = c.linear;
        const Engine::Color got = t->Filtered(c.x, 0.5f);
        // Channels are stored in 255ths, so an alpha of 0.5 can't be held exactly (128 / 255 is
        // about 0.502); the tolerance covers that rounding.
        EXPECT_NEAR(got.r, c.grey, 0.003f)
            << "at " << c.x << (c.repeat ? " repeating" : "") << (c.linear ? "" : " nearest");
        EXPECT_NEAR(got.a, c.alpha, 0.003f) << "at " << c.x;
    }
    // no pixels: nothing to show
    Engine::Texture empty;
    EXPECT_EQ(empty.Filtered(0, 0), Engine::Color(0, 0, 0, 0));
}

// ---- renderers

class RendererTest : public ::testing::Test {
protected:
    Engine::GameObject& Object(const char* name = "o") { return scene.CreateObject(name); }
    Engine::Scene scene;
};

// The first call of material() gives the renderer a copy of its own, and drawnMaterial() prefers
// that copy to the shared one. Other renderers on the same shared material go on drawing it
// unchanged.
TEST_F(RendererTest, MaterialIsCopiedOnFirstUseAndLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<Engine::Material>();
    shared->color = {1, 0, 0, 1};
    auto& a = Object("a").AddComponent<Engine::MeshRenderer>();
    auto& b = Object("b").AddComponent<Engine::MeshRenderer>();
    a.sharedMaterial = b.sharedMaterial = shared;
    a.material().color = {0, 0, 1, 1};
    EXPECT_EQ(shared->color, Engine::Color(1, 0, 0, 1));
    // Comparing addresses shows that a second call returns the same copy; a new copy per call
    // would lose the colour set before.
    EXPECT_EQ(&a.material(), a.drawnMaterial().get());
    EXPECT_EQ(a.drawnMaterial()->color, Engine::Color(0, 0, 1, 1));
    EXPECT_EQ(b.drawnMaterial(), shared);
    // SetMaterial makes one material both shared and own
    auto other = std::make_shared<Engine::Material>();
    // This replaces the copy made above, and no further copy follows: material() now hands out the
    // given object itself, so changes to it reach everyone who holds it.
    a.SetMaterial(other);
    EXPECT_EQ(&a.material(), other.get());
    EXPECT_EQ(a.drawnMaterial(), other);
    // no material at all still gives one to change
    auto& c = Object("c").AddComponent<Engine::SpriteRenderer>();
    c.material().color = Engine::Color::Black();
    EXPECT_EQ(c.drawnMaterial()->color, Engine::Color::Black());
}

TEST_F(RendererTest, AllListsLiveRenderersOnly) {
    {
        // All() spans scenes, so this one lives in a block of its own and the list can be checked
        // again once it is gone.
        Engine::Scene local;
        auto& o = local.CreateObject("o");
        auto& mesh = o.AddComponent<Engine::MeshRenderer>();
        auto& sprite = local.CreateObject("s").AddComponent<Engine::SpriteRenderer>();
        // The list keeps creation order, which the exact comparison of vectors relies on.
        EXPECT_EQ(Engine::Renderer::All(), (std::vector<Engine::Renderer*>{&mesh, &sprite}));
        mesh.SetEnabled(false);
        EXPECT_EQ(Engine::Renderer::All(), (std::vector<Engine::Renderer*>{&sprite}));
        mesh.SetEnabled(true);
        o.SetActive(false);
        EXPECT_EQ(Engine::Renderer::All(), (std::vector<Engine::Renderer*>{&sprite}));
        o.SetActive(true);
        // No frame runs between the destruction and the check, so the renderer has to leave the
        // list at once.
        local.Destroy(sprite.gameObject());
        EXPECT_EQ(Engine::Renderer::All(), (std::vector<Engine::Renderer*>{&mesh}));
    }
    // The fixture's scene holds no renderer here, so any entry left would be a dangling pointer
    // into the destroyed scene.
    EXPECT_TRUE(Engine::Renderer::All().empty());
}

// A layer's order is its place in the list minus the place of "Default": with Default at index 1,
// "UI" at index 3 gets 2 and "Back" at index 0 gets -1. Without Default in the list, counting
// starts at 1, as if it stood in front. Unknown names get 0 and sort with Default.
TEST(SortingLayers, OrderIsRelativeToDefault) {
    struct Case {
        std::vector<std::string> layers;
        const char* name;
        int order;
    };
    const Case cases[] = {
        {{}, "Anything", 0},
        {{"Back", "Default", "Front", "UI"}, "Back", -1},
        {{"Back", "Default", "Front", "UI"}, "Default", 0},
        {{"Back", "Default", "Front", "UI"}, "UI", 2},
        {{"Back", "Default", "Front", "UI"}, "Unknown", 0},
        {{"Pizza", "Effects"}, "Pizza", 1},
        {{"Pizza", "Effects"}, "Effects", 2},
    };
    for (const Case& c : cases) {
        Engine::SortingLayers::Define(c.layers);
        EXPECT_EQ(Engine::SortingLayers::Order(c.name), c.order) << c.name;
    }
    // The layer list is global, so it is emptied again for the tests that follow.
    Engine::SortingLayers::Define({});
}

// Turned 45 degrees about y, the corners at x and z of 1 swing out to sqrt(2), which sets the
// box's half width and depth. The y scale of 2 doubles the half height from 1 to 2, and the
// position shifts the result by 3 along x.
TEST_F(RendererTest, MeshBoundsAreTheLocalBoxCarriedIntoTheWorld) {
    auto& o = Object();
    o.AddComponent<Engine::MeshFilter>().mesh = Engine::Mesh::Cube(2);
    auto& r = o.AddComponent<Engine::MeshRenderer>();
    o.transform().SetPosition({3, 0, 0});
    o.transform().SetEulerAngles({0, 45, 0});
    o.transform().SetLocalScale({1, 2, 1});
    const float s = std::sqrt(2.0f);
    ExpectBox(r.bounds(), {3 - s, -2, -s}, {3 + s, 2, s});
    // without a mesh: a point at the object
    auto& bare = Object("bare");
    bare.transform().SetPosition({1, 2, 3});
    const Bounds none = bare.AddComponent<Engine::MeshRenderer>().bounds();
    ExpectBox(none, {1, 2, 3}, {1, 2, 3});
}

// The pivot is the point of the picture that sits at the object's origin, and a flip mirrors the
// picture about it. With the pivot at y 0.25 the box spans -0.25 to 0.75; flipped in y it spans
// -0.75 to 0.25. The size stays the same, only the side changes.
TEST_F(RendererTest, SpriteBoundsComeFromSizePivotAndFlip) {
    // 200 x 100 pixels at 100 per unit: 2 x 1 world units
    const auto picture = Engine::Texture::Solid(200, 100, 0xFFFFFFFFu);
    struct Case {
        Engine::Vector2 pivot;
        bool flipX, flipY;
        Vector3 mn, mx;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, false, false, {-1, -0.5f, 0}, {1, 0.5f, 0}},
        {{0, 0}, false, false, {0, 0, 0}, {2, 1, 0}},
        {{0, 0}, true, false, {-2, 0, 0}, {0, 1, 0}},
        {{1, 0.25f}, false, true, {-2, -0.75f, 0}, {0, 0.25f, 0}},
    };
    auto& r = Object().AddComponent<Engine::SpriteRenderer>();
    r.sprite = Engine::Sprite::Whole(picture);
    for (const Case& c : cases) {
        r.sprite->pivot = c.pivot;
        r.flipX = c.flipX;
        r.flipY = c.flipY;
        // Nothing but fields changes between the cases, so bounds() has to work from their current
        // values.
        ExpectBox(r.bounds(), c.mn, c.mx);
    }
    r.flipX = r.flipY = false;
    r.sprite->pivot = {0, 0};
    r.transform().SetPosition({10, 5, 1});
    r.transform().SetLocalScale({3, 3, 3});
    // Scaling by 3 turns 2 x 1 into 6 x 3 units, growing away from the pivot, which stays at (10,
    // 5).
    ExpectBox(r.bounds(), {10, 5, 1}, {16, 8, 1});
    // At 50 pixels per unit instead of 100, the same picture covers twice the length each way.
    r.sprite = Engine::Sprite::Whole(picture, 50);
    EXPECT_EQ(r.sprite->worldSize(), Engine::Vector2(4, 2));
}

// Half of the wider end, 0.6 / 2 = 0.3, is added on each side of the points' box, in z too,
// although the points are flat. So x from 0 to 4 becomes -0.3 to 4.3.
TEST_F(RendererTest, LineBoundsIncludeHalfTheWidestWidth) {
    auto& o = Object();
    auto& line = o.AddComponent<Engine::LineRenderer>();
    line.startWidth = 0.2f;
    line.endWidth = 0.6f;
    line.SetPositionCount(3);
    line.SetPosition(0, {0, 0, 0});
    line.SetPosition(1, {4, 2, 0});
    line.SetPosition(2, {1, -1, 0});
    ExpectBox(line.bounds(), {-0.3f, -1.3f, -0.3f}, {4.3f, 2.3f, 0.3f});
    // in the object's space the points move with it
    line.useWorldSpace = false;
    o.transform().SetPosition({10, 0, 0});
    ExpectBox(line.bounds(), {9.7f, -1.3f, -0.3f}, {14.3f, 2.3f, 0.3f});
    // a point outside the list is reported and ignored
    std::vector<std::string> lines;
    Engine::Log::SetSink([&](std::string_view l) { lines.emplace_back(l); });
    // The message must reach the sink even while the log is quiet.
    Engine::Log::SetQuiet(true);
    line.SetPosition(3, {100, 100, 100});
    // The sink refers to the local vector, so it has to be removed before the test returns.
    Engine::Log::SetSink(nullptr);
    Engine::Log::SetQuiet(false);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(line.positionCount(), 3);
    // Reading past the end gives the zero vector instead of failing.
    EXPECT_EQ(line.GetPosition(7), Vector3(0));
}

// ---- particles

class ParticleTest : public ::testing::Test {
protected:
    // Adds a particle system whose burst and buffer size are set inside the build, so they are in
    // place before EndBuild activates the component.
    Engine::ParticleSystem& System(int burst, int maxParticles = 200) {
        scene.BeginBuild();
        auto& p = scene.CreateObject("fx").AddComponent<Engine::ParticleSystem>();
        p.burstCount = burst;
        p.maxParticles = maxParticles;
        scene.EndBuild();
        return p;
    }
    Engine::Scene scene;
};

TEST_F(ParticleTest, BurstEmitsAtOnceWithinTheBuffer) {
    auto& p = System(25);
    EXPECT_FALSE(p.isPlaying());
    // Play() emits the burst itself; no Simulate() call is needed to see the particles.
    p.Play();
    EXPECT_EQ(p.particleCount(), 25);
    EXPECT_TRUE(p.isPlaying());
    auto& small = System(25, 10);
    small.Play();
    // The second burst finds the buffer full: 25 asked for twice, still 10 held.
    small.Play();
    EXPECT_EQ(small.particleCount(), 10);
    small.Clear();
    EXPECT_EQ(small.particleCount(), 0);
}

TEST_F(ParticleTest, ParticlesExpireAtTheirLifetime) {
    auto& p = System(30);
    p.minLifetime = p.maxLifetime = 0.5f;
    // Emission ends before the particles do. At 0.49 s the system no longer emits but still plays,
    // because all 30 are alive; at 0.51 s they have passed their 0.5 s and playing ends with them.
    p.duration = 0.3f;
    p.Play();
    p.Simulate(0.25f);
    p.Simulate(0.24f);
    EXPECT_EQ(p.particleCount(), 30);
    EXPECT_FALSE(p.isEmitting());
    EXPECT_TRUE(p.isPlaying());
    p.Simulate(0.02f);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(ParticleTest, RateEmitsOverTheDurationOnly) {
    auto& p = System(0);
    p.rate = 40;
    p.duration = 1;
    // Lifetimes far longer than the test keep every particle, so the count equals the number
    // emitted.
    p.minLifetime = p.maxLifetime = 10;
    p.Play();
    // Twelve steps make 1.5 s, but only the first 1 s emits: 40 per second for one second is 40,
    // not 60.
    for (int i = 0; i < 12; ++i) p.Simulate(0.125f);
    EXPECT_EQ(p.particleCount(), 40);
    EXPECT_FALSE(p.isEmitting());
}

TEST_F(ParticleTest, GravityColourAndStartPoint) {
    auto& p = System(5);
    p.transform().SetPosition({2, 3, 4});
    // Without speed or radius each particle starts at the object's position at rest, which takes
    // chance out of the expected values.
    p.minSpeed = p.maxSpeed = 0;
    p.radius = 0;
    p.gravity = 10;
    p.minLifetime = p.maxLifetime = 1;
    p.startColor = {1, 0, 0, 1};
    p.endColor = {0, 0, 1, 0};
    p.Play();
    p.Simulate(0.5f);
    for (int i = 0; i < p.particleCount(); ++i) {
        const Engine::Particle& q = p.particles()[i];
        // Velocity is updated before position: after 0.5 s it is -5, and that new velocity moves
        // the particle by -2.5, from y 3 to 0.5. The exact fall would end at 1.75, so the order of
        // the two updates matters.
        ExpectNear(q.velocity, {0, -5, 0});
        ExpectNear(q.position, {2, 0.5f, 4});
        // At half the lifetime the colour is halfway from start to end, alpha included.
        EXPECT_EQ(p.ColorAt(q), Engine::Color(0.5f, 0, 0.5f, 0.5f));
        EXPECT_TRUE(p.bounds().Contains(q.position));
    }
}

TEST_F(ParticleTest, UpdateRunsOnScaledOrUnscaledTime) {
    Engine::HeadlessHost host(scene);
    auto& scaled = System(10);
    auto& unscaled = System(10);
    unscaled.unscaledTime = true;
    for (auto* p : {&scaled, &unscaled}) {
        p->minLifetime = p->maxLifetime = 0.4f;
        p->Play();
    }
    // With the scale at 0, half a second of frames passes only for the unscaled system, whose 0.4
    // s particles run out. The scaled one keeps its ten until the clock moves again.
    Engine::Time::SetScale(0);
    host.Run(30);
    Engine::Time::SetScale(1);
    EXPECT_EQ(scaled.particleCount(), 10);
    EXPECT_EQ(unscaled.particleCount(), 0);
    host.Run(30);
    EXPECT_EQ(scaled.particleCount(), 0);
}

// ---- animation curves

TEST(AnimationCurve, EvaluatesKeysMidpointsAndClampsOutside) {
    using Engine::AnimationCurve;
    AnimationCurve peak;
    // Keys are added out of order on purpose; the curve has to sort them by time, which the last
    // two checks read back.
    peak.AddKey({2, 0, 0, 0});
    peak.AddKey({0, 0, 0, 0});
    peak.AddKey({1, 1, 0, 0});
    // tangents are slopes per second: over a two-second span they make a straight line
    const AnimationCurve ramp({{0, 0, 0, 1}, {2, 2, 1, 0}});
    struct Case {
        const char* name;
        AnimationCurve curve;
        float t, value;
    };
    // Ease curves have flat ends and follow 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 =
    // 0.15625. An infinite outgoing tangent holds the key's value until the next key, so the step
    // case is still 1 at 0.9. A single key gives its value at any time, and no keys give 0.
    const Case cases[] = {
        {"linear before", AnimationCurve::Linear(0, 0, 2, 10), -1, 0},
        {"linear first key", AnimationCurve::Linear(0, 0, 2, 10), 0, 0},
        {"linear quarter", AnimationCurve::Linear(0, 0, 2, 10), 0.5f, 2.5f},
        {"linear mid", AnimationCurve::Linear(0, 0, 2, 10), 1, 5},
        {"linear last key", AnimationCurve::Linear(0, 0, 2, 10), 2, 10},
        {"linear after", AnimationCurve::Linear(0, 0, 2, 10), 3, 10},
        {"ease mid", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease three quarters", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.75f, 0.84375f},
        {"ease falling", AnimationCurve::EaseInOut(1, 4, 3, 2), 2, 3},
        {"ramp quarter", ramp, 0.5f, 0.5f},
        {"ramp mid", ramp, 1, 1},
        {"peak key", peak, 1, 1},
        {"peak rise", peak, 0.5f, 0.5f},
        {"peak fall", peak, 1.5f, 0.5f},
        {"constant", AnimationCurve::Constant(0, 1, 3), 0.4f, 3},
        {"no keys", AnimationCurve(), 0.5f, 0},
        {"one key", AnimationCurve({{1, 7, 0, 0}}), -3, 7},
        {"step", AnimationCurve({{0, 1, 0, INFINITY}, {1, 5, 0, 0}}), 0.9f, 1},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.value, 1e-5f) << c.name;
    EXPECT_EQ(peak.keys()[0].time, 0);
    EXPECT_EQ(peak.keys()[2].time, 2);
}

}  // namespace
