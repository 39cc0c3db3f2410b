// The window backend: an SDL2 window with an OpenGL 3.3 core (or ES 3.0)
// context, SDL input, SDL2_mixer audio and the GL renderer.
//
// One frame, as HeadlessHost does it but in real time: SDL's events go into
// the feed, the feed is committed as this frame's input, the scene steps by
// the real time since the last frame, the cameras are drawn and the picture
// swapped, then the loop waits for vsync or Time::TargetFrameRate(). Closing
// the window quits; Escape presses back. The screenshot, when asked for, is
// read from the last frame before it is swapped.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/Input.h"
#include "platform/window/FramePacer.h"
#include "platform/window/MixerAudioDevice.h"

struct SDL_Window;

namespace Engine {

class Scene;
class GlRenderer;
class BoxedFrame;
class SdlInput;

class WindowHost {
public:
    struct Config {
        // the window's caption, as the program names itself
        std::string title;
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        // report a phone and read touches (the mouse also makes touches, for trying it on a desktop)
        bool touch = false;
        // an OpenGL ES 3.0 context, as on phones
        bool gles = false;
        // wait for the display between frames when the driver allows it
        bool vsync = true;
        // quit after this many seconds of real time; none runs until quit
        // (with a fixed frame time: after that many seconds of frames)
        std::optional<double> seconds;
        // More than 0: every frame steps the scene by exactly this many seconds,
        // whatever the clock says, and frames are neither paced nor synced to the
        // display. A seeded run then draws the same frames every time, as fast as
        // the machine can: what a before/after benchmark of the window needs.
        float fixedFrameTime = 0;
        // PNG of the last frame, written before quitting; empty for none
        std::string screenshot;
        // empty: SDL's preferred locale
        std::string language;
        // empty: Application's data path as the program set it
        std::string dataFolder;
        // after every frame, the number of frames drawn, rewritten in place, so a script
        // driving the window can wait for frames rather than for time; empty for none
        std::string frameFile;
        // report the display's dots per inch (SDL's) to Screen; off where the
        // program was given a density, and in a page, whose own script reports it
        bool reportDpi = true;
    };

    // where the time of the frames went
    struct Stats {
        int frames = 0;
        double seconds = 0;
        double stepSeconds = 0, renderSeconds = 0, swapSeconds = 0;
        // CPU time of the whole process (the GL driver's threads too) and of the loop's thread
        double processCpuSeconds = 0, threadCpuSeconds = 0;
        int drawCalls = 0;
        long textureBinds = 0;
        // triangles handed to the GPU, over all frames
        long triangles = 0;
        // the renderer's count of pixels covered, and of screen pixels, over all frames
        double fragments = 0, screenPixels = 0;
        // fragments the GPU shaded, and the screen pixels of the frames it counted them in
        double shaded = 0, shadedScreenPixels = 0;
        // blended renderers left out as fully transparent, over all frames
        long invisible = 0;
        // times the window's size was measured: once at the start, then after events that may change it
        int measurements = 0;
    };

    WindowHost(Scene& scene, Config config);
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;
    ~WindowHost();

    // the window and its GL context exist and the renderer is ready
    bool ok() const { return _ok; }
    InputFeed& feed() { return _feed; }
    GlRenderer& renderer() { return *_renderer; }
    MixerAudioDevice& audio() { return _audio; }
    int frames() const { return _stats.frames; }
    const Stats& stats() const { return _stats; }
    // one line: frames per second, the time per frame and the overdraw, then the program's own words
    std::string StatsLine() const;
    // words the program adds to the end of StatsLine, which is also logged when the host goes:
    // its own figures of the run, in the same line as the frames they belong to
    void SetStatsNote(std::string note) { _statsNote = std::move(note); }

    // The scene the next frames step, from now on (a second one run for a
    // while, then the first again). The window is measured again at the next
    // frame: the scene that comes back gets the size it has now.
    void SetScene(Scene& scene);

    // one frame; false once it was the last (quit asked for, or time is up)
    bool Frame();
    // frames until the last one; 0, or 1 when the window never opened or the screenshot failed
    int Run();
    // what Run returns, for a caller that drives Frame itself
    int exitCode() const { return _ok && !_writeFailed ? 0 : 1; }
    // a PNG of the next frame drawn, written before it is shown (a failure counts as the last one's does)
    void RequestScreenshot(std::string path) { _requestedShot = std::move(path); }
    // The program left the foreground (true) or came back (false): the window
    // minimised, hidden or, on the desktop, without focus; a page hidden. Away,
    // the fingers are let go, the next frame reports Input::FocusLost and the
    // sound is silenced; back, the sound plays on and the first frame steps by
    // one frame's time, not by the time spent away. Telling it twice is harmless.
    void SetAway(bool away);
    bool away() const { return _away; }

private:
    bool OpenWindow();
    // sources play through the mixer from now on
    void InstallAudio();
    void PumpEvents();
    // the window's size in SDL's event coordinates and in drawable pixels, as it really is
    void MeasureWindow(int& windowW, int& windowH, int& pixelW, int& pixelH);
    // measures the window and reports a changed size to Screen and the input
    void ReportDrawableSize();
    void Pace(std::uint64_t frameStart);
    void WriteFrameCount();

    // the scene Frame steps and draws; never null
    Scene* _scene;
    Config _config;
    bool _ok = false;
    bool _sdlVideo = false;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _gles = false;
    // the X11 display (Display*) and window when SDL runs on X11; null and 0 elsewhere
    [[maybe_unused]] void* _x11Display = nullptr;
    [[maybe_unused]] unsigned long _x11Window = 0;
    // the drawable's size last measured, pixels; 0 before the first measurement
    int _drawableWidth = 0, _drawableHeight = 0;
    // an event said the size may have changed since it was last measured
    bool _measure = false;
    // the driver waits for the display on swap
    bool _vsync = false;
    FramePacer _pacer;
    InputFeed _feed;
    std::unique_ptr<SdlInput> _input;
    std::unique_ptr<GlRenderer> _renderer;
    MixerAudioDevice _audio;
    bool _audioInstalled = false;
    // the mixer is open but waits for the first touch, click or key to be installed (browsers)
    bool _audioWaitsForPress = false;
    Stats _stats;
    // a screenshot or the frame count could not be written: the exit code says so
    bool _writeFailed = false;
    // written at the end of the next frame; empty for none
    std::string _requestedShot;
    // see SetAway; the clock restarts at the next frame once back
    bool _away = false;
    bool _clockRestarts = false;
    // frames drawn at a screen size that is not the window's; made when first needed
    std::unique_ptr<BoxedFrame> _boxed;
    // Config::frameFile, open for the host's life; null when none was asked for or it cannot be written
    std::FILE* _frameFile = nullptr;
    // performance-counter ticks
    std::uint64_t _started = 0, _lastFrame = 0;
    double _cpuAtStart = 0, _threadCpuAtStart = 0;
    // seconds from the program's start to the window and renderer being ready
    double _windowOpenAt = 0;
    // appended to StatsLine as it is; empty for none
    std::string _statsNote;
};

}  // namespace Engine
