/*
 * Spawns slice bursts through the manager's static functions and checks which pool answers, where
 * the burst appears and what its particle systems do. A spawn goes through the one registered
 * manager to the pool of its kind, which hands out its members in turn; the member is moved and
 * played within the call, so most checks need no frame after it. EffectScene wires three pools of
 * two bursts each, filled by BuildEffect.
 */
#include <gtest/gtest.h>

#include "effects/SliceEffect.h"
#include "effects/SliceEffectManager.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"
#include "spawning/Pool.h"

using Brascotto::SliceEffect;
using Brascotto::SliceEffectManager;

namespace {

// particles per system; every particle lives at least 0.4 s
constexpr int BURST = 5;

// a burst of two particle systems
Engine::GameObject& BuildEffect(Engine::Scene& scene, Engine::Transform* parent) {
    // Serves as the pools' _template, so its signature has to match that field. The scene creates
    // the object, and the caller gets only a reference.
    auto& go = scene.CreateObject("SliceEffect", parent);
    auto& effect = go.AddComponent<SliceEffect>();
    for (const char* name : {"Crumbs", "Cheese"}) {
        auto& system = scene.CreateObject(name, &go.transform()).AddComponent<Engine::ParticleSystem>();
        system.burstCount = BURST;
        effect._particles.push_back(&system);
    }
    return go;
}

// the three kinds, each a ring of two bursts
struct EffectScene {
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    SliceEffectManager* manager = nullptr;
    Pool* bonus = nullptr;
    Pool* slowMo = nullptr;
    Pool* cut = nullptr;

    EffectScene() {
        scene.BeginBuild();
        auto& go = scene.CreateObject("Effects");
        manager = &go.AddComponent<SliceEffectManager>();
        // Walks over the addresses of the three fields, so that each pass fills in one of them
        // with a new pool of its own.
        for (Pool** pool : {&bonus, &slowMo, &cut}) {
            auto& holder = scene.CreateObject("Pool", &go.transform());
            *pool = &holder.AddComponent<Pool>();
            (*pool)->_poolRoot = &holder.transform();
            (*pool)->_poolSize = 2;
            (*pool)->_managed = false;
            (*pool)->_template = BuildEffect;
        }
        manager->_bonusSliceEffectPool = bonus;
        manager->_slowMoSliceEffectPool = slowMo;
        manager->_sliceEffectPool = cut;
        scene.EndBuild();
        // Gives the manager and the pools their first step before a test spawns anything.
        host.Frame();
    }

    // Gives null if the member is not a SliceEffect, which the first test asserts against before
    // using it.
    static SliceEffect* At(const Pool* pool, int i) { return dynamic_cast<SliceEffect*>(pool->PoolAt(i)); }
    static int Particles(const SliceEffect* effect) {
        int n = 0;
        for (const auto* system : effect->_particles) n += system->particleCount();
        return n;
    }
    // True only if no system is idle; an effect without systems would count as playing too.
    static bool Playing(const SliceEffect* effect) {
        for (const auto* system : effect->_particles)
            if (!system->isPlaying()) return false;
        return true;
    }
};

}  // namespace

TEST(SliceEffectManager, EachSpawnPlaysTheNextBurstOfItsOwnPoolWhereTheCutWas) {
    EffectScene s;
    ASSERT_EQ(SliceEffectManager::instance(), s.manager);
    struct Case {
        void (*spawn)(const Engine::Vector3&);
        Pool* pool;
    };
    const Case cases[] = {{SliceEffectManager::SpawnSliceEffect1, s.cut},
                          {SliceEffectManager::SpawnSliceEffect2, s.bonus},
                          {SliceEffectManager::SpawnSliceEffect3, s.slowMo}};
    // A different x for each kind, so a burst placed by another case's spawn would not match.
    float x = 1;
    for (const Case& c : cases) {
        c.spawn({x, 2, 0});
        SliceEffect* effect = EffectScene::At(c.pool, 0);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->transform().position(), Engine::Vector3(x, 2, 0));
        EXPECT_TRUE(EffectScene::Playing(effect));
        // Two systems of five particles make 10, already there before any frame has run.
        EXPECT_EQ(EffectScene::Particles(effect), 2 * BURST);
        EXPECT_FALSE(EffectScene::At(c.pool, 1)->_particles[0]->isPlaying()) << "one burst per spawn";
        x += 1;
    }
}

TEST(SliceEffectManager, TheRingComesRoundAndRestartsABurstStillPlaying) {
    EffectScene s;
    SliceEffectManager::SpawnSliceEffect1({1, 0, 0});
    SliceEffectManager::SpawnSliceEffect1({2, 0, 0});
    // Ten frames are about 0.17 s, well within the 0.4 s each particle lives at least, so none has
    // died yet.
    s.host.Run(10);
    SliceEffect* first = EffectScene::At(s.cut, 0);
    ASSERT_EQ(EffectScene::Particles(first), 2 * BURST);

    // With two members the third spawn is back at index 0. Its 10 living particles stay and 10 new
    // ones join them, 20 in all, while the second burst keeps its place.
    SliceEffectManager::SpawnSliceEffect1({3, 0, 0});
    EXPECT_EQ(first->transform().position(), Engine::Vector3(3, 0, 0));
    EXPECT_EQ(EffectScene::Particles(first), 4 * BURST) << "a fresh burst on top of the running one";
    for (const auto* system : first->_particles) EXPECT_TRUE(system->isEmitting());
    EXPECT_EQ(EffectScene::At(s.cut, 1)->transform().position(), Engine::Vector3(2, 0, 0));
}

TEST(SliceEffectManager, WithoutAManagerOrPoolASpawnShowsNothing) {
    { EffectScene s; }
    // The scene in the block above is already gone, and its manager must have cleared the instance
    // with it, or the spawn below would use a dangling pointer.
    EXPECT_EQ(SliceEffectManager::instance(), nullptr);
    SliceEffectManager::SpawnSliceEffect1({0, 0, 0});

    EffectScene s;
    // Only the manager's link is cut; the pool still exists, so its first burst can be checked for
    // having stayed idle.
    s.manager->_bonusSliceEffectPool = nullptr;
    SliceEffectManager::SpawnSliceEffect2({0, 0, 0});
    EXPECT_FALSE(EffectScene::At(s.bonus, 0)->_particles[0]->isPlaying());
}

TEST(SliceEffectManager, ASecondManagerDoesNotTakeOverTheFirst) {
    EffectScene s;
    s.scene.BeginBuild();
    auto& other = s.scene.CreateObject("Other").AddComponent<SliceEffectManager>();
    s.scene.EndBuild();
    s.host.Frame();
    // The first manager to register keeps the place, and the second one's going must not clear it.
    EXPECT_EQ(SliceEffectManager::instance(), s.manager);
    s.scene.Destroy(other.gameObject());
    EXPECT_EQ(SliceEffectManager::instance(), s.manager);
}
