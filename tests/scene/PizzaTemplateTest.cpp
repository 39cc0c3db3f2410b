/*
 * Checks the geometry, the colliders and the pictures of a pizza made of eight sectors of 45
 * degrees. The tests that need live slices build a whole pizza in a scene of their own, while the
 * mesh and material tests call the factories directly. Sector i reaches from i * 45 to (i + 1) *
 * 45 degrees, and mesh and collider points are judged by their polar angle and their distance from
 * the z axis, so z plays no part in it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "pizza/Pizza.h"
#include "pizza/PizzaSlice.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "scene/pizza/PizzaTemplate.h"
#include "slicing/SliceTrigger.h"

using namespace Brascotto;
using Engine::Vector3;

namespace {

// degrees in [0, 360)
float AngleOf(const Vector3& p) {
    // atan2 gives -180 to 180, so points below the x axis come out negative and are moved up a
    // full turn: (0, -1) gives -90, hence 270.
    const float a = std::atan2(p.y, p.x) * Engine::Math::Rad2Deg;
    return a < 0 ? a + 360 : a;
}
// whether p lies in sector i's wedge, a hair of slack at the edges
bool InWedge(const Vector3& p, int i) {
    const float r = std::hypot(p.x, p.y);
    // The centre has no usable angle and touches every wedge, so it is accepted before an angle is
    // taken.
    if (r < 1e-4f) return true;
    float a = AngleOf(p) - static_cast<float>(i) * PizzaLayout::SectorDegrees;
    // The difference is brought back to -180..180 where the circle closes: for sector 7, which
    // starts at 315, a point at 0 degrees gives -315, then 45, its far edge.
    if (a < -180) a += 360;
    if (a > 180) a -= 360;
    return r <= PizzaLayout::Radius + 1e-3f && a >= -0.01f && a <= PizzaLayout::SectorDegrees + 0.01f;
}

// Members are initialised in the order they are declared, so scene and materials have to stand
// before pizza, which is built from both.
struct Built {
    Engine::Scene scene;
    PizzaMaterials materials = MakePizzaMaterials();
    Pizza* pizza = BuildPizza(scene, nullptr, materials, PizzaMeshes::Make()).GetComponent<Pizza>();
};

// The weights add up to 1 and alpha is left out, so black gives 0 and white 1. An empty picture
// gives 0 / 0, not a number, which fails a check in either direction.
float Luminance(const Engine::Texture& t) {
    double sum = 0;
    for (std::size_t i = 0; i < t.rgba.size(); i += 4)
        sum += 0.3 * t.rgba[i] + 0.59 * t.rgba[i + 1] + 0.11 * t.rgba[i + 2];
    return static_cast<float>(sum / (t.rgba.size() / 4) / 255.0);
}

}  // namespace

TEST(PizzaTemplate, SectorCornersLieOnTheSharedEdgesAtTheRim) {
    Built b;
    ASSERT_EQ(b.pizza->_slices.size(), 8u);
    ASSERT_EQ(b.pizza->Parts.size(), 15u);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const PizzaSlice& s = *b.pizza->_slices[i];
        // The remainder closes the ring: the neighbour of sector 7 is sector 0.
        const PizzaSlice& next = *b.pizza->_slices[(i + 1) % 8];
        ASSERT_TRUE(s._cornerA && s._cornerB && s._left && s._right);
        EXPECT_LT(glm::distance(s._cornerA->position(), next._cornerB->position()), 1e-4f)
            << "A of sector i is on its edge toward sector i + 1";
        EXPECT_NEAR(glm::length(s._cornerA->position()), PizzaLayout::Radius, 1e-4f);
        EXPECT_NEAR(AngleOf(s._cornerB->position()), i * 45.0f, 1e-3f);
        EXPECT_EQ(s._trigger, s.gameObject().GetComponent<SliceTrigger>());
        EXPECT_EQ(&s._collider->gameObject(), &s.gameObject());
    }
}

// Both detail levels of every sector: the fine one and the coarser copy drawn
// while the pizza shows small, which has far fewer triangles and stays inside
// the fine one's bounds (the renderer culls and sorts it by those).
TEST(PizzaTemplate, SectorMeshesStayInTheirWedgesAndFaceTheirNormals) {
    const PizzaMeshes meshes = PizzaMeshes::Make();
    for (int i = 0; i < 8; ++i) {
        const Engine::Mesh& fine = *meshes.sectors[i];
        ASSERT_NE(fine.coarser, nullptr);
        EXPECT_GT(fine.coarserBelowPixels, 0);
        // Whole-number form of "under 70 percent": for 1000 fine indices the coarse copy may have
        // at most 699.
        EXPECT_LT(fine.coarser->indices.size() * 10, fine.indices.size() * 7) << "the coarse copy saves triangles";
        for (const Engine::Mesh* level : {&fine, static_cast<const Engine::Mesh*>(fine.coarser.get())}) {
            SCOPED_TRACE(level->name);
            const Engine::Mesh& m = *level;
            ASSERT_EQ(m.normals.size(), m.vertices.size());
            ASSERT_EQ(m.uv.size(), m.vertices.size());
            ASSERT_EQ(m.indices.size() % 3, 0u);
            ASSERT_GT(m.indices.size(), 300u) << "rim, top, cut faces and toppings";
            int outside = 0;
            for (const Vector3& v : m.vertices) {
                outside += !InWedge(v, i);
                EXPECT_TRUE(
                    glm::all(glm::lessThanEqual(glm::abs(v - fine.bounds.center), fine.bounds.extents + 1e-5f)));
            }
            EXPECT_EQ(outside, 0);
            int against = 0;
            for (std::size_t t = 0; t < m.indices.size(); t += 3) {
                const auto a = m.indices[t], bb = m.indices[t + 1], c = m.indices[t + 2];
                ASSERT_LT(std::max({a, bb, c}), m.vertices.size());
                // The operand order sets which winding counts as the front: (0,0), (1,0), (0,1)
                // gives a vector along -z. Swapping the two would turn every sign around.
                const Vector3 face = glm::cross(m.vertices[c] - m.vertices[a], m.vertices[bb] - m.vertices[a]);
                // A triangle without area has no direction to compare.
                if (glm::length(face) < 1e-9f) continue;
                const Vector3 n = m.normals[a] + m.normals[bb] + m.normals[c];
                against += glm::dot(face, n) <= 0;
            }
            EXPECT_EQ(against, 0) << "every triangle winds toward its normals";
            // the top faces the camera
            EXPECT_LT(m.bounds.min().z, -0.2f);
        }
    }
}

TEST(PizzaTemplate, CollidersCoverTheirWedgesButNotTheMiddle) {
    Built b;
    for (int i = 0; i < 8; ++i) {
        const auto* c = dynamic_cast<const Engine::ConvexCollider*>(b.pizza->_slices[i]->_collider);
        ASSERT_NE(c, nullptr);
        // Stays 0 if the collider has no points, and then the check against the rim fails.
        float outer = 0;
        for (const Vector3& p : c->points) {
            EXPECT_TRUE(InWedge(p, i));
            EXPECT_GE(std::hypot(p.x, p.y), PizzaLayout::ColliderInnerRadius - 1e-4f);
            outer = std::max(outer, std::hypot(p.x, p.y));
        }
        EXPECT_NEAR(outer, PizzaLayout::Radius, 1e-4f);
    }
}

TEST(PizzaTemplate, MaterialsTellTheKindsApartAndTheBadOneReadsAsWrong) {
    const PizzaMaterials m = MakePizzaMaterials();
    ASSERT_GE(m.kinds.size(), 3u);
    // Keyed by the whole pixel array, so two kinds with the same picture count once and the sizes
    // below differ.
    std::set<std::vector<std::uint8_t>> pictures;
    for (const auto& kind : m.kinds) {
        ASSERT_TRUE(kind && kind->mainTexture);
        pictures.insert(kind->mainTexture->rgba);
        EXPECT_GT(Luminance(*kind->mainTexture), 0.5f);
    }
    EXPECT_EQ(pictures.size(), m.kinds.size());
    ASSERT_TRUE(m.bad && m.bad->mainTexture);
    EXPECT_LT(Luminance(*m.bad->mainTexture), 0.3f) << "charred dark";
    // the flash is each kind's own picture, lit up, never a plain white plate
    ASSERT_EQ(m.slicedKinds.size(), m.kinds.size());
    for (std::size_t k = 0; k < m.kinds.size(); ++k) {
        const auto& flash = m.slicedKinds[k];
        ASSERT_TRUE(flash);
        EXPECT_EQ(flash->shader, Engine::ShaderKind::Unlit);
        EXPECT_EQ(flash->mainTexture, m.kinds[k]->mainTexture) << "kind " << k;
        EXPECT_GT(flash->color.r, 1.0f) << "brighter than the pizza itself";
    }
    EXPECT_EQ(m.sliced, m.slicedKinds.front());
}
