// Builds the game's scene: every object, its components, references and tuning values.
//
// The returned references are for the program (the autoplayer, the summary)
// and for tests; the game itself reaches its parts only through the wiring
// made here.
#pragma once

#include <array>

#include "scene/PlayingScreen.h"

namespace Engine {
class Camera;
class Scene;
}  // namespace Engine

namespace Kestravel::Core {
class SoundManager;
}
class SpawnPointManager;

namespace Brascotto {

class BonusItemSpawner;
class Game;
class PizzaSpawner;
class QuickStart;
class ScoreManager;
class Slicer;

struct GameScene {
    Engine::Camera* worldCamera = nullptr;
    Engine::Camera* uiCamera = nullptr;
    // finger 0 (also the mouse on the desktop) and finger 1
    std::array<Slicer*, 2> slicers{};
    SpawnPointManager* spawnPoints = nullptr;
    PizzaSpawner* pizzaSpawner = nullptr;
    Kestravel::Core::SoundManager* sound = nullptr;
    ScoreManager* score = nullptr;
    BonusItemSpawner* bonusSpawner = nullptr;
    Game* game = nullptr;
    // the chef, the bubbles, the box pile, the lives, the flash and the slow-motion display
    PlayingScreen screen;
    // plays game after game until the menus exist
    QuickStart* flow = nullptr;
};

GameScene BuildGameScene(Engine::Scene& scene);

}  // namespace Brascotto
