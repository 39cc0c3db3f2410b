/*
 * Keeps the frame clocks in one file-level `Clocks` value that all the static methods share. The
 * setters write pending settings, and the matching getters answer with those at once, while
 * `BeginFrame` makes them live before it works out the frame's times. It must therefore run once
 * per frame, ahead of anything that reads the deltas.
 */
#include "platform/Time.h"

#include <algorithm>

#include "platform/Stash.h"

namespace Engine {
namespace {

struct Clocks {
    float delta = 0;
    float unscaledDelta = 0;
    double levelTime = 0;
    double unscaledTime = 0;
    int frameCount = 0;
    float scale = 1, fixedStep = 0.02f, maxStep = 0.1f;
    // written by setters, copied into the live values at the next frame
    float nextScale = 1, nextFixedStep = 0.02f, nextMaxStep = 0.1f;
    // `BeginFrame` never adds to this; callers fill and spend it through the reference from
    // `Accumulator()`.
    double accumulator = 0;
    int targetFrameRate = -1;
};
Clocks g;

}  // namespace

float Time::Delta() { return g.delta; }
float Time::UnscaledDelta() { return g.unscaledDelta; }
float Time::LevelTime() { return static_cast<float>(g.levelTime); }
float Time::UnscaledTime() { return static_cast<float>(g.unscaledTime); }
int Time::FrameCount() { return g.frameCount; }
float Time::Scale() { return g.nextScale; }
void Time::SetScale(float scale) { g.nextScale = std::max(0.0f, scale); }
float Time::FixedStep() { return g.nextFixedStep; }
void Time::SetFixedStep(float seconds) { g.nextFixedStep = std::max(0.0005f, seconds); }
float Time::MaximumStep() { return g.nextMaxStep; }
void Time::SetMaximumStep(float seconds) { g.nextMaxStep = std::max(0.0005f, seconds); }
int Time::TargetFrameRate() { return g.targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { g.targetFrameRate = fps; }
double& Time::Accumulator() { return g.accumulator; }
float Time::LiveFixedStep() { return g.fixedStep; }

void Time::Park(Stash& stash) {
    stash.KeepAsIs(g);
    Reset();
}

void Time::Reset() {
    // The frame rate target outlives a reset, and so also `Park`; everything else returns to its
    // defaults.
    const int target = g.targetFrameRate;
    g = Clocks{};
    g.targetFrameRate = target;
}

void Time::BeginFrame(float unscaledDelta) {
    g.scale = g.nextScale;
    g.fixedStep = g.nextFixedStep;
    g.maxStep = g.nextMaxStep;
    g.unscaledDelta = std::max(0.0f, unscaledDelta);
    // The cap comes after scaling: 0.5 real seconds at scale 1 give a delta of 0.1, while unscaled
    // time still advances by 0.5.
    g.delta = std::min(g.unscaledDelta * g.scale, g.maxStep);
    g.levelTime += g.delta;
    g.unscaledTime += g.unscaledDelta;
    ++g.frameCount;
}

}  // namespace Engine
