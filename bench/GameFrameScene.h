// The real game scene with a number of pizzas in the air and both slicers
// sweeping across them: every pizza is cut down to slices over a cycle of 240
// frames (4 s), then all are taken back and launched again. Shared by the
// frame benchmarks, so each measures the same scene.
//
// The pizza pool holds as many copies as there are pizzas. The game gives each
// copy a layer of its own and has ten of them, so copies past the tenth share
// the ten pizza layers in turn, as the slicers cut those layers only.
#pragma once

#include <cmath>
#include <filesystem>
#include <vector>

#include "pizza/Pizza.h"
#include "pizza/PizzaPart.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"
#include "rules/PersistentStats.h"
#include "scene/GameScene.h"
#include "scene/WorldDesign.h"
#include "spawning/PizzaSpawner.h"
#include "spawning/SpawnPointManager.h"

namespace Bench {

class GameFrameScene {
public:
    static constexpr int CycleFrames = 240;
    // one pass of a finger across the screen, then a frame lifted
    static constexpr int PassFrames = 14;

    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    Brascotto::GameScene parts;
    // the pizzas of the current cycle; an entry is null when the pool ran dry
    std::vector<Brascotto::Pizza*> pizzas;
    int frame = 0;

    explicit GameFrameScene(int pizzaCount) : pizzas(static_cast<std::size_t>(pizzaCount), nullptr) {
        // the sound switch is stored at start: keep it out of the working directory
        Engine::Application::SetDataPath((std::filesystem::temp_directory_path() / "brascotto-bench").string());
        Engine::Screen::SetResolution(1280, 720);
        // the split counts are this run's alone
        Brascotto::PersistentStats::ResetAll();
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
        parts = Brascotto::BuildGameScene(scene);
        parts.pizzaSpawner->_poolSize = pizzaCount;
        // copies past the game's ten take its ten pizza layers in turn, as the slicers cut those only
        parts.pizzaSpawner->SharedLayers = Brascotto::World::PizzaPoolSize;
        // the session and its flow stay out: this frame is the pizzas' and the slicers' alone
        scene.Find("Main")->SetActive(false);
        scene.Find("Game")->SetActive(false);
        // slow enough that the pizzas stay on the screen for the whole cycle
        scene.physics().gravity = {0, -1.5f, 0};
        host.Run(2);
        parts.spawnPoints->Initialize();
        parts.pizzaSpawner->Go();
        host.Run(3);
    }

    void Launch() {
        parts.pizzaSpawner->RecycleAll();
        const int count = static_cast<int>(pizzas.size());
        // rows of five columns per ten pizzas, filling the same part of the screen
        const int rows = count < 10 ? 2 : count / 5;
        for (int i = 0; i < count; ++i) {
            auto* p = static_cast<Brascotto::Pizza*>(parts.pizzaSpawner->Spawn());
            pizzas[static_cast<std::size_t>(i)] = p;
            if (!p) continue;
            const int row = i / 5;
            const float y = rows <= 2 ? (row == 0 ? 3.5f : -2.5f) : 3.5f - 6.0f * static_cast<float>(row) / (rows - 1);
            // drifting slowly
            p->Parts[0]->Body->velocity = {0, 1, 0};
            p->Parts[0]->transform().SetPosition({-12 + 6.0f * static_cast<float>(i % 5), y, 0});
        }
    }

    // finger 0 sweeps the rows left and right, finger 1 the columns up and down
    void Fingers() {
        Engine::InputFeed& feed = host.feed();
        const int pass = frame / PassFrames, step = frame % PassFrames;
        if (step == PassFrames - 1) {
            feed.FingerUp(0);
            feed.FingerUp(1);
            return;
        }
        const float t = static_cast<float>(step) / (PassFrames - 2);
        const float forward = pass % 2 ? 1 - t : t;
        const float row = (pass % 4) < 2 ? 3.5f : -2.0f;
        const float column = -12 + 6.0f * static_cast<float>(pass % 5);
        auto pixel = [&](Engine::Vector3 w) {
            const Engine::Vector3 s = parts.worldCamera->WorldToScreenPoint(w);
            return Engine::Vector2(s.x, s.y);
        };
        const Engine::Vector2 a = pixel({-15 + 30 * forward, row + 0.6f * std::sin(6.0f * t), 0});
        const Engine::Vector2 b = pixel({column + 0.5f * std::sin(5.0f * t), 7 - 12 * forward, 0});
        if (step == 0) {
            feed.FingerDown(0, a);
            feed.FingerDown(1, b);
        } else {
            feed.FingerMove(0, a);
            feed.FingerMove(1, b);
        }
    }

    void Frame() {
        if (frame % CycleFrames == 0) Launch();
        Fingers();
        host.Frame();
        ++frame;
    }
};

}  // namespace Bench
