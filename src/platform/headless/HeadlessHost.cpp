/*
 * Steps a scene without a window: Frame runs the actions due on the feed, commits the feed as the
 * input state and only then steps the scene, so a step sees the input scheduled for its own frame.
 * Stroke and Drag merely queue actions through At. Nothing of them happens until Frame runs,
 * directly or through Run or RunUntil.
 */
#include "platform/headless/HeadlessHost.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/Scene.h"

namespace Engine {

HeadlessHost::HeadlessHost(Scene& scene, float frameTime) : _scene(&scene), _frameTime(frameTime) {}

void HeadlessHost::At(int frame, std::function<void(InputFeed&)> fn) {
    _scheduled.push_back({frame, std::move(fn)});
    // Stable, so actions named for the same frame run in the order they were added.
    std::stable_sort(_scheduled.begin(), _scheduled.end(),
                     [](const Scheduled& a, const Scheduled& b) { return a.frame < b.frame; });
}

void HeadlessHost::Frame() {
    size_t ran = 0;
    while (ran < _scheduled.size() && _scheduled[ran].frame <= _frames) {
        _scheduled[ran].fn(_feed);
        ++ran;
    }
    if (ran) _scheduled.erase(_scheduled.begin(), _scheduled.begin() + static_cast<long>(ran));

    Input::SetState(_feed.Commit());
    _scene->Step(_frameTime);
    ++_frames;
}

int HeadlessHost::Run(int n) {
    int i = 0;
    for (; i < n && !Application::quitRequested(); ++i) Frame();
    return i;
}

bool HeadlessHost::RunUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        Frame();
    }
    // Asked once more after the last frame; with maxFrames 0 no frame runs and pred still decides.
    return pred();
}

void HeadlessHost::Stroke(int fingerId, const std::vector<Vector2>& points) {
    if (points.empty()) return;
    const int start = _frames;
    At(start, [fingerId, p = points[0]](InputFeed& f) { f.FingerDown(fingerId, p); });
    for (size_t i = 1; i < points.size(); ++i)
        At(start + static_cast<int>(i), [fingerId, p = points[i]](InputFeed& f) { f.FingerMove(fingerId, p); });
    // Three points queued at frame 10 give down at 10, moves at 11 and 12, and up at 13.
    At(start + static_cast<int>(points.size()), [fingerId](InputFeed& f) { f.FingerUp(fingerId); });
}

void HeadlessHost::Drag(const std::vector<Vector2>& points) {
    if (points.empty()) return;
    const int start = _frames;
    for (size_t i = 0; i < points.size(); ++i)
        At(start + static_cast<int>(i), [p = points[i]](InputFeed& f) { f.SetMouse(p, true); });
    At(start + static_cast<int>(points.size()), [p = points.back()](InputFeed& f) { f.SetMouse(p, false); });
}

}  // namespace Engine
