/*
 * Plays the game from the status line alone, as a page would: it taps the reported button until a
 * game runs, then drags the mouse across a reported pizza and expects the cut counts and the score
 * to rise. The line is rebuilt and parsed anew at each look, because menus change and pizzas move
 * between frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "app/MenuPlayer.h"
#include "app/PageStatus.h"
#include "flow/Main.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "scene/GameSceneFixture.h"
#include "scene/MenuTaps.h"

using namespace GameSceneTest;

namespace {

// Parses the status of the moment, taking 60 frames to the second. Malformed JSON makes parse
// throw, which fails the test.
nlohmann::json Status(const GameSceneFixture& w, const Brascotto::MenuPlayer& guide) {
    return nlohmann::json::parse(Brascotto::PageStatus::Line(w.host.frames(), w.host.frames() / 60.0, w.parts.main,
                                                             w.game, w.parts.worldCamera, &guide, 0));
}

}  // namespace

// What a page reads is enough to play: tapping where "tap" points leads from
// the first menu into a game, and a stroke across the point "pizzas" gives
// for a pizza, following it, cuts that pizza.
TEST(PageStatus, ItsButtonAndPizzaPointsAreWhereThePlayerTapsAndCuts) {
    Engine::Random::Seed(5);
    GameSceneFixture w;
    // The guide is only asked where it would tap and is never driven; the test does the tapping
    // itself.
    const Brascotto::MenuPlayer guide(*w.parts.main, *w.parts.menus, *w.parts.uiCamera);
    nlohmann::json s = Status(w, guide);
    EXPECT_EQ(s["width"], 1280);
    EXPECT_EQ(s["height"], 720);
    EXPECT_FALSE(s["persisting"]) << "files on disk need no copy";
    EXPECT_FALSE(s["sound"]) << "the headless backend plays on the silent device";

    ASSERT_TRUE(w.host.RunUntil([&] { return Status(w, guide)["tap"].is_array(); }, 60 * 10));
    // At most three taps may be spent on the way; a fourth round fails instead of looping for
    // ever.
    for (int taps = 0; w.parts.main->state() != Brascotto::Main::STATE::SHOWING_GAME; ++taps) {
        ASSERT_LT(taps, 3) << w.parts.main->stateName();
        s = Status(w, guide);
        ASSERT_TRUE(s["tap"].is_array()) << w.parts.main->stateName();
        const auto from = w.parts.main->state();
        MenuTaps::TapAt(w.host, {s["tap"][0].get<float>(), s["tap"][1].get<float>()});
        ASSERT_TRUE(w.host.RunUntil([&] { return w.parts.main->state() != from; }, 120)) << w.parts.main->stateName();
        // The result is left unchecked because the next round asserts that there is a button, so
        // running out of frames still fails there.
        w.host.RunUntil(
            [&] {
                return w.parts.main->state() == Brascotto::Main::STATE::SHOWING_GAME ||
                       Status(w, guide)["tap"].is_array();
            },
            120);
    }
    EXPECT_TRUE(Status(w, guide)["tap"].is_null()) << "no menu to tap in play";

    // a pizza well inside the screen, then a stroke across it from left to right
    const auto inView = [](const nlohmann::json& p) {
        // The margins, 200 at the sides and 150 above and below on a 1280 by 720 screen, leave
        // room for a stroke reaching 180 to either side of where the pizza is first seen.
        return p[0].get<float>() > 200 && p[0].get<float>() < 1080 && p[1].get<float>() > 150 &&
               p[1].get<float>() < 570;
    };
    ASSERT_TRUE(w.host.RunUntil(
        [&] {
            const nlohmann::json t = Status(w, guide);
            for (const auto& p : t["pizzas"])
                if (inView(p)) return true;
            return false;
        },
        60 * 10));
    s = Status(w, guide);
    Engine::Vector2 at{0, 0};
    for (const auto& p : s["pizzas"])
        if (inView(p)) at = {p[0].get<float>(), p[1].get<float>()};
    // The three counts are summed so that a cut of any kind shows as a rise.
    const int cutsBefore = s["halves"].get<int>() + s["quarters"].get<int>() + s["slices"].get<int>();
    constexpr int Steps = 9;
    constexpr float Reach = 180;
    for (int i = 0; i < Steps; ++i) {
        // the pizza nearest to where it was, as it flies on
        float best = std::numeric_limits<float>::max();
        const nlohmann::json now = Status(w, guide);
        // The pizza is followed by position: the point closest to its last place becomes the new
        // one. With no pizzas listed, at stays where it was.
        for (const auto& p : now["pizzas"]) {
            const Engine::Vector2 q{p[0].get<float>(), p[1].get<float>()};
            if (const float d = glm::length(q - at); d < best) best = d, at = q;
        }
        // The offset runs from -180 at i = 0 through 0 at i = 4 to +180 at i = 8, in steps of 45,
        // and is added to the pizza's current place so that the stroke moves along with it.
        w.host.feed().SetMouse({at.x - Reach + 2 * Reach * i / (Steps - 1), at.y}, true);
        w.host.Frame();
    }
    w.host.feed().SetMouse(w.host.feed().mousePosition(), false);
    w.host.Run(3);
    s = Status(w, guide);
    EXPECT_GT(s["halves"].get<int>() + s["quarters"].get<int>() + s["slices"].get<int>(), cutsBefore);
    EXPECT_GT(s["score"].get<int>(), 0);
}
