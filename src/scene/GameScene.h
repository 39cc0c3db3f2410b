// Builds the game's scene: every object, its components, references and tuning values.
//
// The returned references are for the program (the autoplayer, the summary)
// and for tests; the game itself reaches its parts only through the wiring
// made here.
#pragma once

#include <array>

#include "rules/GameRules.h"
#include "scene/PlayingScreen.h"

namespace Engine {
class Camera;
class Scene;
}  // namespace Engine

namespace Kestravel::Core {
class SoundManager;
class SoundToggle;
}  // namespace Kestravel::Core
namespace Kestravel::GPG {
class LocalGamesClient;
}
namespace Kestravel::UI {
class TouchInput;
}
class SpawnPointManager;

namespace Brascotto {

class BonusItemSpawner;
class Game;
class GamesServicesOverlay;
class Main;
class MenuManager;
class PizzaSpawner;
class ScoreManager;
class Slicer;
class Splash;
class StorageNotice;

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
    // the top-level flow, on the object "Main" that the scene booter boots
    Main* main = nullptr;
    // the seven menus, the loading overlay and the logo; buttons are found
    // through its menus' _buttons by their Touch::ID
    MenuManager* menus = nullptr;
    Splash* splash = nullptr;
    // the one touch input of the UI camera
    Kestravel::UI::TouchInput* touchInput = nullptr;
    // the stand-in for the games service's own screens
    GamesServicesOverlay* overlay = nullptr;
    Kestravel::GPG::LocalGamesClient* gamesClient = nullptr;
    Kestravel::Core::SoundToggle* soundToggle = nullptr;
    // tells the player once when the browser keeps no progress
    StorageNotice* storageNotice = nullptr;
};

// the game played by `rules`: the game's own unless a test or tool asks for others
GameScene BuildGameScene(Engine::Scene& scene, const GameRules& rules = GameRules{});

}  // namespace Brascotto
