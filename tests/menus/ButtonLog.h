// Records what buttons do, frame by frame, as lines a test compares whole:
// "down 7 @3" (OnDown of ID 7 in frame 3), "down sound @3", "up 7 @8", "up sound @8".
// Frames count from the mark set by Mark(). Sounds are the clips the buttons
// are given here: DownClip and UpClip of a sound manager with silent clips.
#pragma once

#include <string>
#include <vector>

#include "menus/Touch.h"
#include "platform/Audio.h"
#include "platform/headless/HeadlessHost.h"

namespace MenuTest {

constexpr int DownClip = 1;
constexpr int UpClip = 2;

class ButtonLog {
public:
    explicit ButtonLog(Engine::HeadlessHost& host) : _host(host) {}

    // the button's events go into the log and it plays DownClip and UpClip
    void Watch(Kestravel::UI::Touch& button) {
        button.DownSound = DownClip;
        button.UpSound = UpClip;
        button.OnDown.Add([this](int id) { Add("down " + std::to_string(id)); });
        button.OnUp.Add([this](int id) { Add("up " + std::to_string(id)); });
    }
    // frames of the log count from the next frame on
    void Mark() { _origin = _host.frames(); }
    // runs frames, adding the sounds each one started
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            const int down = Engine::Audio::PlayCount("clip" + std::to_string(DownClip));
            const int up = Engine::Audio::PlayCount("clip" + std::to_string(UpClip));
            _host.Frame();
            const int frame = _host.frames() - 1 - _origin;
            for (int n = Engine::Audio::PlayCount("clip" + std::to_string(DownClip)); n > down; --n)
                _lines.push_back("down sound @" + std::to_string(frame));
            for (int n = Engine::Audio::PlayCount("clip" + std::to_string(UpClip)); n > up; --n)
                _lines.push_back("up sound @" + std::to_string(frame));
        }
    }
    const std::vector<std::string>& lines() const { return _lines; }
    void Clear() { _lines.clear(); }

private:
    void Add(const std::string& what) { _lines.push_back(what + " @" + std::to_string(_host.frames() - _origin)); }

    Engine::HeadlessHost& _host;
    int _origin = 0;
    std::vector<std::string> _lines;
};

}  // namespace MenuTest
