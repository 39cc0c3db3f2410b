// The game's real scene on the headless backend, for tests of whole games.
//
// A game is started as a player starts it, through the menus (the language
// on a first start, then Start); the world waits until the game plays. Cuts
// are mouse strokes across a piece, through the slicer, as a player makes them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pizza/Pizza.h"
#include "pizza/PizzaPart.h"
#include "pizza/PizzaSlice.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"
#include "rules/Game.h"
#include "rules/PersistentStats.h"
#include "scene/GameScene.h"
#include "../scene/MenuTaps.h"

namespace GameTest {

using Brascotto::Game;
using Brascotto::Pizza;
using Brascotto::PizzaPart;
using Engine::Vector2;
using Engine::Vector3;

struct GameWorld {
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    Brascotto::GameScene parts;
    Game* game = nullptr;

    GameWorld() {
        // a data folder of its own: the flow loads the statistics file at start
        static int worlds = 0;
        static const std::string base = Engine::Application::dataPath();
        const std::string folder = base + "/world-" + std::to_string(++worlds);
        std::filesystem::remove_all(folder);
        Engine::Application::SetDataPath(folder);
        Engine::Screen::SetResolution(1280, 720);
        Engine::Application::SetPlatform(Engine::RuntimePlatform::DesktopHost);
        Brascotto::PersistentStats::ResetAll();
        Engine::Audio::ResetCounts();
        parts = Brascotto::BuildGameScene(scene);
        game = parts.game;
    }

    // through the menus into a game
    void StartGame() { ASSERT_TRUE(MenuTaps::StartGame(host, parts)) << parts.main->stateName(); }

    // frames until the game plays (after its get-ready messages)
    void UntilPlaying() {
        if (parts.main->state() != Brascotto::Main::STATE::SHOWING_GAME) StartGame();
        ASSERT_TRUE(host.RunUntil([&] { return game->state() == Game::STATE::IDLE; }, 60 * 10));
    }

    // the next pizza that flies
    Pizza* NextPizza(int maxFrames = 60 * 5) {
        host.RunUntil([&] { return !game->spawnedPizzas().empty(); }, maxFrames);
        return game->spawnedPizzas().empty() ? nullptr : game->spawnedPizzas().front();
    }

    static Vector3 Middle(const PizzaPart& part) {
        Vector3 sum(0);
        for (const auto* s : part.Slices) sum += s->_renderer->bounds().center;
        return part.Slices.empty() ? part.transform().position() : sum / static_cast<float>(part.Slices.size());
    }

    // A mouse stroke across the piece, following its flight; returns when it is done.
    // It runs along `along` (left to right by default), which a caller turns to keep
    // clear of the piece's neighbours.
    void Cut(const PizzaPart& part, float halfLength = 2.5f, Vector2 along = {1, 0}) {
        host.RunUntil([&] {
            for (const auto* s : part.Slices)
                if (s->state() != Brascotto::PizzaSlice::STATE::IDLE) return false;
            return true;
        }, 60);
        const Vector3 middle = Middle(part);
        const Vector3 v = part.Body->velocity;
        const Vector3 g = scene.physics().gravity;
        std::vector<Vector2> points;
        constexpr int N = 9;
        for (int i = 0; i < N; ++i) {
            const float t = (i + 1) / 60.0f;
            const float u = -halfLength + 2 * halfLength * i / (N - 1);
            const Vector3 at = middle + v * t + g * (0.5f * t * t) + Vector3(glm::normalize(along) * u, 0);
            const Vector3 s = parts.worldCamera->WorldToScreenPoint(at);
            points.push_back({s.x, s.y});
        }
        host.Drag(points);
        host.Run(N + 2);
    }

    // a stroke across part that runs square to the line toward its neighbour, so it misses it
    void CutAwayFrom(const PizzaPart& part, const PizzaPart& neighbour, float halfLength) {
        const Vector3 d = Middle(part) - Middle(neighbour);
        Cut(part, halfLength, Vector2(-d.y, d.x));
    }

    // waits until the pizza rises into the upper half of the screen
    void UntilHigh(const Pizza& pizza) {
        host.RunUntil([&] { return Middle(*pizza.Parts[0]).y > 1.5f || pizza.Parts[0]->Body->velocity.y < 0; }, 120);
    }
};

}  // namespace GameTest
