// The menus' painted icons against the faces they sit on.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/SpriteRenderer.h"
#include "platform/Texture.h"
#include "scene/menus/MenuArt.h"

namespace {

using Brascotto::MenuArt::Tone;

struct Rgb {
    double r, g, b;
};

// relative luminance of an sRGB colour (WCAG 2)
double Luminance(Rgb c) {
    const auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double Contrast(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
Rgb At(const Engine::Texture& t, int x, int y) {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) + static_cast<std::size_t>(x)) * 4;
    return {t.rgba[i] / 255.0, t.rgba[i + 1] / 255.0, t.rgba[i + 2] / 255.0};
}

}  // namespace

// The sound switch's muted face reads at a glance: the icon's cream (the
// speaker, the badge's ring and its cross) stands at least 4.5:1 from the
// button's face around it, and the badge's red at least 4.5:1 from the cream
// cross drawn on it.
TEST(MenuArt, TheMutedSoundIconStandsOutAtFourAndAHalfToOne) {
    const auto icon = Brascotto::MenuArt::SoundIcon(false, 1.15f);
    const auto face = Brascotto::MenuArt::ButtonFace(Tone::QUIET, {1.6f, 1.6f});
    const Engine::Texture& it = *icon->texture;
    const Engine::Texture& ft = *face->texture;
    // the face's darkest and lightest fill where the icon lies (its middle band, inside the rim)
    double faceDark = 1, faceLight = 0;
    Rgb dark{}, light{};
    for (int y = ft.height / 4; y < ft.height * 3 / 4; ++y) {
        const Rgb c = At(ft, ft.width / 2, y);
        const double l = Luminance(c);
        if (l < faceDark) faceDark = l, dark = c;
        if (l > faceLight) faceLight = l, light = c;
    }
    int opaque = 0, crossPixels = 0;
    bool sawBadge = false;
    for (int y = 0; y < it.height; ++y)
        for (int x = 0; x < it.width; ++x) {
            const std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(it.width) + static_cast<std::size_t>(x)) * 4;
            if (it.rgba[i + 3] < 250) continue;
            ++opaque;
            const Rgb c = At(it, x, y);
            if (c.r > 0.5 && c.g < 0.2) {
                sawBadge = true;
                EXPECT_GE(Contrast(c, {1, 0.98, 0.92}), 4.5) << x << "," << y;
                continue;
            }
            EXPECT_GE(Contrast(c, dark), 4.5) << x << "," << y;
            EXPECT_GE(Contrast(c, light), 4.5) << x << "," << y;
            if (c.g > 0.9 && x > it.width * 0.6) ++crossPixels;
        }
    EXPECT_GT(opaque, it.width * it.height / 10);
    ASSERT_TRUE(sawBadge);
    EXPECT_GT(crossPixels, 20);
}
