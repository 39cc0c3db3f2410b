/*
 * Runs an FPS component in a headless host at a fixed frame time and checks the rate it measures
 * and the text it writes. Each test builds a Meter and runs a counted number of frames, so the
 * expected rate is one over the frame time, 50 for 0.02 s. Readings are due on frame 101 and again
 * 101 frames later.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "platform/Scene.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessHost.h"
#include "utilities/FPS.h"

namespace {

using Kestravel::Tools::Debug::FPS;

struct Meter {
    // The scene has to stay declared ahead of the host, which is constructed from it.
    Engine::Scene scene;
    Engine::HeadlessHost host;
    FPS* fps = nullptr;
    Engine::TextMesh* text = nullptr;

    explicit Meter(float frameTime, bool withText = true) : host(scene, frameTime) {
        scene.BeginBuild();
        auto& go = scene.CreateObject("FPS");
        fps = &go.AddComponent<FPS>();
        if (withText) {
            text = &go.AddComponent<Engine::TextMesh>();
            fps->_debugText = text;
        }
        scene.EndBuild();
    }
};

// the number a reading's text starts with; NaN when it does not end in "FPS"
float Reading(const std::string& text) {
    // For texts under three characters the offset falls back to 0, as size() - 3 would wrap around
    // in unsigned arithmetic.
    const std::size_t suffix = text.size() >= 3 ? text.size() - 3 : 0;
    if (text.size() < 4 || text.compare(suffix, 3, "FPS") != 0) return NAN;
    float value = NAN;
    const auto result = std::from_chars(text.data(), text.data() + suffix, value);
    // The parse must end exactly at the suffix: "60 FPS" stops at the space and gives NaN, which
    // fails the near and equal checks.
    return result.ptr == text.data() + suffix ? value : NAN;
}

}  // namespace

TEST(FPSTest, TheFirstReadingShowsInThe101stFrame) {
    Meter m(1.0f / 60.0f);
    m.host.Run(100);
    EXPECT_EQ(m.text->text(), "");
    EXPECT_EQ(m.fps->fps(), 0);
    m.host.Frame();
    EXPECT_NEAR(Reading(m.text->text()), 60, 0.01) << m.text->text();
}

TEST(FPSTest, TheTextIsTheRateFollowedByFPS) {
    struct Case {
        float frameTime;
        float rate;
    };
    for (const Case c : {Case{1.0f / 60.0f, 60}, Case{0.02f, 50}, Case{0.1f, 10}, Case{1.0f / 30.0f, 30}}) {
        Meter m(c.frameTime);
        m.host.Run(101);
        const std::string& text = m.text->text();
        EXPECT_NEAR(Reading(text), c.rate, c.rate * 1e-4f) << text;
        // the shortest decimal that reads back as the measured float
        EXPECT_EQ(Reading(text), m.fps->fps()) << text;
        EXPECT_EQ(text.find(' '), std::string::npos) << "nothing between the number and FPS: " << text;
    }
}

TEST(FPSTest, ReadingsRepeatEvery101Frames) {
    Meter m(0.02f);
    m.host.Run(101);
    // A marker in place of the first reading shows whether the next 100 frames write anything.
    m.text->SetText("stale");
    m.host.Run(100);
    EXPECT_EQ(m.text->text(), "stale");
    m.host.Frame();
    EXPECT_NEAR(Reading(m.text->text()), 50, 0.01) << m.text->text();
}

TEST(FPSTest, ItMeasuresRealTimeWhilePaused) {
    Meter m(0.02f);
    Engine::Time::SetScale(0);
    m.host.Run(101);
    // The time scale is static and outlives this Meter, so it is put back for later tests.
    Engine::Time::SetScale(1);
    EXPECT_NEAR(Reading(m.text->text()), 50, 0.01) << m.text->text();
}

TEST(FPSTest, WithoutATextItStillMeasures) {
    Meter m(0.02f, false);
    m.host.Run(101);
    EXPECT_NEAR(m.fps->fps(), 50, 0.01);
    EXPECT_EQ(m.fps->text().substr(0, 2), "50");
}
