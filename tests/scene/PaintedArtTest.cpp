// Every picture, mesh and material the scene's art code makes, hashed down to
// its bytes and compared with the value recorded when that look was approved.
// Reworking the painting code must leave every value as it is; a change of
// look on purpose records the new value here in the same commit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pizza/PartList.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/SpriteRenderer.h"
#include "platform/Texture.h"
#include "platform/TextureCache.h"
#include "scene/BonusItemTemplate.h"
#include "scene/art/Materials.h"
#include "scene/art/Pictures.h"
#include "scene/pizza/PizzaMaterials.h"
#include "scene/pizza/PizzaMeshes.h"
#include "scene/playing/ChefArt.h"
#include "scene/playing/CutPictureArt.h"
#include "scene/playing/HudArt.h"
#include "scene/playing/KitchenArt.h"

namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;
namespace Screen = Brascotto::PlayingScreenArt;

// FNV-1a over everything that reaches the screen
class Digest {
public:
    // The hash carries on from call to call, so several calls hash as one joined stream: "ab" then
    // "c" gives the same value as "abc". Callers therefore have to write lengths or end marks
    // themselves. Zero bytes leave the hash as it was.
    void Bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < n; ++i) _h = (_h ^ p[i]) * 1099511628211ull;
    }
    // Bools, enums, sizes and 32-bit indices are all widened to eight bytes here, in the machine's
    // own byte order. Another width would change the recorded values.
    void Int(std::int64_t v) { Bytes(&v, sizeof v); }
    // -0 and +0 draw the same, so they hash the same
    void Float(float f) { Int(std::bit_cast<std::uint32_t>(f + 0.0f)); }
    void Text(const std::string& s) {
        // The length goes first, so "ab" followed by "c" and "a" followed by "bc" feed different
        // bytes.
        Int(static_cast<std::int64_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    void Vec(const Vector2& v) { Float(v.x), Float(v.y); }
    void Vec(const Vector3& v) { Float(v.x), Float(v.y), Float(v.z); }
    void Col(const Color& c) { Float(c.r), Float(c.g), Float(c.b), Float(c.a); }

    void Of(const Engine::TexturePtr& t) {
        // A null texture leaves a single 0, so a picture that goes missing changes the hash
        // instead of crashing the test.
        Int(t ? 1 : 0);
        if (!t) return;
        // Names are hashed along with the pixels, so renaming a texture changes its value too.
        Text(t->name);
        Int(t->width), Int(t->height), Int(t->repeat), Int(t->linearFilter);
        Int(static_cast<std::int64_t>(t->rgba.size()));
        Bytes(t->rgba.data(), t->rgba.size());
    }
    // The mesh must not be null. Its lists are written without lengths, and a -1 ends each of the
    // first four. No element can pass for that mark, because floats and indices reach Int as
    // unsigned 32-bit values and stay non-negative once widened.
    void Of(const Engine::MeshPtr& m) {
        Text(m->name);
        for (const auto& v : m->vertices) Vec(v);
        Int(-1);
        for (const auto& v : m->normals) Vec(v);
        Int(-1);
        for (const auto& v : m->uv) Vec(v);
        Int(-1);
        for (const auto& c : m->colors) Col(c);
        Int(-1);
        // Indices count in their listed order, so the same faces listed differently give another
        // value here; BoxCornersHash is the check that tolerates this.
        for (std::uint32_t i : m->indices) Int(i);
        Vec(m->bounds.center), Vec(m->bounds.extents);
    }
    void Of(const Engine::MaterialPtr& m) {
        Int(m ? 1 : 0);
        if (!m) return;
        Text(m->name);
        Int(static_cast<int>(m->shader));
        Col(m->color);
        // An untextured material is fine here, since the texture overload takes null.
        Of(m->mainTexture);
        Vec(m->mainTextureOffset), Vec(m->mainTextureScale);
        Int(m->transparent), Int(m->depthWrite), Int(m->depthTest);
    }
    // The sprite itself must not be null, though its texture may be. The rectangle, pivot and
    // scale are hashed because they change what is drawn even when the pixels stay the same.
    void Of(const Engine::SpritePtr& s) {
        Of(s->texture);
        Float(s->x), Float(s->y), Float(s->width), Float(s->height);
        Vec(s->pivot);
        Float(s->pixelsPerUnit);
    }

    std::uint64_t value() const { return _h; }

private:
    std::uint64_t _h = 1469598103934665603ull;
};

// All arguments go into one digest from left to right, each through the overload for its pointer
// type, so swapping two arguments changes the value.
template <typename... T>
std::uint64_t Hash(const T&... things) {
    Digest d;
    (d.Of(things), ...);
    return d.value();
}

// A box drawn from another list of the same corners looks the same: every
// corner (with its normal, texture place and colour) and, for every face,
// how many triangles cover it wound toward the viewer outside.
std::uint64_t BoxCornersHash(const Engine::MeshPtr& m) {
    using Record = std::array<float, 12>;
    std::vector<Record> corners;
    // Normals and texture places are read with the vertex's index, so both lists must be at least
    // as long as the vertices. Only colours may be absent; they then count as white, the same as a
    // mesh coloured white throughout.
    for (std::size_t i = 0; i < m->vertices.size(); ++i) {
        const Vector3 p = m->vertices[i], n = m->normals[i];
        const Vector2 uv = m->uv[i];
        const Color c = m->colors.empty() ? Color::White() : m->colors[i];
        corners.push_back({p.x + 0, p.y + 0, p.z + 0, n.x + 0, n.y + 0, n.z + 0, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    // Sorting removes the order in which vertices were listed. Duplicates stay, so an extra copy
    // of a corner still changes the hash.
    std::sort(corners.begin(), corners.end());
    std::vector<std::array<float, 4>> faces;
    // Testing t + 2 avoids unsigned wrap-around on an empty list and skips an incomplete last
    // triple. With 36 indices the last triangle starts at 33.
    for (std::size_t t = 0; t + 2 < m->indices.size(); t += 3) {
        const Vector3 a = m->vertices[m->indices[t]], b = m->vertices[m->indices[t + 1]];
        // The first corner's normal stands for the whole triangle, which suits flat faces. For a =
        // (0,0,0), b = (0,1,0), c = (1,0,0) the cross product below is (0,0,1), so a normal of
        // (0,0,1) counts as outward.
        const Vector3 c = m->vertices[m->indices[t + 2]], n = m->normals[m->indices[t]];
        // the engine's winding: (c - a) x (b - a) points along the normal
        const bool outward = glm::dot(glm::cross(c - a, b - a), n) > 0;
        // One record per triangle holds only direction and winding, not which corners it joins. A
        // rectangle split along either diagonal therefore hashes the same, while a missing,
        // doubled or flipped triangle does not.
        faces.push_back({n.x + 0, n.y + 0, n.z + 0, outward ? 1.0f : 0.0f});
    }
    std::sort(faces.begin(), faces.end());
    Digest d;
    d.Text(m->name);
    for (const Record& r : corners)
        for (float f : r) d.Float(f);
    for (const auto& f : faces)
        for (float v : f) d.Float(v);
    d.Vec(m->bounds.center), d.Vec(m->bounds.extents);
    return d.value();
}

// The hash is a function, so building the table paints nothing and each call makes the art afresh,
// which the two-pass cache test relies on.
struct Case {
    const char* what;
    std::function<std::uint64_t()> hash;
    std::uint64_t expected;
};

std::uint64_t PizzaMaterialsHash() {
    const Brascotto::PizzaMaterials m = Brascotto::MakePizzaMaterials();
    Digest d;
    for (const auto& kind : m.kinds) d.Of(kind);
    d.Of(m.sliced), d.Of(m.bad), d.Of(m.box);
    return d.value();
}

std::uint64_t PizzaSectorsHash() {
    const Brascotto::PizzaMeshes m = Brascotto::PizzaMeshes::Make();
    Digest d;
    for (const auto& sector : m.sectors) d.Of(sector);
    return d.value();
}

std::uint64_t BonusItemHash() {
    const Brascotto::BonusItemMaterials m = Brascotto::MakeBonusItemMaterials();
    const Brascotto::BonusItemMeshes meshes = Brascotto::BonusItemMeshes::Make();
    return Hash(m.slowMo, m.score, m.parts, meshes.picture, meshes.spark);
}

std::uint64_t CutPicturesHash() {
    Digest d;
    // Both ends are included: -1 and TOTAL itself are drawn and hashed as well.
    for (int c = -1; c <= Brascotto::PartList::TOTAL; ++c)
        d.Of(Screen::CutPicture(static_cast<Brascotto::PartList::CONFIGURATION>(c), 2.8f));
    return d.value();
}

std::uint64_t CountPicturesHash() {
    Digest d;
    // The loop goes one step past each end, so what is drawn for a count just outside the range is
    // pinned too.
    for (int n = Screen::FirstCount - 1; n <= Screen::LastCount + 1; ++n) d.Of(Screen::CountPicture(n, 1.35f));
    return d.value();
}

// Red follows x and green follows y at different rates, so swapped or mirrored axes show up in the
// hash. At (10, 5) it gives red 0.6, green 0.5, blue 0.9.
Color PanelShade(float x, float y) { return {0.5f + x * 0.01f, 0.4f + y * 0.02f, 0.9f, 1}; }

const std::vector<Case>& Cases() {
    namespace Art = Brascotto::Art;
    // Built once, on the first call, and shared by both tests. SoftDot appears at 32 and at 8,
    // which gives the cache test one painter with differing arguments.
    static const std::vector<Case> cases = {
        {"streak", [] { return Hash(Art::Streak(128)); }, 0xd5d2cc63f87a18d6ull},
        {"soft dot", [] { return Hash(Art::SoftDot(32)); }, 0x6891a3d43c2bf011ull},
        {"panel",
         [] {
             return Hash(Art::Panel(120, 50, 12, {0.1f, 0.2f, 0.3f, 0.8f}, {1, 1, 1, 0.5f}, 3));
         },
         0x20fd891e37749eb3ull},
        {"materials",
         [] {
             return Hash(Art::Unlit({1, 0.5f, 0.25f, 0.9f}, Art::SoftDot(8), true), Art::Lit({0.2f, 0.3f, 0.4f}));
         },
         0xc0ebf96d0d2382d1ull},
        {"pizza materials", PizzaMaterialsHash, 0x1634b251027a500eull},
        {"pizza sectors", PizzaSectorsHash, 0x532fe372649da10aull},
        // the boxes also by corners, which stay put whatever order the faces are listed in
        {"pizza box", [] { return Hash(Brascotto::PizzaMeshes::Make().box); }, 0xdce93b0c0379f88dull},
        {"bonus item", BonusItemHash, 0x97f6a83cd0967615ull},
        {"wall tiles", [] { return Hash(Screen::WallTiles()); }, 0x69abcdf4d634f124ull},
        {"wood boards", [] { return Hash(Screen::WoodBoards()); }, 0x003bfea46033d576ull},
        {"shaded panel", [] { return Hash(Screen::ShadedPanel(40, 20, Screen::WallPatch, 8, 5, PanelShade)); },
         0x7b429dc7669d91ecull},
        {"pile cardboard", [] { return Hash(Screen::BoxCardboard()); }, 0xce15b1c7233c7346ull},
        {"pile box", [] { return Hash(Screen::BoxMesh(3.6f, 0.8f)); }, 0x050fc79ceadd4132ull},
        {"pile box corners", [] { return BoxCornersHash(Screen::BoxMesh(3.6f, 0.8f)); }, 0xde845548ebc4a6eaull},
        {"pizza box corners", [] { return BoxCornersHash(Brascotto::PizzaMeshes::Make().box); }, 0xcf595acfc17bfccdull},
        {"chef", [] { return Hash(Screen::Chef(5.6f)); }, 0xb0dc31ba8e9638baull},
        {"bubbles",
         [] {
             return Hash(Screen::Bubble(8.5f, 3.2f, {6.8f, -2.1f}), Screen::Bubble(4, 2, {5.5f, -1.9f}));
         },
         0x9c83b7d66c64c27eull},
        {"cut pictures", CutPicturesHash, 0x4d15668984759432ull},
        {"count pictures", CountPicturesHash, 0x96972ce7868bfc90ull},
        {"lives", [] { return Hash(Screen::LifeIcon(1.55f), Screen::LifeSlot(1.55f)); }, 0xbd51cde03ef6e269ull},
        {"clock", [] { return Hash(Screen::ClockFace(1.6f), Screen::ClockHand(1.6f)); }, 0xfd7da3cb14bd8257ull},
        {"pill and flash", [] { return Hash(Screen::Pill(1.9f), Screen::FlashVignette()); }, 0xb3154c56de7f503cull},
    };
    return cases;
}

TEST(PaintedArtTest, EveryPictureAndMeshIsTheApprovedOne) {
    for (const Case& c : Cases()) {
        const std::uint64_t got = c.hash();
        // The text needs 22 characters: 2 for the prefix, 16 digits, 3 for the suffix and the
        // closing null.
        char shown[24];
        // Printed in the table's own literal form, so an intended new value can be copied straight
        // in. The cast matches %llx on platforms where the 64-bit type is unsigned long.
        std::snprintf(shown, sizeof shown, "0x%016llxull", static_cast<unsigned long long>(got));
        // A mismatch does not stop the loop, so one run lists every case that changed.
        EXPECT_EQ(got, c.expected) << c.what << " hashes to " << shown;
    }
}

// The same pictures with the disk cache on: the first pass paints and keeps
// them, the second takes every one it can from the files. Pictures told apart
// only by their painters' arguments would come back as each other here.
TEST(PaintedArtTest, PicturesKeptOnDiskComeBackTheSame) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("painted-art-cache-" + std::to_string(::getpid()));
    // Process ids get reused; files left under the same name would let the first pass load
    // pictures instead of painting them. A folder that does not exist is no error here.
    std::filesystem::remove_all(folder);
    Engine::TextureCache::SetFolder(folder.string());
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : Cases()) EXPECT_EQ(c.hash(), c.expected) << c.what << " in pass " << pass;
        // Flushing comes before the second pass and before the check for files, since both depend
        // on what the first pass kept.
        Engine::TextureCache::Flush();
    }
    // Without this, a cache that wrote nothing would pass, because both passes would simply paint.
    EXPECT_FALSE(std::filesystem::is_empty(folder));
    // The folder setting outlives this test, so it is changed before the folder it names is
    // deleted.
    Engine::TextureCache::SetFolder("");
    std::filesystem::remove_all(folder);
}

}  // namespace
