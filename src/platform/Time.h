// The clocks of the frame loop.
//
// One frame: unscaled delta = real time since the last frame (headless: the
// fixed frame time); delta = min(unscaled delta * time scale, maximum frame
// step); level time += delta; unscaled time += unscaled delta. Time scale,
// fixed step and maximum frame step may be set at any time and take effect
// from the next frame. The scene owns one Time and resets it when loaded.
#pragma once

namespace Engine {

class Stash;

class Time {
public:
    // keeps this state aside for a second scene (Engine::Stash), leaving it fresh
    static void Park(Stash& stash);
    // scaled seconds of the current frame
    static float Delta();
    // real seconds of the current frame
    static float UnscaledDelta();
    // scaled seconds since the scene was loaded
    static float LevelTime();
    static float UnscaledTime();
    static int FrameCount();

    static float Scale();
    static void SetScale(float scale);
    static float FixedStep();
    static void SetFixedStep(float seconds);
    static float MaximumStep();
    static void SetMaximumStep(float seconds);

    // frames per second the window backend paces to; -1 is "as fast as vsync allows"
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Used by the frame loop only.
    static void Reset();
    static void BeginFrame(float unscaledDelta);
    // scaled time still to be spent on fixed steps
    static double& Accumulator();
    // the fixed step in force this frame (FixedStep() answers what was last set)
    static float LiveFixedStep();
};

}  // namespace Engine
