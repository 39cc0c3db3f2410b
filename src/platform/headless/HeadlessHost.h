// The headless backend: no window, no GL, no audio device.
//
// Every frame advances exactly frameTime seconds of real time. Input comes from
// the feed, which tests and the built-in player drive between frames, and from
// scheduled actions (input scripts) that run just before the frame they name.
#pragma once

#include <functional>
#include <vector>

#include "platform/Input.h"

namespace Engine {

class Scene;

class HeadlessHost {
public:
    explicit HeadlessHost(Scene& scene, float frameTime = 1.0f / 60.0f);

    // what the device "does" this frame; read at the next Frame()
    InputFeed& feed() { return _feed; }
    float frameTime() const { return _frameTime; }
    // frames run by this host
    int frames() const { return _frames; }

    // runs fn on the feed just before frame number `frame` (counted from 0 by this host)
    void At(int frame, std::function<void(InputFeed&)> fn);

    // the scene the next frames step, from now on (a second one run for a while, then the first again)
    void SetScene(Scene& scene) { _scene = &scene; }

    // one frame: scheduled input, gather, the scene's step
    void Frame();
    // n frames, stopping early when the application asks to quit; returns frames run
    int Run(int n);
    // frames until pred() holds, at most maxFrames; true when it held
    bool RunUntil(const std::function<bool()>& pred, int maxFrames);

    // a finger stroke through points, one point per frame, starting next frame
    void Stroke(int fingerId, const std::vector<Vector2>& points);
    // a mouse drag through points, one point per frame
    void Drag(const std::vector<Vector2>& points);

private:
    // the scene Frame steps; never null
    Scene* _scene;
    float _frameTime;
    int _frames = 0;
    InputFeed _feed;
    struct Scheduled {
        int frame;
        std::function<void(InputFeed&)> fn;
    };
    std::vector<Scheduled> _scheduled;
};

}  // namespace Engine
