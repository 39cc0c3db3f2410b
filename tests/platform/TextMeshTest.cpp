/*
 * These tests check font coverage and metrics first, then the text layout built on them. A
 * TextMesh combines its font, text, character size, line spacing, anchor and alignment into glyph
 * quads from Layout and a block from localBounds, which bounds carries into the world through the
 * transform. Inputs are plain fields or SetText, and the next read must reflect them without a
 * separate update call. Most expected widths are computed from the font itself, not written as
 * fixed numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Font.h"
#include "platform/Scene.h"
#include "platform/TextMesh.h"

using Engine::Font;
using Engine::TextAlignment;
using Engine::TextAnchor;
using Engine::TextMesh;

namespace {

// The font must be installed at this path on the machine that runs the tests.
const char* const DejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(Font, DefaultFaceCoversLatinCyrillicAndChinese) {
    const auto font = Font::Default();
    ASSERT_NE(font, nullptr);
    // The unary plus turns the character into a plain integer, so a failure prints its code point.
    for (char32_t cp : {U'A', U'z', U'Ж', U'я', U'中', U'文', U'披'}) EXPECT_TRUE(font->HasGlyph(cp)) << +cp;
    // Loading the same path and face index again must give the same font object, not a second
    // copy.
    EXPECT_EQ(Font::Default(), Font::Load(font->path(), font->faceIndex()));
}

TEST(Font, MissingGlyphIsDetectedNotBoxed) {
    const auto dejavu = Font::Load(DejaVu);
    ASSERT_NE(dejavu, nullptr);
    EXPECT_TRUE(dejavu->HasGlyph(U'Ж'));
    EXPECT_TRUE(dejavu->Glyph(U'Ж').provided);
    EXPECT_FALSE(dejavu->HasGlyph(U'中'));
    // Glyph may be asked for a character the face lacks; the provided flag tells the caller to
    // look elsewhere.
    EXPECT_FALSE(dejavu->Glyph(U'中').provided);
}

TEST(Font, MetricsAreInLineHeights) {
    const auto font = Font::Load(DejaVu);
    ASSERT_NE(font, nullptr);
    EXPECT_GT(font->ascent(), 0.5f);
    EXPECT_LT(font->ascent(), 1.0f);
    const auto m = font->Glyph(U'M');
    EXPECT_GT(m.maxY, 0.5f);
    EXPECT_LE(m.maxY, font->ascent() + 0.02f);
    // M stands on the baseline, so its lowest ink is at about zero and heights are measured
    // upwards from there.
    EXPECT_NEAR(m.minY, 0.0f, 0.02f);
    EXPECT_GT(font->LineWidth("WWW"), font->LineWidth("iii"));
    // A line's width is the sum of the advances plus the kerning between neighbours, not the
    // extent of the ink.
    EXPECT_NEAR(font->LineWidth("ab"),
                font->Glyph(U'a').advance + font->Glyph(U'b').advance + font->Kerning(U'a', U'b'), 1e-6f);
    // an unreadable file is a null font and a log line, not a crash
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
}

class TextMeshTest : public ::testing::Test {
protected:
    // The scene owns the component, so the returned reference is good until the test ends.
    TextMesh& Text(const std::string& s, const char* fontPath = DejaVu) {
        auto& t = scene.CreateObject("text").AddComponent<TextMesh>();
        t.font = Font::Load(fontPath);
        t.SetText(s);
        return t;
    }
    Engine::Scene scene;
};

TEST_F(TextMeshTest, WidthComesFromTheFontsAdvances) {
    auto& t = Text("ab");
    t.characterSize = 2;
    const float narrow = t.localBounds().size().x;
    EXPECT_NEAR(narrow, 2 * t.font->LineWidth("ab"), 1e-4f);
    t.SetText("ab ab ab");
    // Three times "ab" plus two blanks has to be wider than three times "ab" alone.
    EXPECT_GT(t.localBounds().size().x, 3 * narrow);
    // the block is as wide as its widest line
    t.SetText("ab\nab ab ab\nab");
    EXPECT_NEAR(t.localBounds().size().x, 2 * t.font->LineWidth("ab ab ab"), 1e-4f);
}

// The height is size * (1 + (lines - 1) * spacing): three lines at size 1 and spacing 1.5 give 1 +
// 2 * 1.5 = 4. A trailing newline opens another line, so "A\n" is 2 high.
TEST_F(TextMeshTest, LinesStackByCharacterSizeTimesSpacing) {
    struct Case {
        const char* text;
        float size, spacing, height;
    };
    const Case cases[] = {
        {"A", 1, 1, 1},          {"A\nB", 1, 1, 2},       {"A\nB", 2, 1, 4},
        {"A\nB\nC", 1, 1.5f, 4}, {"A\nB", 1, 0.5f, 1.5f}, {"A\n", 1, 1, 2},
    };
    // One mesh serves all the cases, so a block height kept from the previous case would fail the
    // next one.
    auto& t = Text("");
    for (const Case& c : cases) {
        t.SetText(c.text);
        t.characterSize = c.size;
        t.lineSpacing = c.spacing;
        EXPECT_NEAR(t.localBounds().size().y, c.height, 1e-5f)
            << c.text << " size " << c.size << " spacing " << c.spacing;
    }
}

TEST_F(TextMeshTest, AnchorPlacesTheBlockRelativeToTheOrigin) {
    auto& t = Text("Hello\nWorld");
    t.characterSize = 0.5f;
    const Engine::Vector3 size = t.localBounds().size();
    // where the block's left and top edges sit, as fractions of its width and height
    struct Case {
        TextAnchor anchor;
        float left, top;
    };
    // Since y points up, a top of 0 hangs the block below the origin and a top of 1 stands it on
    // the origin. A left of -0.5 centres it across the origin.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},     {TextAnchor::UpperCenter, -0.5f, 0},     {TextAnchor::UpperRight, -1, 0},
        {TextAnchor::MiddleLeft, 0, 0.5f}, {TextAnchor::MiddleCenter, -0.5f, 0.5f}, {TextAnchor::MiddleRight, -1, 0.5f},
        {TextAnchor::LowerLeft, 0, 1},     {TextAnchor::LowerCenter, -0.5f, 1},     {TextAnchor::LowerRight, -1, 1},
    };
    for (const Case& c : cases) {
        t.anchor = c.anchor;
        const Engine::Bounds b = t.localBounds();
        EXPECT_NEAR(b.min().x, c.left * size.x, 1e-4f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(b.max().y, c.top * size.y, 1e-4f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(b.size().x, size.x, 1e-4f);
        EXPECT_NEAR(b.size().y, size.y, 1e-4f);
        // the ink stays inside the block
        for (const auto& q : t.Layout()) {
            // Ink can reach a little past a glyph's advance, so the sides get more slack than the
            // top and bottom.
            EXPECT_GE(q.x0, b.min().x - 0.05f);
            EXPECT_LE(q.x1, b.max().x + 0.05f);
            EXPECT_GE(q.y0, b.min().y - 0.01f);
            EXPECT_LE(q.y1, b.max().y + 0.01f);
        }
    }
}

TEST_F(TextMeshTest, AlignmentPlacesShortLinesWithinTheBlock) {
    auto& t = Text("WWWWWW\nii");
    // With this anchor the block's left edge is at x = 0, so the expected midpoints can be given
    // as distances from that edge.
    t.anchor = TextAnchor::UpperLeft;
    const float width = t.localBounds().size().x;
    // Layout is called anew each time because the alignment changes between calls.
    const auto shortLine = [&] {
        // the two quads of "ii" come last
        const auto& q = t.Layout();
        return std::pair(q[q.size() - 2].x0, q.back().x1);
    };
    struct Case {
        TextAlignment alignment;
        float expectedMid;
    };
    const float iiWidth = t.font->LineWidth("ii");
    // With a block 6 wide and "ii" 0.5 wide, the midpoints would be 0.25, 3 and 5.75.
    const Case cases[] = {{TextAlignment::Left, iiWidth / 2},
                          {TextAlignment::Center, width / 2},
                          {TextAlignment::Right, width - iiWidth / 2}};
    for (const Case& c : cases) {
        t.alignment = c.alignment;
        const auto [x0, x1] = shortLine();
        EXPECT_NEAR((x0 + x1) / 2, c.expectedMid, 0.05f) << static_cast<int>(c.alignment);
    }
}

TEST_F(TextMeshTest, WorldBoundsFollowTheTransform) {
    auto& t = Text("Pizza");
    // The lower left anchor puts the block's minimum corner at the local origin, so scaling leaves
    // that corner exactly at the transform's position.
    t.anchor = TextAnchor::LowerLeft;
    t.transform().SetPosition({5, 1, 2});
    t.transform().SetLocalScale({2, 2, 2});
    const Engine::Bounds local = t.localBounds(), world = t.bounds();
    EXPECT_NEAR(world.min().x, 5, 1e-4f);
    EXPECT_NEAR(world.min().y, 1, 1e-4f);
    EXPECT_NEAR(world.center.z, 2, 1e-4f);
    EXPECT_NEAR(world.size().x, 2 * local.size().x, 1e-4f);
    EXPECT_NEAR(world.size().y, 2, 1e-4f);
}

TEST_F(TextMeshTest, LayoutIsKeptUntilAnInputChangesAndReusesItsBuffer) {
    auto& t = Text("Slices: 12");
    // This is a copy on purpose: a later Layout overwrites the mesh's own buffer, and the old
    // widths are needed for comparison.
    const auto first = t.Layout();
    const Engine::GlyphQuad* buffer = t.Layout().data();
    ASSERT_EQ(first.size(), 9u);  // the blank has no quad
    t.characterSize = 2;
    EXPECT_NEAR(t.Layout()[0].x1 - t.Layout()[0].x0, 2 * (first[0].x1 - first[0].x0), 1e-4f);
    // a text no longer than before is laid out in the same storage
    t.SetText("Slices: 3");
    EXPECT_EQ(t.Layout().size(), 8u);
    EXPECT_EQ(t.Layout().data(), buffer);
    t.SetText("");
    EXPECT_TRUE(t.Layout().empty());
    // An empty text has no size at all, not the height of one blank line.
    EXPECT_EQ(t.localBounds().size(), Engine::Vector3(0));
}

TEST_F(TextMeshTest, ChineseAndCyrillicGetRealGlyphsFromTheDefaultFont) {
    auto& t = Text("Пицца 披萨");
    t.font = nullptr;  // the default face
    const auto& quads = t.Layout();
    // Five Cyrillic and two Chinese characters make seven quads, as the blank gets none; that puts
    // the first Chinese one at index 5.
    ASSERT_EQ(quads.size(), 7u);
    for (const auto& q : quads) {
        EXPECT_GT(q.x1, q.x0);
        EXPECT_GT(q.y1, q.y0);
    }
    EXPECT_EQ(quads[5].codePoint, U'披');
    // ill-formed bytes lay out as replacement characters rather than stopping the text
    t.SetText(
        "a\xFF"
        "b");
    // The literal is split because a b directly after \xFF would be read as part of the hex
    // escape. A width above that of "ab" shows that the bad byte took up room and the b after it
    // was still laid out.
    EXPECT_GT(t.localBounds().size().x, Font::Default()->LineWidth("ab"));
}

}  // namespace
