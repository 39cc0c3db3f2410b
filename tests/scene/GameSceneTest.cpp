// The game's real scene on the headless backend, played through the mouse.
#include <gtest/gtest.h>

#include <vector>

#include "pizza/Pizza.h"
#include "pizza/PizzaPart.h"
#include "platform/Audio.h"
#include "rules/PersistentStats.h"
#include "scene/GameScene.h"
#include "scene/GameSceneFixture.h"
#include "scene/SoundClips.h"
#include "spawning/PizzaSpawner.h"
#include "spawning/SpawnPointManager.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

// the game's scene with the pizza spawner started by hand, for pizzas
// launched one at a time
struct Played : GameSceneTest::GameSceneFixture {
    Played() {
        host.Run(2);
        parts.spawnPoints->Initialize();
        parts.pizzaSpawner->Go();
        host.Run(3);
    }

    // a mouse drag across a world point, left to right, 13 frames long
    void DragAcross(const Vector3& at) {
        std::vector<Vector2> points;
        for (int i = 0; i <= 12; ++i) points.push_back(Pixel(at + Vector3(-4 + 8 * i / 12.0f, 0.4f, 0)));
        host.Drag(points);
    }
};

Brascotto::Pizza& Launch(Played& p) {
    auto* pizza = dynamic_cast<Brascotto::Pizza*>(p.parts.pizzaSpawner->Spawn());
    EXPECT_NE(pizza, nullptr);
    return *pizza;
}

}  // namespace

TEST(GameScene, AMouseDragAcrossAFlyingPizzaHalvesItWithSoundAndPoints) {
    Played p;
    Brascotto::Pizza& pizza = Launch(p);
    // rises to the upper part of the screen
    p.host.Run(60);
    const Vector3 c = pizza.Parts[0]->transform().position();
    ASSERT_GT(c.y, 0) << "the pizza rises into the upper half";

    p.DragAcross(c);
    ASSERT_TRUE(p.host.RunUntil([&] { return pizza.Halves == 2; }, 20));
    EXPECT_EQ(pizza.Quarters, 0);
    EXPECT_EQ(Brascotto::PersistentStats::SessionScore, 5);
    EXPECT_EQ(Engine::Audio::PlayCount("split"), 1);
    EXPECT_GE(Engine::Audio::PlayCount("swipe"), 1);
}

TEST(GameScene, PizzasFromOnePoolFlyOnTheirOwnLayersAndFallBackOut) {
    Played p;
    Brascotto::Pizza& a = Launch(p);
    p.host.Run(40);
    Brascotto::Pizza& b = Launch(p);
    EXPECT_NE(&a, &b);
    EXPECT_NE(a.Parts[0]->gameObject().layer(), b.Parts[0]->gameObject().layer());
    // uncut pizzas are in the air about 2.5 to 3.5 s, then gone below the screen
    const bool dead = p.host.RunUntil([&] { return a.IsDead(); }, 60 * 4);
    EXPECT_TRUE(dead);
    EXPECT_GT(p.host.frames(), 5 + 60 * 2.3);
}
