/*
 * Checks how two number displays, one built of sprites and one of meshes, turn an int into a row
 * of glyphs. A test builds a scene between BeginBuild and EndBuild, sets the component's fields
 * there, and runs a headless frame so that the places exist before it reads them. What a place
 * shows is read back as a string, and where it stands as a transform position. One table of glyph
 * cases serves both displays. The layout tests are separate, because the two differ in where a row
 * starts and in what setting an unchanged value does.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "effects/MeshNumber.h"
#include "effects/SpriteNumber.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"

using Kestravel::UI::MeshNumber;
using Kestravel::UI::SpriteNumber;

namespace {

// a sprite of the given world width at 100 pixels per unit
Engine::SpritePtr SpriteOfWidth(float width) {
    // A fresh object per call matters: Shown() tells glyphs apart by pointer, so ten digits of
    // equal width must still be ten different sprites.
    auto s = std::make_shared<Engine::Sprite>();
    s->width = width * 100;
    s->height = 100;
    return s;
}

// what the places show: 'P' the prefix, a digit, '.' nothing
template <typename Glyph, typename Number>
std::string Shown(const std::vector<Glyph>& glyphs, const Number& n) {
    // The string gets one character per place, so its length also checks how many places were
    // made. A glyph that is neither the prefix nor a digit stays '?', which no expected string
    // contains, so a stray glyph fails the comparison.
    std::string out;
    for (const auto& g : glyphs) {
        char c = '?';
        if (!g)
            c = '.';
        else if (g == n.Prefix)
            c = 'P';
        // The null check comes first because a digit left unset is null too, and an empty place
        // would otherwise match it and read as a digit.
        for (int d = 0; d < 10; ++d)
            if (g && g == n.Numbers[static_cast<std::size_t>(d)]) c = static_cast<char>('0' + d);
        out += c;
    }
    return out;
}

// A scene holding one sprite number, already past its first frame when the constructor returns.
// The host is built on the scene, so the scene has to be declared before it. The number pointer is
// only borrowed from the object in the scene.
struct SpriteNumberScene {
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    SpriteNumber* number = nullptr;

    // digits of width 0.5, a prefix of width 1
    explicit SpriteNumberScene(int maxDigits = 10, bool prefix = false, int value = 0) {
        scene.BeginBuild();
        auto& go = scene.CreateObject("Score");
        go.SetLayer(5);
        number = &go.AddComponent<SpriteNumber>();
        for (auto& n : number->Numbers) n = SpriteOfWidth(0.5f);
        if (prefix) number->Prefix = SpriteOfWidth(1);
        number->MaxDigits = maxDigits;
        // The value is written straight to the field rather than through SetNumber(), so the first
        // frame has to show it without any change being announced.
        number->_value = value;
        scene.EndBuild();
        host.Frame();
    }
    std::string shown() const {
        std::vector<Engine::SpritePtr> glyphs;
        // Places without a glyph are included with a null sprite, which Shown() turns into '.'.
        for (auto* r : number->sprites()) glyphs.push_back(r->sprite);
        return Shown(glyphs, *number);
    }
    float x(int place) const { return number->sprites()[static_cast<std::size_t>(place)]->transform().position().x; }
};

// The mesh counterpart of SpriteNumberScene, with a hook for the settings that only some tests
// need.
struct MeshNumberScene {
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    MeshNumber* number = nullptr;

    // digit cubes of size 0.4 (0.5 apart with the default spacing), a prefix cube of 0.9
    explicit MeshNumberScene(int maxDigits = 10, bool prefix = false, int value = 0,
                             const std::function<void(MeshNumber&)>& configure = {}) {
        scene.BeginBuild();
        auto& go = scene.CreateObject("Score");
        number = &go.AddComponent<MeshNumber>();
        for (auto& n : number->Numbers) n = Engine::Mesh::Cube(0.4f);
        if (prefix) number->Prefix = Engine::Mesh::Cube(0.9f);
        number->MaxDigits = maxDigits;
        number->_value = value;
        number->Material = std::make_shared<Engine::Material>();
        // Runs after the defaults and before EndBuild, so a test can override any of them and
        // still have its settings in place for the first layout. The default argument is an empty
        // function, hence the check.
        if (configure) configure(*number);
        scene.EndBuild();
        host.Frame();
    }
    std::string shown() const {
        std::vector<Engine::MeshPtr> glyphs;
        for (auto* f : number->filters()) glyphs.push_back(f->mesh);
        return Shown(glyphs, *number);
    }
    // World position of a place. The object stays at the origin unless configure moves it, so this
    // can be compared directly with the expected layout offsets.
    Engine::Vector3 at(int place) const {
        return number->filters()[static_cast<std::size_t>(place)]->transform().position();
    }
};

// One value and the string Shown() should give for it. The prefix uses up a place, and digits are
// kept from the front: 123 in three places with a prefix leaves two for digits and gives "P12".
// Digits come from the magnitude, and that of INT_MIN, 2147483648, does not fit in an int, so
// simply negating the value would overflow.
struct GlyphCase {
    const char* name;
    int value;
    int maxDigits;
    bool prefix;
    const char* shown;
};

// the same glyph choice for both displays: neither has a sign glyph
const GlyphCase glyphCases[] = {
    {"zero", 0, 3, false, "0.."},
    {"one digit", 7, 3, false, "7.."},
    {"every digit", 1234567890, 10, false, "1234567890"},
    {"prefix, then the leading digits", 123, 3, true, "P12"},
    {"more digits than places", 98765, 3, false, "987"},
    {"negative, without its sign", -42, 4, false, "42.."},
    {"the most negative int", INT_MIN, 10, false, "2147483648"},
    {"the most positive int", INT_MAX, 10, false, "2147483647"},
    {"the widest number behind a prefix", INT_MIN, 11, true, "P2147483648"},
    {"no places", 5, 0, false, ""},
    {"negative places", 5, -3, false, ""},
};

}  // namespace

TEST(SpriteNumber, ShowsTheDigitsOfItsValueInItsPlaces) {
    for (const GlyphCase& c : glyphCases) {
        SCOPED_TRACE(c.name);
        SpriteNumberScene s(c.maxDigits, c.prefix, c.value);
        EXPECT_EQ(s.shown(), c.shown) << "shown from the start";
        // The second scene starts from a value other than the one under test, so SetNumber()
        // brings a real change; a sprite number does not lay out again for the value it already
        // has.
        SpriteNumberScene later(c.maxDigits, c.prefix, c.value == 1 ? 2 : 1);
        later.number->SetNumber(c.value);
        later.host.Frame();
        EXPECT_EQ(later.shown(), c.shown) << "shown after SetNumber";
    }
}

// Scale is the glyph's size in the world, not relative to the parent. Under a parent scaled by 2,
// a Scale of (0.5, 0.25, 1) needs a local scale of (0.25, 0.125, 0.5).
TEST(SpriteNumber, MakesItsPlacesAsChildrenOnItsLayerAtScale) {
    Engine::Scene scene;
    Engine::HeadlessHost host(scene);
    scene.BeginBuild();
    auto& go = scene.CreateObject("Score");
    go.SetLayer(5);
    go.transform().SetLocalScale({2, 2, 2});
    auto& n = go.AddComponent<SpriteNumber>();
    n.MaxDigits = 3;
    n.Scale = {0.5f, 0.25f, 1};
    n._orderInLayer = 7;
    scene.EndBuild();
    host.Frame();
    // Fatal on failure, since the loop below dereferences these children.
    ASSERT_EQ(go.transform().childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Engine::Transform& child = *go.transform().GetChild(i);
        EXPECT_EQ(child.gameObject().name(), std::to_string(i));
        EXPECT_EQ(child.gameObject().layer(), 5);
        EXPECT_NEAR(glm::distance(child.lossyScale(), n.Scale), 0, 1e-6);
        EXPECT_EQ(n.sprites()[static_cast<std::size_t>(i)]->sortingOrder, 7);
    }
    EXPECT_EQ(n.sprites()[0]->sprite, nullptr) << "no glyphs set: nothing shown, nothing broken";
}

// Neighbouring centres lie half of one width plus half of the next apart: after a prefix of width
// 1, the first digit of width 0.5 is 0.5 + 0.25 = 0.75 further on, and the next 0.5 after that.
// Left alignment puts the first glyph's centre, not its edge, on the origin. Centring shifts the
// whole row and keeps the gaps: four digits at scale 2 are 1 apart, so they start at -1.5.
TEST(SpriteNumber, SpacesGlyphCentresByHalfTheirWidths) {
    struct Case {
        const char* name;
        int value;
        bool prefix;
        SpriteNumber::ALIGNMENT alignment;
        float scale;
        std::vector<float> x;
    };
    using A = SpriteNumber::ALIGNMENT;
    const Case cases[] = {
        {"equal widths, left", 123, false, A::LEFT, 1, {0, 0.5f, 1}},
        {"equal widths, centred", 123, false, A::CENTER, 1, {-0.5f, 0, 0.5f}},
        {"equal widths, centred, scaled", 1234, false, A::CENTER, 2, {-1.5f, -0.5f, 0.5f, 1.5f}},
        {"one glyph, centred", 5, false, A::CENTER, 1, {0}},
        {"a wide prefix, left", 12, true, A::LEFT, 1, {0, 0.75f, 1.25f}},
        {"a wide prefix, centred", 12, true, A::CENTER, 1, {-0.875f, -0.125f, 0.375f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Scene scene;
        Engine::HeadlessHost host(scene);
        scene.BeginBuild();
        auto& n = scene.CreateObject("Score").AddComponent<SpriteNumber>();
        for (auto& g : n.Numbers) g = SpriteOfWidth(0.5f);
        if (c.prefix) n.Prefix = SpriteOfWidth(1);
        // More places than any case fills, which shows that centring goes by the glyphs shown and
        // not by the places available.
        n.MaxDigits = 6;
        n._alignment = c.alignment;
        n.Scale = {c.scale, c.scale, 1};
        n._value = c.value;
        scene.EndBuild();
        host.Frame();
        for (std::size_t k = 0; k < c.x.size(); ++k)
            EXPECT_NEAR(n.sprites()[k]->transform().position().x, c.x[k], 1e-5) << "place " << k;
    }
}

TEST(SpriteNumber, RunsAlongItsOwnXAxis) {
    Engine::Scene scene;
    Engine::HeadlessHost host(scene);
    scene.BeginBuild();
    auto& go = scene.CreateObject("Score");
    go.transform().SetPosition({1, 2, 3});
    go.transform().SetEulerAngles({0, 0, 90});
    auto& n = go.AddComponent<SpriteNumber>();
    for (auto& g : n.Numbers) g = SpriteOfWidth(0.5f);
    n._alignment = SpriteNumber::ALIGNMENT::LEFT;
    n._value = 42;
    scene.EndBuild();
    host.Frame();
    EXPECT_NEAR(glm::distance(n.sprites()[1]->transform().position(), Engine::Vector3(1, 2.5f, 3)), 0, 1e-5);
}

TEST(SpriteNumber, LaysOutOnlyForANewValueAndRecoloursOnRequest) {
    SpriteNumberScene s(3, false, 100);
    EXPECT_EQ(s.shown(), "100");
    s.number->SetNumber(7);
    s.host.Frame();
    EXPECT_EQ(s.shown(), "7..") << "shrinking clears the places it no longer needs";

    // a glyph nudged by hand stays put while the value does not change
    Engine::Transform& glyph = s.number->sprites()[0]->transform();
    // A position no layout would produce, so it works as a marker: if it survives a frame, no
    // layout ran.
    glyph.SetLocalPosition({9, 9, 9});
    s.number->SetNumber(7);
    s.number->SetNumber(7);
    s.host.Frame();
    EXPECT_EQ(glyph.localPosition(), Engine::Vector3(9, 9, 9));

    s.number->Colour = Engine::Color(1, 0, 0, 0.5f);
    s.number->UpdateColour();
    s.host.Frame();
    // Covers the two places that show nothing as well, so a digit appearing there later already
    // has the right colour.
    for (auto* r : s.number->sprites()) EXPECT_EQ(r->color, s.number->Colour);
    EXPECT_EQ(glyph.localPosition(), Engine::Vector3(9, 9, 9)) << "a recolour is no layout";
}

TEST(MeshNumber, ShowsTheDigitsOfItsValuesMagnitudeInItsPlaces) {
    for (const GlyphCase& c : glyphCases) {
        SCOPED_TRACE(c.name);
        MeshNumberScene s(c.maxDigits, c.prefix, c.value);
        EXPECT_EQ(s.shown(), c.shown);
    }
}

// With cubes of 0.4 spaced 0.5 apart and scale 2, the step is 1. Unlike the sprites, a
// left-aligned row starts half a step before the origin, at -0.5, and reversing it keeps that
// start and only turns the steps: -0.5, -1.5, -2.5. The layout axis turns with MeshRotation, so x
// with glyphs turned 90 degrees about z runs along world y.
TEST(MeshNumber, LaysGlyphsOutAlongItsAxisEachWay) {
    struct Case {
        const char* name;
        MeshNumber::AXIS axis;
        bool reverse;
        MeshNumber::ALIGNMENT alignment;
        Engine::Vector3 meshRotation;
        // the world direction the layout axis points in
        Engine::Vector3 along;
        float positions[3];
    };
    using A = MeshNumber::ALIGNMENT;
    using X = MeshNumber::AXIS;
    // glyphs 0.5 apart, scale 2 on every axis
    const Case cases[] = {
        {"x, left", X::X, false, A::LEFT, {0, 0, 0}, {1, 0, 0}, {-0.5f, 0.5f, 1.5f}},
        {"x, left, reversed", X::X, true, A::LEFT, {0, 0, 0}, {1, 0, 0}, {-0.5f, -1.5f, -2.5f}},
        {"x, centred", X::X, false, A::CENTER, {0, 0, 0}, {1, 0, 0}, {-1.5f, -0.5f, 0.5f}},
        {"x, centred, reversed", X::X, true, A::CENTER, {0, 0, 0}, {1, 0, 0}, {0.5f, -0.5f, -1.5f}},
        {"y, left", X::Y, false, A::LEFT, {0, 0, 0}, {0, 1, 0}, {-0.5f, 0.5f, 1.5f}},
        {"z, centred", X::Z, false, A::CENTER, {0, 0, 0}, {0, 0, 1}, {-1.5f, -0.5f, 0.5f}},
        {"x of a glyph turned about z", X::X, false, A::LEFT, {0, 0, 90}, {0, 1, 0}, {-0.5f, 0.5f, 1.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshNumberScene s(3, false, 123, [&c](MeshNumber& n) {
            n._translationAxis = c.axis;
            n.ReverseDirection = c.reverse;
            n._alignment = c.alignment;
            n.MeshRotation = c.meshRotation;
            n.Scale = {2, 2, 2};
        });
        for (int k = 0; k < 3; ++k) {
            const Engine::Vector3 expected = c.along * c.positions[k];
            // Comparing whole vectors also catches drift off the layout axis, where the expected
            // offset is zero.
            EXPECT_NEAR(glm::distance(s.at(k), expected), 0, 1e-5) << "place " << k;
        }
    }
}

TEST(MeshNumber, GlyphsTakeTheMaterialAndTheWorldRotationWhateverTheParent) {
    MeshNumberScene s(2, false, 5, [](MeshNumber& n) {
        n.transform().SetEulerAngles({0, 45, 0});
        n.MeshRotation = {0, 0, 30};
    });
    for (auto* f : s.number->filters()) {
        // A quaternion and its negative are the same rotation, so the absolute value of the dot
        // product is compared with 1. The parent's 45 degrees about y must not show up in the
        // result.
        EXPECT_NEAR(glm::abs(glm::dot(f->transform().rotation(), Engine::Math::Euler(0, 0, 30))), 1, 1e-6);
        EXPECT_EQ(f->GetComponent<Engine::MeshRenderer>()->sharedMaterial, s.number->Material);
    }
}

// The opposite of the sprite number: setting an unchanged value does lay the glyphs out again, so
// a position set by hand lasts only until the next SetNumber() and frame.
TEST(MeshNumber, LaysOutAgainForTheSameValue) {
    MeshNumberScene s(3, false, 100);
    s.number->SetNumber(7);
    s.host.Frame();
    EXPECT_EQ(s.shown(), "7..");
    Engine::Transform& glyph = s.number->filters()[0]->transform();
    const Engine::Vector3 laidOut = glyph.localPosition();
    glyph.SetLocalPosition({9, 9, 9});
    s.number->SetNumber(7);
    s.host.Frame();
    EXPECT_EQ(glyph.localPosition(), laidOut);
}
