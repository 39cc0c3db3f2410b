// What the builders of the menu screens share: the menus' drawing orders and
// sizes, a menu component on its own object, the dimmed view and the boards,
// the places in an arrangement, titles, texts anchored at one end, and the row
// of four counters that the game over and the statistics show. The screens
// are built by groups, a file each: the main menu's screens (MainMenuScreens),
// the menus of a game (GameMenuScreens) and the games service's overlay
// (GamesOverlayScreen); MenuScreens puts them all together.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "localization/MultiLanguageText.h"
#include "menus/BUTTONS.h"
#include "menus/MenuBase.h"
#include "menus/Touch.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"
#include "scene/SoundClips.h"
#include "scene/menus/MenuArt.h"
#include "scene/menus/MenuKit.h"

namespace Kestravel::Core {
class SoundToggle;
}
namespace Kestravel::GPG {
class LocalGamesClient;
}

namespace Brascotto {

class ExitConfirmMenu;
class GameOverMenu;
class GamesServicesOverlay;
class InGameMenu;
class LanguageMenu;
class MainMenu;
class PauseMenu;
class StatsMenu;

namespace MenuBuilding {

using Engine::Color;
using Engine::GameObject;
using Engine::Scene;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;
using Kestravel::UI::Touch;
using Kestravel::UI::Menu::BUTTONS;
using Kestravel::UI::Menu::MenuBase;
using LANGUAGE = Kestravel::Language::Texts::LANGUAGE;
using MenuArt::Tone;
using namespace MenuKit;

constexpr int Id(BUTTONS b) { return static_cast<int>(b); }

// ---- drawing order within the UI sorting layer: the HUD stays below 30
constexpr int MenuOrder = 40;
constexpr int LogoOrder = 60;
constexpr int LoadingOrder = 80;
constexpr int OverlayOrder = 90;
constexpr int NoticeOrder = 100;

// ---- sizes, in the UI camera's units; everything centred fits a 4:3 view (24 wide)
constexpr Vector2 BigButton{7.4f, 1.8f};
constexpr Vector2 WideButton{7.0f, 1.45f};
constexpr Vector2 HalfButton{6.0f, 1.5f};
constexpr Vector2 SmallButton{5.0f, 1.3f};
constexpr Vector2 IconButton{1.8f, 1.8f};
constexpr Vector2 LanguageButton{6.0f, 1.5f};
constexpr float TitleSize = 1.3f;
// a gap kept between aligned furniture and the view's edges
constexpr float EdgeGap = 0.3f;
// The boards of a narrow view (a phone held upright): one column of the
// landscape's buttons, with room for their labels in every language.
constexpr float NarrowBoardWidth = 8.4f;
// the counters' numbers are kept this narrow, however many digits they have
constexpr float CounterWidth = 1.8f;

// While the menu under ui is shown, what its camera draws at or below order
// on the UI's sorting layer (the menus' and the playing screen's), and the
// world behind, hold still as one picture (see Engine::Backdrop).
void HoldBehind(Transform& ui, Engine::Camera& uiCamera, int order);

// every button plays the press and release clicks
ButtonSpec Clicking(const char* name, int id, Vector3 position, Vector2 size, Tone tone, TEXTS label,
                    Engine::SpritePtr icon = nullptr, int upSound = SoundClips::BUTTON_UP);

// a menu component on its own object, its visuals under the inactive child "UI"
template <typename M>
M& Menu(Scene& scene, const char* name, Engine::Camera& uiCamera, Transform*& ui) {
    GameObject& o = scene.CreateObject(name);
    auto& menu = o.AddComponent<M>();
    GameObject& root = scene.CreateObject("UI", &o.transform());
    // hidden until the flow shows it: the menu only hides it once initialised
    root.SetActive(false);
    menu._ui = &root;
    menu.AlignCamera = &uiCamera;
    ui = &root.transform();
    return menu;
}

Touch& Add(MenuBase& menu, Touch& button);

// the screen dimmed behind a menu
void DimView(Scene& scene, Transform& ui, int order);

GameObject& Board(Scene& scene, Transform& ui, Vector3 position, Vector2 size, int order, const char* name = "Board");

// the arrangement of a board's content: the board's box, the board shown in it only
Arrangement OnBoard(GameObject& board, Vector3 centre, Vector2 size);

Place At(Transform& t, Vector3 position, float scale = 1);
Place At(Touch& b, Vector3 position, float scale = 1);

Kestravel::Language::MultiLanguageText& Title(Scene& scene, Transform& ui, Vector3 position, TEXTS text, int order);

// a fixed text written into a text and the shadow under it
void Words(Engine::TextMesh& text, const std::string& words);

// a text of its own anchored at its left or right end, its shadow with it
// (handed out through shadowOut for a caller that writes both)
Engine::TextMesh& Aligned(Scene& scene, const char* name, Transform& parent, Vector3 position, float size, Color color,
                          int order, Engine::TextAnchor anchor, Engine::TextMesh** shadowOut = nullptr);

// a label of the texts file anchored at one end
Kestravel::Language::MultiLanguageText& AlignedLabel(Scene& scene, const char* name, Transform& parent,
                                                     Vector3 position, TEXTS content, Color color, int order,
                                                     float scale, Engine::TextAnchor anchor);

// ---- the four counters of a game or a lifetime: right pizzas, halves, quarters, slices
struct Counters {
    std::array<Engine::TextMesh*, 4> text{};
    std::array<Engine::TextMesh*, 4> shadow{};
    // each counter's icon and number, in a row of four
    std::array<Transform*, 4> group{};

    // the places of the four in a narrow view: two rows of two, from y down
    void Square(std::vector<Place>& places, float y) const {
        for (std::size_t i = 0; i < 4; ++i) {
            const std::size_t row = i / 2;
            places.push_back(At(*group[i], {i % 2 == 0 ? -1.9f : 1.9f, y - 1.7f * static_cast<float>(row), 0}));
        }
    }
};
Counters CounterRow(Scene& scene, Transform& ui, float y, int order);

// ---- the screens, each group built in its own file
// the main menu's screens (MainMenuScreens.cpp)
MainMenu& BuildMainMenu(Scene& scene, Engine::Camera& uiCamera, const std::vector<Obstacle>& keepClear,
                        const std::vector<Fitter::Yielding>& yield);
StatsMenu& BuildStatsMenu(Scene& scene, Engine::Camera& uiCamera, const std::vector<Obstacle>& keepClear,
                          const std::vector<Fitter::Yielding>& yield);
LanguageMenu& BuildLanguageMenu(Scene& scene, Engine::Camera& uiCamera, const std::vector<Obstacle>& keepClear,
                                const std::vector<Fitter::Yielding>& yield, Kestravel::Core::SoundToggle*& toggleOut);
ExitConfirmMenu& BuildExitConfirm(Scene& scene, Engine::Camera& uiCamera, const std::vector<Obstacle>& keepClear,
                                  const std::vector<Fitter::Yielding>& yield);
// the menus of a game (GameMenuScreens.cpp)
InGameMenu& BuildInGameMenu(Scene& scene, Engine::Camera& uiCamera, const std::vector<Fitter::Yielding>& yield);
PauseMenu& BuildPauseMenu(Scene& scene, Engine::Camera& uiCamera, const std::vector<Obstacle>& keepClear,
                          const std::vector<Fitter::Yielding>& yield);
GameOverMenu& BuildGameOverMenu(Scene& scene, Engine::Camera& uiCamera, const std::vector<Obstacle>& keepClear,
                                const std::vector<Fitter::Yielding>& yield);
// the games service's achievements and leaderboard (GamesOverlayScreen.cpp)
GamesServicesOverlay& BuildOverlay(Scene& scene, Engine::Camera& uiCamera, Kestravel::GPG::LocalGamesClient& client);

}  // namespace MenuBuilding
}  // namespace Brascotto
