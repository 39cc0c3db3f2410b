// The program's headless run in a test: the process's statics as a fresh
// start has them and the real scene (Program), and an input script played on
// it frame by frame as --input-script plays it (ScriptedPlay). Lines may be
// scheduled in any order; each goes into the script when its frame comes, so
// the script's text replays the same play in the program. Judging watches
// that every pizza thrown is judged in time.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "games_services/GPGInterface.h"
#include "games_services/ScoreReporter.h"
#include "localization/Texts.h"
#include "pizza/Pizza.h"
#include "pizza/PizzaPart.h"
#include "pizza/PizzaSlice.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessHost.h"
#include "rules/Game.h"
#include "rules/PersistentStats.h"
#include "scene/GameScene.h"
#include "scene/MenuTaps.h"

namespace ProgramRun {

using Brascotto::Game;
using Brascotto::Pizza;

// One start of the program as main() makes it for
// `--headless --lang en --seed SEED --data-dir FOLDER [--touch]`: the
// statics as a fresh process has them, then the scene.
struct Program {
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    Brascotto::GameScene parts;

    Program(const std::string& folder, std::uint32_t seed, bool touch) {
        Kestravel::Language::Texts::ResetForTests();
        Brascotto::ScoreReporter::ResetAll();
        Kestravel::GPG::GPGInterface::ResetAll();
        Brascotto::PersistentStats::ResetAll();
        Engine::Audio::ResetCounts();
        Engine::Application::ClearQuit();
        Engine::Screen::SetResolution(1280, 720);
        Engine::Random::Seed(seed);
        Engine::Application::SetSystemLanguage("en");
        Engine::Application::SetDataPath(folder);
        Engine::Application::SetPlatform(touch ? Engine::RuntimePlatform::Android
                                               : Engine::RuntimePlatform::DesktopHost);
        Engine::Settings::Load();
        parts = Brascotto::BuildGameScene(scene);
    }
    ~Program() {
        Engine::Application::ClearQuit();
        Engine::Application::SetPlatform(Engine::RuntimePlatform::DesktopHost);
    }
    const Brascotto::Main& main() const { return *parts.main; }
};

class ScriptedPlay {
public:
    explicit ScriptedPlay(Program& p) : _p(p) {}

    // frames run so far: the next frame to run has this number
    int frame() const { return _frame; }
    // the script played so far
    const std::string& text() const { return _text; }

    // "FRAME rest" into the script when FRAME comes (not before the current frame)
    void At(int frame, const std::string& rest) { _pending.push_back({std::max(frame, _frame), rest}); }
    void Now(const std::string& rest) { At(_frame, rest); }

    // one frame of the script and the program
    void Frame() {
        std::stable_sort(_pending.begin(), _pending.end(),
                         [](const auto& a, const auto& b) { return a.frame < b.frame; });
        std::string step;
        auto due = _pending.begin();
        for (; due != _pending.end() && due->frame <= _frame; ++due)
            step += std::to_string(due->frame) + " " + due->rest + "\n";
        _pending.erase(_pending.begin(), due);
        if (!step.empty()) {
            std::string error;
            if (!_script.Append(step, error)) ADD_FAILURE() << "a bad script step: " << error << "\n" << step;
            _text += step;
        }
        _script.Drive(_p.host.feed(), _frame);
        if (_player) _player(_p.host.feed());
        _p.host.Frame();
        ++_frame;
        for (const auto& watch : _watches) watch();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) Frame();
    }
    // frames until pred() holds after one, at most limit; true when it held
    bool RunUntil(const std::function<bool()>& pred, int limit) {
        for (int i = 0; i < limit; ++i) {
            Frame();
            if (pred()) return true;
        }
        return false;
    }
    bool UntilState(Brascotto::Main::STATE state, int limit = 60 * 10) {
        return RunUntil([&] { return _p.main().state() == state; }, limit);
    }
    // called after every frame
    void Watch(std::function<void()> watch) { _watches.push_back(std::move(watch)); }
    // a built-in player's input, given the feed after the script's in every frame (as the program's --autoplay)
    void PlayAlso(std::function<void(Engine::InputFeed&)> player) { _player = std::move(player); }

    // A click on the button through the script (the mouse, or finger 0 on a
    // phone): down now, up `hold` frames later, on the button's middle; false
    // when it is not on the screen.
    bool Tap(const Kestravel::UI::Touch* button, int hold = 3) {
        if (!button || !button->gameObject().activeInHierarchy()) return false;
        const Engine::Vector2 at = MenuTaps::PixelOf(*_p.parts.uiCamera, *button);
        const std::string xy =
            Xy(at.x / static_cast<float>(Engine::Screen::width()), at.y / static_cast<float>(Engine::Screen::height()));
        if (Engine::Application::platform() == Engine::RuntimePlatform::Android) {
            Now("finger 0 down " + xy);
            At(_frame + hold, "finger 0 up");
        } else {
            Now("mouse " + xy + " down");
            At(_frame + hold, "mouse " + xy + " up");
        }
        return true;
    }

    // From the start to a game: past the splash, English chosen on a first start, then Start.
    bool StartGame() {
        using STATE = Brascotto::Main::STATE;
        const auto menuUp = [&] {
            return _p.main().state() == STATE::SHOWING_MAIN_MENU ||
                   _p.main().state() == STATE::SHOWING_INITIAL_LANGUAGE_MENU;
        };
        if (!RunUntil(menuUp, 60 * 10)) return false;
        // the menus slide in before their buttons take taps
        Run(30);
        if (_p.main().state() == STATE::SHOWING_INITIAL_LANGUAGE_MENU) {
            if (!Tap(MenuTaps::Button(_p.parts.menus->_languageMenu, Brascotto::LanguageMenu::ENGLISH))) return false;
            if (!UntilState(STATE::SHOWING_MAIN_MENU, 60)) return false;
            Run(30);
        }
        if (!Tap(MenuTaps::Button(_p.parts.menus->_mainMenu, Kestravel::UI::Menu::BUTTONS::START))) return false;
        return UntilState(STATE::SHOWING_GAME, 60);
    }

    static std::string Xy(float x, float y) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.4f %.4f", std::clamp(x, 0.0f, 1.0f), std::clamp(y, 0.0f, 1.0f));
        return buffer;
    }

private:
    struct Line {
        int frame;
        std::string rest;
    };
    Program& _p;
    Brascotto::InputScript _script;
    std::vector<Line> _pending;
    std::vector<std::function<void()>> _watches;
    std::function<void(Engine::InputFeed&)> _player;
    std::string _text;
    int _frame = 0;
};

// A throw rises about 16 units in about 1.4 s and falls back past the bottom line
// in as long again; a piece flung up by the fastest stroke a screen allows (a
// split pushes by the stroke's length in one frame) comes back within about 25 s.
// A screen taller than 1:3 shows so much of the world below that a fall across it
// takes longer still; time on such a screen does not count.
constexpr float LongestFlight = 30;
constexpr float TallestAspect = 1.0f / 3;

// Watches every pizza from its throw to its judging (it leaves the game's list of
// pizzas in the air); the first one that stays up longer than LongestFlight of
// level time, or a game that throws nothing for that long while it plays, is a failure.
struct Judging {
    explicit Judging(const Game& g) : game(g) {}
    const Game& game;
    // level time in the air so far, by pizza
    std::map<const Pizza*, float> inAir;
    float sinceThrow = 0;
    float lastNow = 0;
    int judged = 0;
    std::string failure;

    void AfterFrame() {
        const float now = Engine::Time::LevelTime();
        const bool counts =
            game.state() == Game::STATE::IDLE && Engine::Screen::width() >= TallestAspect * Engine::Screen::height();
        const float step = counts ? now - lastNow : 0;
        lastNow = now;
        const auto& up = game.spawnedPizzas();
        for (auto it = inAir.begin(); it != inAir.end();) {
            if (std::find(up.begin(), up.end(), it->first) == up.end()) {
                ++judged;
                it = inAir.erase(it);
            } else {
                it->second += step;
                ++it;
            }
        }
        sinceThrow += step;
        for (const Pizza* p : up)
            if (p && inAir.emplace(p, 0.0f).second) sinceThrow = 0;
        if (game.state() != Game::STATE::IDLE) sinceThrow = 0;
        if (!failure.empty()) return;
        for (const auto& [pizza, time] : inAir)
            if (time > LongestFlight) {
                // where its sectors are, and how many count as gone
                std::string sectors;
                for (const auto* slice : pizza->_slices)
                    if (slice)
                        sectors += " " + std::to_string(slice->transform().position().x) + "," +
                                   std::to_string(slice->transform().position().y) + (slice->OffTheMap ? " off" : "") +
                                   (slice->borderChecker() && slice->borderChecker()->state() ==
                                                                  Brascotto::BorderChecker::STATE::MOVING_UP
                                        ? " up"
                                        : "");
                failure = "a pizza unjudged after " + std::to_string(time) + " s of level time, at level time " +
                          std::to_string(now) + " s, its sectors at" + sectors + " (its state " +
                          std::to_string(static_cast<int>(pizza->state())) + ", the screen " +
                          std::to_string(Engine::Screen::width()) + "x" + std::to_string(Engine::Screen::height()) +
                          ")";
                return;
            }
        if (sinceThrow > LongestFlight)
            failure = "nothing thrown for " + std::to_string(sinceThrow) + " s of level time";
    }
};

}  // namespace ProgramRun
