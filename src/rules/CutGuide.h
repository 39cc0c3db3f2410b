// Brascotto::CutGuide: a new player's first cuts, shown.
//
// While the player has not yet cut a kind of cut right (two halves, four
// quarters, eight slices), the first pizza of every wave that asks for that
// kind carries a ghost finger that draws the wave's cut lines across it, one
// after the other, with the lines dashed under it, and a short line of text
// says what to do. The finger leaves as soon as the pizza is cut; the text
// stays until the pizza is judged or falls.
//
// What the player has learned is kept with the stored settings (LEARNED_KEY,
// one bit per kind), set the moment a pizza of a wave of that kind is judged
// right and written to disk at once: once every kind is learned the guide
// never shows again, except in a game asked for through ReplayNextGame (the
// main menu's "How to play"), which guides every kind until it is cut right
// in that game (and in its restarts, until the player leaves for the menus).
#pragma once

#include <array>
#include <functional>
#include <string>

#include "localization/Texts.h"
#include "pizza/PartList.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace Engine {
class Stash;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace Engine
namespace Kestravel::Language {
class MultiLanguageText;
}

namespace Brascotto {

class Game;
class Pizza;

class CutGuide : public Engine::Component {
public:
    // keeps this process-wide state aside for a second scene (Engine::Stash), leaving it as a fresh start has it
    static void Park(Engine::Stash& stash);
    using TEXTS = Kestravel::Language::Texts::TEXTS;
    // the kinds of cut taught, each a bit of LEARNED_KEY
    enum class KIND : int { NONE = -1, HALVES = 0, QUARTERS = 1, SLICES = 2, TOTAL = 3 };
    static constexpr int TOTAL_KINDS = static_cast<int>(KIND::TOTAL);
    static constexpr int MAX_LINES = 4;
    // IDLE: nothing shown; WAITING: a guided wave began, its first pizza is still to come;
    // GUIDING: the finger draws on that pizza; TELLING: the pizza is cut, the text stays until it is judged
    enum class STATE : int { IDLE = 0, WAITING = 1, GUIDING = 2, TELLING = 3 };

    // stored settings: int, bit k set once kind k was cut right
    static inline const std::string LEARNED_KEY = "BR_CUTS_LEARNED";

    // scene
    Game* _game = nullptr;
    // the finger and the lines; moved onto the guided pizza while guiding, kept under this object otherwise
    Engine::Transform* _marks = nullptr;
    Engine::SpriteRenderer* _finger = nullptr;
    std::array<Engine::SpriteRenderer*, MAX_LINES> _lines{};
    // the line of text and the object it is shown with
    Kestravel::Language::MultiLanguageText* _hint = nullptr;
    std::array<TEXTS, TOTAL_KINDS> Hints{TEXTS::GUIDE_HALVES, TEXTS::GUIDE_QUARTERS, TEXTS::GUIDE_SLICES};
    // places the line of text as it shows (clear of what the screen shows then); may be empty
    std::function<void()> _placeHint;
    // one stroke of the finger, and the rest after it
    float StrokeSeconds = 0.7f;
    float RestSeconds = 0.3f;
    // a stroke's length across the pizza, and how far in front of its face the marks lie
    float StrokeLength = 5.6f;
    float MarksZ = -0.6f;
    // the dashes' opacity: the line being drawn, the others
    float DrawnAlpha = 0.9f;
    float WaitingAlpha = 0.35f;

    // requests
    // the next game guides every kind until it is cut right in that game
    static void ReplayNextGame() { _replayRequested = true; }

    // queries
    STATE state() const { return _state; }
    bool IsShowing() const { return _state == STATE::GUIDING || _state == STATE::TELLING; }
    KIND kind() const { return _kind; }
    // the stored bits, and whether kind k is among them
    static int Learned();
    static bool HasLearned(KIND kind);
    static bool replayRequested() { return _replayRequested; }
    // the kind a wave of this cut teaches; NONE for the mixed cuts
    static KIND KindOf(PartList::CONFIGURATION config);
    // pizzas guided since the scene started
    int guided() const { return _guided; }
    // the guided pizza; null unless GUIDING or TELLING
    const Pizza* pizza() const { return _pizza; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ChangeState(STATE state);
    // a game has begun: a replay asked for is taken up
    void NewGame();
    bool Guides(KIND kind) const;
    void Learn(KIND kind);
    // the finger's place and the lines' brightness at _time
    void Draw();
    bool InTheAir(const Pizza* pizza) const;
    static bool Whole(const Pizza& pizza);

    static inline bool _replayRequested = false;

    STATE _state = STATE::IDLE;
    // the session's state last frame, to see a game begin
    int _lastGameState = -1;
    bool _waveStarted = false;
    // this game replays the guide
    bool _replay = false;
    // kinds cut right in this game
    int _learnedThisGame = 0;
    KIND _kind = KIND::NONE;
    Pizza* _pizza = nullptr;
    // the guided pizza's launch count when it was taken up
    int _launch = 0;
    float _time = 0;
    int _guided = 0;
    Engine::ListenerId _waveListener = 0;
    Engine::ListenerId _cutListener = 0;
};

}  // namespace Brascotto
