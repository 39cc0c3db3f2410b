// What the game shows a web page about itself: the summary's figures (frames,
// the main flow's state, score, lives, lifetime counts) and where the pizzas
// in the air are on the screen, so a test in the browser can wait on what the
// game did and aim a finger at a pizza. Made only when the page asks.
#pragma once

#include <string>

namespace Engine {
class Camera;
}

namespace Brascotto {

class Crowd;
class Game;
class GamesServicesOverlay;
class Main;
class MenuPlayer;
class Watcher;

class PageStatus {
public:
    // one JSON object: the summary's fields, "width" and "height" of the drawn
    // picture in pixels, "pizzas": [[x, y], ...] in screen pixels (origin at
    // the bottom left) of every pizza flying whole, "tap": [x, y] of the button
    // that takes the flow on from the menu it waits on (the built-in player's
    // choice; null when none), "persisting" while a save is still on its way
    // to lasting storage, and "sound" once sources play through a real device;
    // "buttons": {"NAME": [x, y], ...} of the named buttons on the menus
    // showing, "overlay": the games services' page open ("ACHIEVEMENTS",
    // "LEADERBOARDS") or null, "storage_lasting" false once the browser keeps
    // nothing, "storage_notice" once the player was told so, "vibrations"
    // asked for so far, "dpi" and "safe_insets" ([left, right, top, bottom]
    // pixels) as the screen reports them; "watch": [{"row", "at": [x, y],
    // "offer"}, ...] of the leaderboard's watch buttons shown ("WATCH",
    // "FETCHING", "UNAVAILABLE"), "watching": the recorded game played back
    // ({"state", "frames" played, "of" recorded, its "score"}) or null, and
    // "watches" started so far. While a game is played back the process's
    // figures (the score, the lifetime counts, the screen's size) are the
    // watched game's; the flow's state stays the player's.
    static std::string Line(int frames, double seconds, const Main* flow, const Game* game,
                            const Engine::Camera* camera, const MenuPlayer* menus, int strokes,
                            const Crowd* crowd = nullptr, const GamesServicesOverlay* overlay = nullptr,
                            const Watcher* watcher = nullptr);
};

}  // namespace Brascotto
