/*
 * Runs a table of life counts through one Lives component with three icon objects and checks after
 * each which icons are active; a negative count hides all three.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "rules/Lives.h"

TEST(Lives, TheFirstIconsShowAndTheRestHide) {
    struct Case {
        int lives;
        int shown;
    };
    const Case cases[] = {{3, 3}, {2, 2}, {1, 1}, {0, 0}, {-1, 0}, {5, 3}};
    Engine::Scene scene;
    auto& lives = scene.CreateObject("Lives").AddComponent<Brascotto::Lives>();
    for (int i = 0; i < 3; ++i) lives._icons.push_back(&scene.CreateObject("Icon" + std::to_string(i)));
    // The empty slot after the real icons means SetLives must cope with a null entry, also when 5
    // lives exceed the icons.
    lives._icons.push_back(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lives);
        lives.SetLives(c.lives);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(lives._icons[static_cast<std::size_t>(i)]->activeSelf(), i < c.shown);
    }
}
