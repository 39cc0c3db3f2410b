// The monkey: seeded random input played on the real scene through the
// host's input feed and written as an input script as it goes (taps aimed at
// the buttons on the screen, presses let go off their button, mouse and finger
// strokes, several fingers, the back key, resizes and turns of the screen
// while pizzas fly), with a referee that holds the game to what its rules
// promise frame by frame. tests/scene/MonkeyTest.cpp runs it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "games_services/GPGInterface.h"
#include "games_services/GamesServicesOverlay.h"
#include "games_services/ScoreReporter.h"
#include "localization/Texts.h"
#include "pizza/Pizza.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "rules/PersistentStats.h"
#include "scene/MenuTaps.h"
#include "slicing/GameSlicer.h"
#include "support/ProgramRun.h"

namespace TestSupport {

using Brascotto::Main;
using Kestravel::UI::Menu::BUTTONS;
using ProgramRun::Program;
using STATE = Main::STATE;

// What the rules promise whatever the input, watched frame by frame:
// - a request is served only in the game it was made in: a game over, a
//   restart, a main menu or a pause left over from before never reaches a
//   later game (only the back key waits through the game-over holds);
// - a game that starts has the rules' lives and lasts more than a second
//   unless the player loses it: it ends only by the game's own game over,
//   after at least that many lives lost;
// - every pizza thrown is judged within the time of a throw, and the waves go on.
class Referee {
public:
    Referee(Program& p, const int& frame) : _p(p), _frame(frame), _judging(*p.parts.game) {
        Brascotto::MenuManager& m = *p.parts.menus;
        m.OnRestart.Add([this] {
            _restartAt = _frame;
            _askedIn = _p.main().state();
        });
        m.OnMainMenu.Add([this] {
            _mainMenuAt = _frame;
            _askedIn = _p.main().state();
        });
        m.OnPause.Add([this] { _pauseAt = _frame; });
        m.OnBack.Add([this] { _backAt = _frame; });
        m.OnNo.Add([this] { _backAt = _frame; });
        p.parts.game->OnGameOver.Add([this] { _gameOverAt = _frame; });
    }
    const std::string& failure() const { return _failure; }

    // after each frame, numbered `_frame`
    void AfterFrame() {
        const STATE s = _p.main().state();
        const Brascotto::Game& game = *_p.parts.game;
        if (_failure.empty()) _failure = Judge(s, game);
        if (_failure.empty()) {
            _judging.AfterFrame();
            _failure = _judging.failure;
        }
        if (s != _state) _enteredAt[s] = _frame;
        _state = s;
        if (game.state() == Brascotto::Game::STATE::IDLE && _gameState != game.state() && _failure.empty() &&
            game.lives() != game.Rules.lives)
            _failure = "a game starts its play with " + std::to_string(game.lives()) + " lives";
        _gameState = game.state();
    }

private:
    int EnteredAt(STATE s) const { return _enteredAt.count(s) ? _enteredAt.at(s) : -1; }

    std::string Judge(STATE s, const Brascotto::Game& game) {
        using S = Brascotto::PersistentStats;
        const std::string where = std::string(Main::StateName(_state)) + " to " + Main::StateName(s) + ": ";
        if (_p.main().gamesStarted() != _games) {
            _games = _p.main().gamesStarted();
            const int before = _gameStart;
            _gameStart = _frame;
            const int menuAt = _state == STATE::SHOWING_PAUSE_MENU       ? _pausedAt
                               : _state == STATE::SHOWING_GAME_OVER_MENU ? EnteredAt(_state)
                                                                         : -1;
            if (menuAt >= 0 && _restartAt < menuAt)
                return where + "a restart asked for at frame " + std::to_string(_restartAt) + " in " +
                       Main::StateName(_askedIn) + ", before the menu came (game of frame " + std::to_string(before) +
                       ")";
        }
        if (s == _state) return {};
        if (s == STATE::SHOWING_GAME_OVER) {
            if (_gameOverAt < _gameStart) return where + "the game over of an earlier game";
            if (_frame - _gameStart <= 60)
                return where + "a game over " + std::to_string(_frame - _gameStart) + " frames after the start";
            if (S::SessionPizzasSlicedBad + S::SessionPizzasDropped < game.Rules.lives ||
                game.state() != Brascotto::Game::STATE::GAME_OVER)
                return where + "a game over with " + std::to_string(game.lives()) + " lives, " +
                       std::to_string(S::SessionPizzasSlicedBad + S::SessionPizzasDropped) + " lost";
        }
        if (s == STATE::SHOWING_PAUSE_MENU && _state == STATE::SHOWING_GAME &&
            std::max(_pauseAt, _backAt) < EnteredAt(STATE::SHOWING_GAME))
            return where + "a pause asked for at frame " + std::to_string(std::max(_pauseAt, _backAt)) +
                   ", before this game went on";
        if (s == STATE::SHOWING_PAUSE_MENU && _state == STATE::SHOWING_GAME) _pausedAt = _frame;
        if (s == STATE::SHOWING_MAIN_MENU && _state == STATE::SHOWING_PAUSE_MENU && _mainMenuAt < _pausedAt)
            return where + "a main menu asked for at frame " + std::to_string(_mainMenuAt) + " in " +
                   Main::StateName(_askedIn) + ", before the pause";
        // the back key pressed during the game-over holds is served here, as it should be
        if (s == STATE::SHOWING_MAIN_MENU && _state == STATE::SHOWING_GAME_OVER_MENU &&
            _mainMenuAt < EnteredAt(_state) && _backAt < EnteredAt(STATE::SHOWING_GAME_OVER))
            return where + "a main menu asked for at frame " + std::to_string(std::max(_mainMenuAt, _backAt)) +
                   ", before the game ended";
        return {};
    }

    Program& _p;
    const int& _frame;
    ProgramRun::Judging _judging;
    std::string _failure;
    STATE _state = STATE::LIMBO;
    Brascotto::Game::STATE _gameState = Brascotto::Game::STATE::LIMBO;
    std::map<STATE, int> _enteredAt;
    int _games = 0, _gameStart = -1;
    // the frame play was last paused in
    int _pausedAt = -1;
    // where the last restart or main menu was asked for
    STATE _askedIn = STATE::LIMBO;
    int _restartAt = -1, _mainMenuAt = -1, _pauseAt = -1, _backAt = -1, _gameOverAt = -1;
};

class Monkey {
public:
    Monkey(Program& p, std::uint32_t seed) : _p(p), _rng(seed), _referee(p, _frame) {}

    // events played so far, and frames
    int events() const { return _events; }
    int frames() const { return _frame; }
    const std::string& text() const { return _text; }
    bool quit() const { return Engine::Application::quitRequested(); }
    // the first broken promise of the rules, or empty
    const std::string& refereeFailure() const { return _referee.failure(); }
    // frames seen in each state, and back keys pressed in each
    std::map<STATE, int> framesIn, backsIn;

    // one burst of random gestures, about `count` events
    void Burst(int count) {
        const int until = _events + count;
        while (_events < until && !quit()) Gesture();
    }

    // Back to the main menu through the input path; empty when it got there
    // and its start button is on the screen, else what went wrong.
    std::string BackToMainMenu() {
        ReleaseAll();
        constexpr int Limit = 60 * 30;
        const int start = _frame;
        int settled = 0;
        while (_frame - start < Limit && !quit()) {
            const STATE s = _p.main().state();
            if (s == STATE::SHOWING_MAIN_MENU) {
                // the menu must come up whole and stay: a pending request would move it on
                if (++settled > 40) return MainMenuAsAPlayerSeesIt();
                Play("");
                continue;
            }
            settled = 0;
            if (_p.parts.overlay->IsOpen()) {
                Line(_frame, "back");
                Play("", 10);
                continue;
            }
            switch (s) {
                case STATE::SHOWING_INITIAL_LANGUAGE_MENU:
                    if (!AimAt(MenuTaps::Button(_p.parts.menus->_languageMenu, Brascotto::LanguageMenu::ENGLISH)))
                        Play("");
                    break;
                case STATE::SHOWING_PAUSE_MENU:
                    if (!AimAt(MenuTaps::Button(_p.parts.menus->_pauseMenu, BUTTONS::MAIN_MENU))) Play("");
                    break;
                case STATE::SHOWING_GAME:
                case STATE::SHOWING_LANGUAGE_MENU_FROM_MAIN_MENU:
                case STATE::SHOWING_LANGUAGE_MENU:
                case STATE::SHOWING_GAME_OVER_MENU:
                case STATE::SHOWING_STATS_MENU:
                case STATE::SHOWING_EXIT_CONFIRM:
                    Line(_frame, "back");
                    Play("", 10);
                    break;
                default:
                    // the splash, loading, the game-over holds, the sign-in: they end by themselves
                    Play("");
                    break;
            }
        }
        if (quit()) return {};
        return std::string("still in ") + _p.main().stateName() + " after " + std::to_string(Limit) + " frames";
    }

private:
    // the main menu alone on the screen, ready to start a game
    std::string MainMenuAsAPlayerSeesIt() const {
        const Brascotto::MenuManager& m = *_p.parts.menus;
        const auto* startButton = MenuTaps::Button(m._mainMenu, BUTTONS::START);
        if (!startButton || !startButton->gameObject().activeInHierarchy())
            return "the main menu shows no start button";
        const std::pair<const Kestravel::UI::Menu::MenuBase*, const char*> others[] = {
            {m._languageMenu, "language"}, {m._exitConfirmMenu, "exit"},   {m._inGameMenu, "in-game"},
            {m._pauseMenu, "pause"},       {m._gameOverMenu, "game-over"}, {m._statsMenu, "statistics"}};
        for (const auto& [menu, name] : others)
            if (menu && menu->state() == Kestravel::UI::Menu::MenuBase::STATE::SHOWING && menu->_ui &&
                menu->_ui->activeInHierarchy())
                return std::string("the ") + name + " menu shows over the main menu";
        if (m._loading && m._loading->activeInHierarchy()) return "the loading overlay shows over the main menu";
        if (_p.parts.overlay->IsOpen()) return "the games-service screen shows over the main menu";
        if (_p.parts.game->state() != Brascotto::Game::STATE::READY) return "a game goes on behind the main menu";
        // the list keeps the recycled ones until the next game: what matters is what is on the screen
        for (const auto* pizza : _p.parts.game->spawnedPizzas())
            if (pizza && pizza->gameObject().activeInHierarchy()) return "pizzas fly behind the main menu";
        return {};
    }

    Program& _p;
    std::mt19937 _rng;
    Brascotto::InputScript _script;
    std::string _text;
    // the lines of the step being made up
    std::string _step;
    // the next frame to run
    int _frame = 0;
    int _events = 0;
    bool _mouseHeld = false;
    std::array<bool, 10> _fingerHeld{};
    // after _frame, which it reads
    Referee _referee;

    bool touch() const { return Engine::Application::platform() == Engine::RuntimePlatform::Android; }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_rng); }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(_rng) < p; }
    // a position on the screen, to the script's four places
    float Fraction() { return Int(0, 10000) / 10000.0f; }

    void Line(int frame, const std::string& rest) {
        _step += std::to_string(frame) + " " + rest + "\n";
        ++_events;
    }
    static std::string Xy(float x, float y) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.4f %.4f", x, y);
        return buffer;
    }

    // Appends the step to the script and runs its frames, then `after` more
    // (at least the frame the step's last event is on).
    void Play(const std::string& extra, int after = 1) {
        _step += extra;
        std::string error;
        if (!_script.Append(_step, error)) {
            ADD_FAILURE() << "the monkey made a bad script step: " << error << "\n" << _step;
            std::abort();
        }
        _text += _step;
        _step.clear();
        const int last = std::max(_script.lastFrame() + after, _frame + after - 1);
        while (_frame <= last && !quit()) {
            _script.Drive(_p.host.feed(), _frame);
            _p.host.Frame();
            _referee.AfterFrame();
            ++_frame;
            ++framesIn[_p.main().state()];
        }
    }

    // a press on the button (mouse, or finger 0 on a phone) held a few
    // frames and let go there; false when it is not on the screen
    bool AimAt(const Kestravel::UI::Touch* button, bool releaseOff = false) {
        if (!button || !button->gameObject().activeInHierarchy()) return false;
        const Engine::Vector2 at = MenuTaps::PixelOf(*_p.parts.uiCamera, *button);
        const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
        const float x = std::clamp(at.x / w, 0.0f, 1.0f), y = std::clamp(at.y / h, 0.0f, 1.0f);
        const int hold = Int(1, 8);
        const std::string off = Xy(Fraction(), Fraction());
        if (touch()) {
            Line(_frame, "finger 0 down " + Xy(x, y));
            if (releaseOff) Line(_frame + hold, "finger 0 move " + off);
            Line(_frame + hold, "finger 0 up");
        } else {
            Line(_frame, "mouse " + Xy(x, y) + " down");
            Line(_frame + hold, "mouse " + (releaseOff ? off : Xy(x, y)) + " up");
        }
        _fingerHeld[0] = _mouseHeld = false;
        Play("", Int(1, 8));
        return true;
    }

    // every button of every menu that is on the screen now
    std::vector<const Kestravel::UI::Touch*> ButtonsOnScreen() const {
        std::vector<const Kestravel::UI::Touch*> out;
        const Brascotto::MenuManager& m = *_p.parts.menus;
        const Kestravel::UI::Menu::MenuBase* menus[] = {m._languageMenu, m._exitConfirmMenu, m._mainMenu, m._inGameMenu,
                                                        m._pauseMenu,    m._gameOverMenu,    m._statsMenu};
        for (const auto* menu : menus)
            if (menu)
                for (const auto* b : menu->_buttons)
                    if (b && b->gameObject().activeInHierarchy()) out.push_back(b);
        return out;
    }

    void ReleaseAll() {
        if (_mouseHeld) Line(_frame, "mouse " + Xy(Fraction(), Fraction()) + " up");
        for (int f = 0; f < 10; ++f)
            if (_fingerHeld[f]) Line(_frame, "finger " + std::to_string(f) + " up");
        _mouseHeld = false;
        _fingerHeld.fill(false);
        Play("");
    }

    // a stroke of one pointer (the mouse, or a finger) over a few frames, from `at` on
    void Stroke(int finger, int at, int moves, bool release) {
        const std::string who = finger < 0 ? "mouse " : "finger " + std::to_string(finger) + " ";
        if (finger < 0) {
            Line(at, "mouse " + Xy(Fraction(), Fraction()) + " down");
            _mouseHeld = true;
        } else {
            Line(at, who + "down " + Xy(Fraction(), Fraction()));
            _fingerHeld[finger] = true;
        }
        for (int i = 1; i <= moves; ++i)
            Line(at + i,
                 finger < 0 ? "move " + Xy(Fraction(), Fraction()) : who + "move " + Xy(Fraction(), Fraction()));
        if (!release) return;
        if (finger < 0) {
            Line(at + moves + 1, "mouse " + Xy(Fraction(), Fraction()) + " up");
            _mouseHeld = false;
        } else {
            Line(at + moves + 1, who + "up");
            _fingerHeld[finger] = false;
        }
    }

    // a button on the screen to aim at: Start more often than not, so that
    // play is reached, and the exit's yes seldom, so that a run lasts
    const Kestravel::UI::Touch* PickButton() {
        const auto buttons = ButtonsOnScreen();
        if (buttons.empty()) return nullptr;
        for (const auto* b : buttons)
            if (b->ID == static_cast<int>(BUTTONS::START) && Chance(0.5)) return b;
        const auto* b = buttons[Int(0, static_cast<int>(buttons.size()) - 1)];
        if (b->ID == static_cast<int>(BUTTONS::YES) && Chance(0.8))
            b = buttons[Int(0, static_cast<int>(buttons.size()) - 1)];
        return b;
    }

    void Gesture() {
        const STATE s = _p.main().state();
        // play gets mostly strokes, which cut pieces wrongly and lose lives; the menus get taps
        const bool playing = s == STATE::SHOWING_GAME;
        const int kind = Int(0, 99);
        const int taps = playing ? 10 : 20, aimed = taps + (playing ? 3 : 25), strokes = aimed + (playing ? 50 : 20),
                  fingers = strokes + (playing ? 15 : 10), backs = fingers + (playing ? 3 : 12), resizes = backs + 3,
                  moves = resizes + (playing ? 2 : 5);
        if (kind < taps) {
            Line(_frame, "tap " + Xy(Fraction(), Fraction()));
            Play("", Int(1, 4));
        } else if (kind < aimed) {
            if (!AimAt(PickButton(), Chance(0.25))) Play("", Int(1, 10));
        } else if (kind < strokes) {
            Stroke(touch() ? Int(0, 1) : -1, _frame, Int(1, 14), Chance(0.95));
            Play("", Int(1, 3));
        } else if (kind < fingers) {
            // several fingers, each down and up on a frame of its own, put in frame order
            const int n = Int(2, 5);
            const int base = _frame;
            std::vector<std::pair<int, std::string>> timed;
            for (int f = 0; f < n; ++f) {
                const int down = base + Int(0, 4), steps = Int(0, 8);
                const std::string who = "finger " + std::to_string(f) + " ";
                timed.emplace_back(down, who + "down " + Xy(Fraction(), Fraction()));
                for (int i = 1; i <= steps; ++i)
                    timed.emplace_back(down + i, who + "move " + Xy(Fraction(), Fraction()));
                if (Chance(0.9))
                    timed.emplace_back(down + steps + 1, who + "up");
                else
                    _fingerHeld[f] = true;
            }
            std::stable_sort(timed.begin(), timed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& [frame, rest] : timed) Line(frame, rest);
            Play("", Int(1, 3));
        } else if (kind < backs) {
            ++backsIn[s];
            Line(_frame, "back");
            // now and then twice in a frame, or on the next
            if (Chance(0.15)) Line(_frame + Int(0, 1), "back");
            Play("", Int(1, 6));
        } else if (kind < resizes && playing && Chance(0.6)) {
            // the phone turned while pizzas fly: portrait and landscape swap
            const int w = Engine::Screen::width(), h = Engine::Screen::height();
            Line(_frame, "resize " + std::to_string(h) + " " + std::to_string(w));
            Play("", Int(1, 240));
        } else if (kind < resizes) {
            static constexpr std::array<std::array<int, 2>, 8> sizes{
                {{1280, 720}, {720, 1280}, {640, 480}, {1920, 1080}, {1, 1}, {3000, 200}, {200, 3000}, {1024, 768}}};
            const auto& size = sizes[static_cast<std::size_t>(Int(0, static_cast<int>(sizes.size()) - 1))];
            const int w = Chance(0.5) ? size[0] : Int(1, 4000), h = Chance(0.5) ? size[1] : Int(1, 4000);
            Line(_frame, "resize " + std::to_string(w) + " " + std::to_string(h));
            Play("", Int(1, 4));
        } else if (kind < moves) {
            Line(_frame, "move " + Xy(Fraction(), Fraction()));
            Play("", Int(1, 3));
        } else {
            // long enough for the holds and the menus' moves to run out
            Play("", Int(20, 300));
        }
    }
};

}  // namespace TestSupport
