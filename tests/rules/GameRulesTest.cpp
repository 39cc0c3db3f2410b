// The game built with other rules than its own: what the session does and
// what the HUD shows follow the one table, so no copy of a rule hides elsewhere.
#include <gtest/gtest.h>

#include <string>

#include "platform/GameObject.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "rules/Game.h"
#include "rules/GameProbe.h"
#include "rules/GameRules.h"
#include "rules/Lives.h"
#include "rules/PersistentStats.h"
#include "scene/GameSceneFixture.h"

namespace {

using Brascotto::GameRules;
using Brascotto::PartList;
using GameSceneTest::GameSceneFixture;

int IconsShown(const Brascotto::Lives& lives) {
    int shown = 0;
    for (const Engine::GameObject* icon : lives._icons) shown += icon && icon->activeInHierarchy() ? 1 : 0;
    return shown;
}

struct Case {
    const char* name;
    GameRules rules;
    // the countdown's first reading
    const char* countdown;
};

GameRules OtherRules() {
    GameRules r;
    r.lives = 4;
    r.extraLifeScore = 1000;
    r.slowMoSeconds = 10;
    r.levels[0][0] = {PartList::EIGHT_SLICES, 2};
    return r;
}

TEST(GameRules, TheSessionAndTheHudFollowTheRulesTheGameIsBuiltWith) {
    const Case cases[] = {
        {"the game's own", GameRules{}, "07:00"},
        {"four lives, ten seconds of slow motion, eighths first", OtherRules(), "10:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSceneFixture w(1280, 720, Engine::RuntimePlatform::DesktopHost, c.rules);
        w.UntilPlaying();
        const GameRules& r = c.rules;

        // lives: as many at the start, one icon for each, all shown
        EXPECT_EQ(w.game->lives(), r.lives);
        ASSERT_NE(w.parts.screen.lives, nullptr);
        EXPECT_EQ(static_cast<int>(w.parts.screen.lives->_icons.size()), r.lives);
        EXPECT_EQ(IconsShown(*w.parts.screen.lives), r.lives);

        // the first wave asks for the rules' cut and count
        ASSERT_NE(w.game->currentWave(), nullptr);
        EXPECT_EQ(w.game->currentWave()->Config, r.levels[0][0].cut);
        EXPECT_EQ(w.game->wantedThisWave(), r.levels[0][0].count);

        // an extra life after the rules' score, never past the rules' lives
        Brascotto::GameProbe(*w.game).SetLives(r.lives - 1);
        Brascotto::PersistentStats::SessionScore = r.extraLifeScore;
        w.host.Frame();
        EXPECT_EQ(w.game->lives(), r.lives);
        Brascotto::PersistentStats::SessionScore = 2 * r.extraLifeScore;
        w.host.Frame();
        EXPECT_EQ(w.game->lives(), r.lives) << "no life above the rules' number";
        EXPECT_EQ(IconsShown(*w.parts.screen.lives), r.lives);

        // slow motion: its countdown starts at the rules' length and lasts it in real time
        w.game->SlowMo();
        w.host.Frame();
        ASSERT_TRUE(w.game->slowMoOn());
        EXPECT_FLOAT_EQ(Engine::Time::Scale(), r.slowMoScale);
        EXPECT_EQ(w.game->_slowMoTimer->text(), c.countdown);
        const float start = Engine::Time::UnscaledTime() - 1 / 60.0f;
        ASSERT_TRUE(w.host.RunUntil([&] { return !w.game->slowMoOn(); }, static_cast<int>(60 * (r.slowMoSeconds + 1))));
        EXPECT_NEAR(Engine::Time::UnscaledTime() - start, r.slowMoSeconds, 0.05f);
    }
}

}  // namespace
