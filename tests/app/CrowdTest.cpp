// --crowd: the real game scene keeps the asked-for number of pizzas in the air
// while the built-in player cuts them, and no dropped or wrongly cut pizza
// costs a life.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Autoplayer.h"
#include "app/Crowd.h"
#include "platform/Random.h"
#include "rules/GameRules.h"
#include "rules/PersistentStats.h"
#include "scene/GameSceneFixture.h"
#include "scene/WorldDesign.h"

using namespace GameSceneTest;
using S = Brascotto::PersistentStats;

TEST(Crowd, KeepsThePizzasInTheAirAndTheLives) {
    // frames watched once the crowd is up: several flights of every pizza
    constexpr int Watched = 400;
    // One pizza is thrown a step, so pizzas that land or are judged in the same
    // frame are made good over the next ones; the more there are in the air,
    // the more often they come down together and the lower the mean.
    struct Case {
        int pizzas;
        double leastMean;
    };
    for (const auto [pizzas, leastMean] : {Case{10, 9.9}, Case{40, 39.0}}) {
        Engine::Random::Seed(5);
        GameSceneFixture w;
        Brascotto::Crowd crowd(w.parts, pizzas);
        w.UntilPlaying();
        ASSERT_FALSE(HasFatalFailure()) << pizzas;
        Brascotto::Autoplayer player(*w.game, *w.parts.worldCamera, w.parts.bonusSpawner, w.scene.physics().gravity);
        auto frame = [&] {
            player.Drive(w.host.feed());
            w.host.Frame();
            crowd.AfterFrame();
            return static_cast<int>(w.game->spawnedPizzas().size());
        };
        // every pizza that leaves the air is counted as cut right, cut wrong or dropped
        auto gone = [] { return S::PizzasSlicedGood + S::PizzasSlicedBad + S::PizzasDropped; };
        // thrown one a step, the crowd is up after as many frames as it has pizzas
        int up = 0;
        for (int i = 0; i <= pizzas; ++i) up = frame();
        EXPECT_EQ(up, pizzas);
        const int framesBefore = crowd.playFrames();
        int sum = 0;
        for (int i = 0; i < Watched; ++i) {
            const int before = up, goneBefore = gone();
            up = frame();
            sum += up;
            // what left the air this step, and one thrown whenever that left fewer than the crowd
            const int left = before - (gone() - goneBefore);
            ASSERT_EQ(up, left + (left < pizzas ? 1 : 0)) << pizzas << " pizzas, frame " << i;
            ASSERT_EQ(w.game->lives(), Brascotto::GameRules{}.lives) << pizzas << " pizzas, frame " << i;
            ASSERT_EQ(w.game->state(), Game::STATE::IDLE) << pizzas << " pizzas, frame " << i;
        }
        const double mean = static_cast<double>(sum) / Watched;
        EXPECT_GE(mean, leastMean) << pizzas;
        // the crowd's own mean counts every frame of play, the filling ones too
        EXPECT_EQ(crowd.playFrames(), framesBefore + Watched);
        EXPECT_LT(crowd.meanInAirPlaying(), mean) << pizzas;
        // the rule was put to the test: pizzas fell or were cut wrong, and were cut right too
        EXPECT_GT(S::PizzasDropped + S::PizzasSlicedBad, 0) << pizzas;
        EXPECT_GT(S::PizzasSlicedGood, 0) << pizzas;
        // the copies past the game's own ten share its pizza layers, which the slicers cut
        for (const Pizza* pizza : w.game->spawnedPizzas())
            EXPECT_NE((1u << pizza->Parts[0]->gameObject().layer()) & Brascotto::World::PizzaLayerMask, 0u)
                << pizzas << " pizzas: layer " << pizza->Parts[0]->gameObject().layer();
    }
}
