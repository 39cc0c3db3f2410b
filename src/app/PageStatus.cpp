/*
 * Builds the JSON text that tells a web page what the game is doing and where things can be
 * tapped. It starts from the figures of Summary, then adds screen positions, the open overlay
 * page, the playback of a recorded game and the state of storage, sound and screen. Everything is
 * read at the moment of the call and nothing is kept between calls. World positions go through a
 * camera to become pixels, rounded to whole ones.
 */
#include "app/PageStatus.h"

#include <cmath>
#include <utility>

#include "app/Autoplayer.h"
#include "app/MenuPlayer.h"
#include "app/Summary.h"
#include "app/Watcher.h"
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
#include "rules/PersistentStats.h"

namespace Brascotto {

// The parts that depend on camera, menus, overlay or watcher accept null for them: the key is
// still written, with null, an empty list or object, or 0.
std::string PageStatus::Line(int frames, double seconds, const Main* flow, const Game* game,
                             const Engine::Camera* camera, const MenuPlayer* menus, int strokes, const Crowd* crowd,
                             const GamesServicesOverlay* overlay, const Watcher* watcher) {
    nlohmann::ordered_json j = Summary(frames, seconds, flow, game, strokes, crowd);
    j["width"] = Engine::Screen::width();
    j["height"] = Engine::Screen::height();
    // Made as an array from the start, because a default JSON value is null and the page would get
    // that instead of [] when no pizza is up.
    nlohmann::ordered_json pizzas = nlohmann::ordered_json::array();
    if (game && camera)
        for (const Pizza* pizza : game->spawnedPizzas()) {
            // Only a pizza in state IDLE whose first part exists and is unsplit counts. The tests
            // on Parts must come before Parts[0] is used, as the list may be empty or its first
            // entry null.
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
    // The names the page sees. A button missing from this table is not reported, and one that
    // ButtonAt does not find is left out of the object.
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
    // the board's watch buttons: only while the player's scene is the one on screen, whose
    // camera and screen size place them
    static constexpr const char* Offers[] = {"NONE", "WATCH", "FETCHING", "UNAVAILABLE"};
    // A row without an active button or without an offer is skipped, so each entry carries its row
    // number: with rows 0 and 2 on offer, the second entry says row 2. Offers is indexed by the
    // OFFER value and must keep that enum's order; its "NONE" only holds the place.
    nlohmann::ordered_json watch = nlohmann::ordered_json::array();
    const bool watching = watcher && watcher->watching();
    if (overlay && overlay->IsOpen() && overlay->page() == GamesServicesOverlay::PAGE::LEADERBOARDS &&
        overlay->_camera && !watching)
        for (int i = 0; i < GamesServicesOverlay::SCORE_ROWS; ++i) {
            const Engine::GameObject* button = overlay->_scoreRows[static_cast<std::size_t>(i)].watch;
            const RecordedGames::OFFER offer = overlay->WatchOffer(i);
            if (!button || !button->activeInHierarchy() || offer == RecordedGames::OFFER::NONE) continue;
            const Engine::Vector3 at = overlay->_camera->WorldToScreenPoint(button->transform().position());
            watch.push_back(
                {{"row", i}, {"at", {std::round(at.x), std::round(at.y)}}, {"offer", Offers[static_cast<int>(offer)]}});
        }
    j["watch"] = std::move(watch);
    // watched() is dereferenced without a test, relying on a game being there whenever watching()
    // is true. States follows the order of the state enum, as Offers does for its own.
    if (watching) {
        static constexpr const char* States[] = {"SKIPPING", "PLAYING", "HOLDING", "ENDED"};
        const WatchedGame& w = *watcher->watched();
        j["watching"] = {{"state", States[static_cast<int>(w.state())]},
                         {"frames", w.frames()},
                         {"of", w.length()},
                         {"score", PersistentStats::SessionScore}};
    } else {
        j["watching"] = nullptr;
    }
    j["watches"] = watcher ? watcher->watches() : 0;
    j["persisting"] = Engine::BrowserStorage::persisting();
    j["storage_lasting"] = Engine::BrowserStorage::lasting();
    j["storage_notice"] = StorageNotice::told();
    j["vibrations"] = Engine::Handheld::vibrations();
    j["dpi"] = Engine::Screen::dpi();
    const Engine::SafeInsets insets = Engine::Screen::safeInsets();
    j["safe_insets"] = {insets.left, insets.right, insets.top, insets.bottom};
    // The pointer form of dynamic_cast gives null when the device is not a SilentAudioDevice, so
    // null here means true.
    j["sound"] = dynamic_cast<const Engine::SilentAudioDevice*>(&Engine::Audio::Device()) == nullptr;
    // dump without an indent puts the whole object on one line.
    return j.dump();
}

}  // namespace Brascotto
