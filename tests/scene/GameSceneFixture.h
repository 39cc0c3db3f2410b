// The game's real scene on the headless backend, for every test that plays
// or looks at the whole game.
//
// A game is started as a player starts it, through the menus (the language
// on a first start, then Start); Until and UntilPlaying wait for the session
// to get there. Cuts are mouse strokes across a piece, through the slicer, as
// a player makes them. Each fixture keeps the statistics and settings in a
// folder of its own, which the flow reads at start.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "localization/Texts.h"
#include "pizza/Pizza.h"
#include "pizza/PizzaPart.h"
#include "pizza/PizzaSlice.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/headless/HeadlessHost.h"
#include "rules/Game.h"
#include "rules/PersistentStats.h"
#include "scene/GameScene.h"
#include "scene/MenuTaps.h"

namespace GameSceneTest {

using Brascotto::Game;
using Brascotto::Pizza;
using Brascotto::PizzaPart;
using Engine::Vector2;
using Engine::Vector3;

// A fresh folder under the process's data folder, made the data folder while
// it lives, with the stored settings and the language read from it (so every
// fixture is a first start); declared before the scene, so it outlives it.
class OwnDataFolder {
public:
    OwnDataFolder() : _previous(Engine::Application::dataPath()) {
        static int folders = 0;
        _folder = _previous + "/game-scene-" + std::to_string(++folders);
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
        Engine::Application::SetDataPath(_folder);
        Kestravel::Language::Texts::ResetForTests();
        Engine::Settings::Load();
    }
    ~OwnDataFolder() {
        Engine::Application::SetDataPath(_previous);
        Kestravel::Language::Texts::ResetForTests();
        Engine::Settings::Load();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    OwnDataFolder(const OwnDataFolder&) = delete;
    OwnDataFolder& operator=(const OwnDataFolder&) = delete;

private:
    std::string _previous;
    std::string _folder;
};

struct GameSceneFixture {
    OwnDataFolder data;
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    Brascotto::GameScene parts;
    Game* game = nullptr;

    // a touch platform makes the slicers read fingers instead of the mouse
    explicit GameSceneFixture(int width = 1280, int height = 720,
                              Engine::RuntimePlatform platform = Engine::RuntimePlatform::DesktopHost,
                              const Brascotto::GameRules& rules = Brascotto::GameRules{}) {
        Engine::Screen::SetResolution(width, height);
        Engine::Application::SetPlatform(platform);
        Brascotto::PersistentStats::ResetAll();
        Engine::Audio::ResetCounts();
        parts = Brascotto::BuildGameScene(scene, rules);
        game = parts.game;
    }

    // frames until the session is in the given state; true when it got there
    bool Until(Game::STATE state, int frames = 60 * 10) {
        return host.RunUntil([&] { return game->state() == state; }, frames);
    }

    // through the menus into a game
    void StartGame() { ASSERT_TRUE(MenuTaps::StartGame(host, parts)) << parts.main->stateName(); }

    // frames until the game plays (after its get-ready messages)
    void UntilPlaying() {
        if (parts.main->state() != Brascotto::Main::STATE::SHOWING_GAME) StartGame();
        ASSERT_TRUE(Until(Game::STATE::IDLE));
    }

    // the next pizza that flies
    Pizza* NextPizza(int maxFrames = 60 * 5) {
        host.RunUntil([&] { return !game->spawnedPizzas().empty(); }, maxFrames);
        return game->spawnedPizzas().empty() ? nullptr : game->spawnedPizzas().front();
    }

    // where the world camera shows a world point, in pixels
    Vector2 Pixel(const Vector3& world) const {
        const Vector3 s = parts.worldCamera->WorldToScreenPoint(world);
        return {s.x, s.y};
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
        host.RunUntil(
            [&] {
                for (const auto* s : part.Slices)
                    if (s->state() != Brascotto::PizzaSlice::STATE::IDLE) return false;
                return true;
            },
            60);
        const Vector3 middle = Middle(part);
        const Vector3 v = part.Body->velocity;
        const Vector3 g = scene.physics().gravity;
        std::vector<Vector2> points;
        constexpr int N = 9;
        for (int i = 0; i < N; ++i) {
            const float t = (i + 1) / 60.0f;
            const float u = -halfLength + 2 * halfLength * i / (N - 1);
            points.push_back(Pixel(middle + v * t + g * (0.5f * t * t) + Vector3(glm::normalize(along) * u, 0)));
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

}  // namespace GameSceneTest
