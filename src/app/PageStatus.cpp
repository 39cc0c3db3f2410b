#include "app/PageStatus.h"

#include <cmath>
#include <utility>

#include "app/Autoplayer.h"
#include "app/MenuPlayer.h"
#include "app/Summary.h"
#include "games_services/GamesServicesOverlay.h"
#include "menus/BUTTONS.h"
#include "menus/StorageNotice.h"
#include "pizza/Pizza.h"
#include "pizza/PizzaPart.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/BrowserStorage.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Handheld.h"
#include "platform/Transform.h"
#include "rules/Game.h"

namespace Brascotto {

std::string PageStatus::Line(int frames, double seconds, const Main* flow, const Game* game,
                             const Engine::Camera* camera, const MenuPlayer* menus, int strokes, const Crowd* crowd,
                             const GamesServicesOverlay* overlay) {
    nlohmann::ordered_json j = Summary(frames, seconds, flow, game, strokes, crowd);
    j["width"] = Engine::Screen::width();
    j["height"] = Engine::Screen::height();
    nlohmann::ordered_json pizzas = nlohmann::ordered_json::array();
    if (game && camera)
        for (const Pizza* pizza : game->spawnedPizzas()) {
            if (!pizza || pizza->state() != Pizza::STATE::IDLE || pizza->Parts.empty() || !pizza->Parts[0] ||
                pizza->Parts[0]->IsSplit())
                continue;
            const Engine::Vector3 at = camera->WorldToScreenPoint(Autoplayer::Middle(*pizza->Parts[0]));
            pizzas.push_back({std::round(at.x), std::round(at.y)});
        }
    j["pizzas"] = std::move(pizzas);
    Engine::Vector2 tap{0, 0};
    if (menus && menus->NextTap(tap))
        j["tap"] = {std::round(tap.x), std::round(tap.y)};
    else
        j["tap"] = nullptr;
    using Kestravel::UI::Menu::BUTTONS;
    static constexpr std::pair<BUTTONS, const char*> Named[] = {
        {BUTTONS::START, "START"},
        {BUTTONS::PAUSE, "PAUSE"},
        {BUTTONS::BACK, "BACK"},
        {BUTTONS::STATS, "STATS"},
        {BUTTONS::MAIN_MENU, "MAIN_MENU"},
        {BUTTONS::SHOW_ACHIEVEMENTS, "SHOW_ACHIEVEMENTS"},
        {BUTTONS::SHOW_LEADERBOARDS, "SHOW_LEADERBOARDS"},
        {BUTTONS::YES, "YES"},
    };
    nlohmann::ordered_json buttons = nlohmann::ordered_json::object();
    for (const auto& [id, name] : Named)
        if (Engine::Vector2 at{0, 0}; menus && menus->ButtonAt(static_cast<int>(id), at))
            buttons[name] = {std::round(at.x), std::round(at.y)};
    j["buttons"] = std::move(buttons);
    if (overlay && overlay->IsOpen())
        j["overlay"] = overlay->page() == GamesServicesOverlay::PAGE::LEADERBOARDS ? "LEADERBOARDS" : "ACHIEVEMENTS";
    else
        j["overlay"] = nullptr;
    j["persisting"] = Engine::BrowserStorage::persisting();
    j["storage_lasting"] = Engine::BrowserStorage::lasting();
    j["storage_notice"] = StorageNotice::told();
    j["vibrations"] = Engine::Handheld::vibrations();
    j["dpi"] = Engine::Screen::dpi();
    const Engine::SafeInsets insets = Engine::Screen::safeInsets();
    j["safe_insets"] = {insets.left, insets.right, insets.top, insets.bottom};
    j["sound"] = dynamic_cast<const Engine::SilentAudioDevice*>(&Engine::Audio::Device()) == nullptr;
    return j.dump();
}

}  // namespace Brascotto
