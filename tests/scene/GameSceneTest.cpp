// The game's real scene on the headless backend, played through the mouse.
#include <gtest/gtest.h>

#include <algorithm>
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
    explicit Played(int width = 1280, int height = 720) : GameSceneFixture(width, height) {
        host.Run(2);
        parts.spawnPoints->Initialize();
        parts.pizzaSpawner->Go();
        host.Run(3);
    }
    ~Played() { Engine::Screen::SetResolution(1280, 720); }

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

// A pizza is a disc of radius 2 facing the camera. Whatever the aspect, it must
// come in from below the visible bottom edge and be judged dropped only once it
// is wholly out of view again; the field-of-view lock moves that edge from
// y = -9 (16:9 and wider) down to y = -12 (4:3).
TEST(GameScene, PizzasSpawnAndDropWhollyBelowTheVisibleBottomOnEveryAspect) {
    struct Case {
        const char* name;
        int width, height;
    };
    constexpr Case Cases[] = {{"4:3", 1024, 768}, {"16:10", 1280, 800}, {"16:9", 1280, 720}, {"2:1", 1440, 720}};
    constexpr float Radius = 2;
    for (const Case& c : Cases) {
        Played p(c.width, c.height);
        // the visible bottom edge on the play plane, 30 units in front of the camera
        const float bottom = p.parts.worldCamera->ViewportToWorldPoint({0.5f, 0, 30}).y;
        // the part of the disc above the bottom edge, in units of height
        auto visible = [&](float y) { return std::clamp(y + Radius - bottom, 0.0f, 2 * Radius); };

        Brascotto::Pizza& pizza = Launch(p);
        const float spawnY = pizza.Parts[0]->transform().position().y;
        EXPECT_LT(visible(spawnY), 1e-3f) << c.name << ": at spawn (y " << spawnY << ", bottom edge " << bottom << ")";

        float y = spawnY, highest = spawnY;
        const bool dropped = p.host.RunUntil(
            [&] {
                y = pizza.Parts[0]->transform().position().y;
                highest = std::max(highest, y);
                return pizza.IsDead();
            },
            60 * 5);
        ASSERT_TRUE(dropped) << c.name;
        EXPECT_GT(highest - Radius, bottom) << c.name << ": the whole pizza came into view";
        EXPECT_LT(visible(y), 1e-3f) << c.name << ": when dropped (y " << y << ", bottom edge " << bottom << ")";
    }
}
