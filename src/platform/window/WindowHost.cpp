#include "platform/window/WindowHost.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include "platform/window/Gl.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/window/BoxedFrame.h"
#include "platform/window/FramePacer.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/Screenshot.h"
#include "platform/window/SdlApplication.h"
#include "platform/window/SdlInput.h"

namespace Engine {
namespace {

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// as near to the program's start as this file can see: before main runs
const std::chrono::steady_clock::time_point ProgramStart = std::chrono::steady_clock::now();
double SinceStart() { return std::chrono::duration<double>(std::chrono::steady_clock::now() - ProgramStart).count(); }

// window events after which the drawable may have another size
// the window's events that take the program out of the player's sight, and back;
// a page's window loses its focus to the browser's own bars while still seen
bool LeavesForeground(std::uint8_t event) {
#ifndef __EMSCRIPTEN__
    if (event == SDL_WINDOWEVENT_FOCUS_LOST) return true;
#endif
    return event == SDL_WINDOWEVENT_HIDDEN || event == SDL_WINDOWEVENT_MINIMIZED;
}
bool ReturnsToForeground(std::uint8_t event) {
#ifndef __EMSCRIPTEN__
    if (event == SDL_WINDOWEVENT_FOCUS_GAINED) return true;
#endif
    return event == SDL_WINDOWEVENT_SHOWN || event == SDL_WINDOWEVENT_RESTORED;
}

bool ChangesSize(std::uint8_t event) {
    switch (event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            return true;
        default:
            return false;
    }
}

double Seconds(std::uint64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The depth buffers asked for, best first. No stencil where the driver allows:
// nothing draws with one, and a depth buffer sharing its words with a stencil
// is cleared word by word, keeping the stencil bits, where a depth buffer alone
// is filled. A driver that pairs 24 bits of depth only with a stencil gets one
// before the depth falls to 16 bits.
struct DepthBuffer {
    int depth, stencil;
};
constexpr DepthBuffer DepthBuffers[] = {{24, 0}, {24, 8}, {16, 0}};

void SetContextAttributes(bool gles, DepthBuffer buffer) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, buffer.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, buffer.stencil);
}

// BRASCOTTO_GL_DEBUG=1 logs every GL error where it happens, through KHR_debug
#ifndef __EMSCRIPTEN__
void GLAPIENTRY LogGlMessage(GLenum, GLenum type, GLuint, GLenum, GLsizei, const GLchar* message, const void*) {
    if (type == GL_DEBUG_TYPE_ERROR) Log::Line(std::string("GL error: ") + message);
}
#endif
void InstallGlDebug() {
#ifndef __EMSCRIPTEN__
    const char* wanted = SDL_getenv("BRASCOTTO_GL_DEBUG");
    if (!wanted || *wanted == '0' || !epoxy_has_gl_extension("GL_KHR_debug")) return;
    glEnable(GL_DEBUG_OUTPUT);
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    if (epoxy_is_desktop_gl())
        glDebugMessageCallback(LogGlMessage, nullptr);
    else
        glDebugMessageCallbackKHR(LogGlMessage, nullptr);
#endif
}

}  // namespace

WindowHost::WindowHost(Scene& scene, Config config) : _scene(&scene), _config(std::move(config)) {
#ifdef __EMSCRIPTEN__
    // a browser offers WebGL2, which is ES 3.0; a phone's browser reads fingers
    _config.gles = true;
    _config.touch = _config.touch || SdlApplication::PhoneBrowser();
#endif
    _ok = OpenWindow();
    if (!_ok) return;
    _windowOpenAt = SinceStart();

    SdlApplication::Install(_config.language, _config.dataFolder);
    Application::SetPlatform(_config.touch ? RuntimePlatform::Android : RuntimePlatform::DesktopHost);
    if (_audio.Open()) {
#ifdef __EMSCRIPTEN__
        // a page may sound only after the player's first touch or click; until
        // then sources play on the silent device, which keeps their timing
        _audioWaitsForPress = true;
#else
        InstallAudio();
#endif
    }
    if (!_config.frameFile.empty()) {
        _frameFile = std::fopen(_config.frameFile.c_str(), "w");
        if (!_frameFile) {
            Log::Line("WindowHost: cannot write the frame count to " + _config.frameFile + ": " + std::strerror(errno));
            _writeFailed = true;
        } else {
            WriteFrameCount();
        }
    }
}

void WindowHost::InstallAudio() {
    Audio::SetDevice(&_audio);
    _audioInstalled = true;
    _audioWaitsForPress = false;
    if (_away) _audio.Silence(true);
    Log::Line(std::string("WindowHost: audio on ") + _audio.driver());
}

bool WindowHost::OpenWindow() {
    // a mouse stands in for a finger when trying the phone input on a desktop
    if (_config.touch) SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    // a phone's back button arrives as a key instead of closing the activity
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Line(std::string("WindowHost: SDL video does not start: ") + SDL_GetError());
        return false;
    }
    _sdlVideo = true;

    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (_config.fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
    // the core profile first, then ES (what phones and some drivers offer), each with the best depth buffer first
    for (const bool gles : {_config.gles, !_config.gles}) {
        for (const DepthBuffer& buffer : DepthBuffers) {
            SetContextAttributes(gles, buffer);
            _window = SDL_CreateWindow(_config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       _config.width, _config.height, flags);
            if (!_window) continue;
            _context = SDL_GL_CreateContext(_window);
            if (_context) break;
            SDL_DestroyWindow(_window);
            _window = nullptr;
        }
        if (_context) {
            _gles = gles;
            break;
        }
    }
    if (!_window || !_context) {
        Log::Line(std::string("WindowHost: no OpenGL 3.3 or ES 3.0 window: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    if (!_config.vsync || _config.fixedFrameTime > 0)
        SDL_GL_SetSwapInterval(0);
    else if (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0)
        _vsync = true;
    else
        Log::Line("WindowHost: no vsync from this driver; frames are paced by the target frame rate only");

    int depthBits = 0, stencilBits = 0;
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits);
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencilBits);
    Log::Line(std::string("WindowHost: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + " (" + SDL_GetCurrentVideoDriver() +
              "), depth " + std::to_string(depthBits) + " bits, stencil " + std::to_string(stencilBits));
    InstallGlDebug();
    _renderer = std::make_unique<GlRenderer>();
#ifdef __EMSCRIPTEN__
    const bool esContext = true;
#else
    const bool esContext = !epoxy_is_desktop_gl();
#endif
    if (!_renderer->Init(esContext)) return false;

#if defined(SDL_VIDEO_DRIVER_X11) && defined(ENGINE_WINDOW_X11)
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (SDL_GetWindowWMInfo(_window, &wm) && wm.subsystem == SDL_SYSWM_X11) {
        _x11Display = wm.info.x11.display;
        _x11Window = wm.info.x11.window;
        // the X server's own word on the window's size, see PumpEvents
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    }
#endif
    _input = std::make_unique<SdlInput>(_feed, _window, _config.touch);
    ReportDrawableSize();
    Screen::SetResizer([this](int w, int h, bool fullscreen) {
        SDL_SetWindowFullscreen(_window, fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
        if (!fullscreen) SDL_SetWindowSize(_window, w, h);
        ReportDrawableSize();
    });
    return true;
}

WindowHost::~WindowHost() {
    if (_frameFile) std::fclose(_frameFile);
    if (!_sdlVideo) return;
    if (_ok) Log::Line(StatsLine());
    if (_audioInstalled) Audio::SetDevice(nullptr);
    _audio.Close();
    Screen::SetResizer(nullptr);
    Application::SetUrlOpener(nullptr);
    // GL objects go while their context is still current
    _boxed.reset();
    _renderer.reset();
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

// SDL takes a full-screen request as done and reports the screen's size, but with
// no window manager on X11 nobody carries it out and the window keeps its size;
// there the X server's own geometry is the truth. Elsewhere SDL's sizes are right
// (and on high-density screens, drawable pixels are not window points).
void WindowHost::MeasureWindow(int& windowW, int& windowH, int& pixelW, int& pixelH) {
    ++_stats.measurements;
    SDL_GetWindowSize(_window, &windowW, &windowH);
    SDL_GL_GetDrawableSize(_window, &pixelW, &pixelH);
#if defined(SDL_VIDEO_DRIVER_X11) && defined(ENGINE_WINDOW_X11)
    if (!_x11Display) return;
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned int w = 0, h = 0, border = 0, depth = 0;
    if (XGetGeometry(static_cast<Display*>(_x11Display), static_cast<::Window>(_x11Window), &root, &x, &y, &w, &h,
                     &border, &depth) &&
        w > 0 && h > 0) {
        windowW = pixelW = static_cast<int>(w);
        windowH = pixelH = static_cast<int>(h);
    }
#endif
}

void WindowHost::ReportDrawableSize() {
    int windowW = 0, windowH = 0, w = 0, h = 0;
    MeasureWindow(windowW, windowH, w, h);
    _input->SetWindowSize(windowW, windowH, w, h);
#ifdef __EMSCRIPTEN__
    // a page's window is measured in CSS pixels, 1/96 inch each
    if (windowW > 0) Screen::ReportDpi(96.0f * static_cast<float>(w) / static_cast<float>(windowW));
#else
    // the display's density, per drawable pixel (a high-density screen has more of them than points)
    float dpi = 0;
    if (_config.reportDpi && SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &dpi, nullptr, nullptr) == 0 &&
        dpi > 0 && windowW > 0)
        Screen::ReportDpi(dpi * static_cast<float>(w) / static_cast<float>(windowW));
#endif
    if (w == _drawableWidth && h == _drawableHeight) return;
    const bool first = _drawableWidth == 0;
    _drawableWidth = w;
    _drawableHeight = h;
    Screen::ReportSize(w, h);
    if (!first) Log::Line("WindowHost: resized to " + std::to_string(w) + "x" + std::to_string(h));
}

void WindowHost::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (_audioWaitsForPress && (e.type == SDL_FINGERDOWN || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_KEYDOWN))
            InstallAudio();
        if (_input->Handle(e)) continue;
        if (e.type == SDL_QUIT) {
            Application::Quit();
        } else if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _input->LoseFocus();
            if (LeavesForeground(e.window.event))
                SetAway(true);
            else if (ReturnsToForeground(e.window.event))
                SetAway(false);
            if (ChangesSize(e.window.event)) _measure = true;
        } else if (e.type == SDL_DISPLAYEVENT || e.type == SDL_RENDER_TARGETS_RESET ||
                   e.type == SDL_RENDER_DEVICE_RESET) {
            _measure = true;
        } else if (e.type == SDL_SYSWMEVENT) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(ENGINE_WINDOW_X11)
            // SDL sends no event of its own when the window really changes to the
            // size it already believed in (a full-screen request carried out late)
            const SDL_SysWMmsg* m = e.syswm.msg;
            if (m && m->subsystem == SDL_SYSWM_X11 && m->msg.x11.event.type == ConfigureNotify &&
                m->msg.x11.event.xconfigure.window == static_cast<::Window>(_x11Window))
                _measure = true;
#endif
        }
    }
    // the X server's geometry is a round trip: asked for only when something says the size may have changed
    if (_measure) {
        _measure = false;
        ReportDrawableSize();
    }
}

void WindowHost::SetAway(bool away) {
    if (away == _away) return;
    _away = away;
    if (away) {
        _input->LoseFocus();
        _feed.LoseFocus();
    } else {
        _clockRestarts = true;
    }
    if (_audioInstalled) _audio.Silence(away);
    Log::Line(away ? "WindowHost: out of sight: fingers let go, sound silenced" : "WindowHost: back in sight");
}

void WindowHost::Pace(std::uint64_t frameStart) {
    SDL_DisplayMode mode{};
    const int refresh = _vsync && SDL_GetWindowDisplayMode(_window, &mode) == 0 ? mode.refresh_rate : 0;
    _pacer.Pace(frameStart, refresh);
}

bool WindowHost::Frame() {
    if (!_ok) return false;
    const std::uint64_t frameStart = SDL_GetPerformanceCounter();
    if (_stats.frames == 0) {
        _started = _lastFrame = frameStart;
        _cpuAtStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        _threadCpuAtStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    }

    PumpEvents();
    Input::SetState(_feed.Commit());
    _input->EndFrame();
    float delta =
        _config.fixedFrameTime > 0 ? _config.fixedFrameTime : static_cast<float>(Seconds(frameStart - _lastFrame));
    _lastFrame = frameStart;
    // back from away: the time spent there is not play (nor menu) time
    if (_clockRestarts && !_away) {
        _clockRestarts = false;
        const int fps = Time::TargetFrameRate();
        delta = std::min(delta, 1.0f / static_cast<float>(fps > 0 ? fps : 60));
    }
    _scene->Step(delta);
    const std::uint64_t stepped = SDL_GetPerformanceCounter();

    const int w = _drawableWidth, h = _drawableHeight;
    const int screenW = Screen::width(), screenH = Screen::height();
    const bool boxed = screenW != w || screenH != h;
    if (boxed && !_boxed) _boxed = std::make_unique<BoxedFrame>();
    if (!boxed || screenW <= 0 || screenH <= 0 || !_boxed->Draw(*_renderer, screenW, screenH, w, h))
        _renderer->Render(w, h);
    const std::uint64_t rendered = SDL_GetPerformanceCounter();

    ++_stats.frames;
    const GlRenderer::FrameStats& drawn = _renderer->stats();
    _stats.drawCalls += drawn.drawCalls;
    _stats.textureBinds += drawn.textureBinds;
    _stats.triangles += drawn.triangles;
    _stats.fragments += drawn.fragments;
    _stats.screenPixels += drawn.screenPixels;
    _stats.invisible += drawn.invisible;
    if (drawn.shaded >= 0) {
        _stats.shaded += drawn.shaded;
        _stats.shadedScreenPixels += drawn.screenPixels;
    }
    const bool timeUp =
        _config.seconds &&
        (_config.fixedFrameTime > 0 ? _stats.frames >= std::lround(*_config.seconds / _config.fixedFrameTime)
                                    : Seconds(rendered - _started) >= *_config.seconds);
    const bool last = Application::quitRequested() || timeUp;
    if (last && !_config.screenshot.empty() && !Screenshot::Write(_config.screenshot, w, h)) _writeFailed = true;
    if (!_requestedShot.empty()) {
        if (!Screenshot::Write(_requestedShot, w, h)) _writeFailed = true;
        _requestedShot.clear();
    }

    SDL_GL_SwapWindow(_window);
    const std::uint64_t swapped = SDL_GetPerformanceCounter();
    if (_stats.frames == 1) {
        char line[200];
        std::snprintf(line, sizeof line,
                      "WindowHost: first frame shown %.3f s after start (window and GL ready at %.3f s, "
                      "first frame: step %.3f s, draw %.3f s, swap %.3f s)",
                      SinceStart(), _windowOpenAt, Seconds(stepped - frameStart), Seconds(rendered - stepped),
                      Seconds(swapped - rendered));
        Log::Line(line);
    }
    _stats.stepSeconds += Seconds(stepped - frameStart);
    _stats.renderSeconds += Seconds(rendered - stepped);
    _stats.swapSeconds += Seconds(swapped - rendered);
    _stats.seconds = Seconds(swapped - _started);
    _stats.processCpuSeconds = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - _cpuAtStart;
    _stats.threadCpuSeconds = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - _threadCpuAtStart;
    WriteFrameCount();
    if (!last && !(_config.fixedFrameTime > 0)) Pace(frameStart);
    return !last;
}

void WindowHost::SetScene(Scene& scene) {
    _scene = &scene;
    _drawableWidth = _drawableHeight = 0;
    _measure = true;
}

// the count only grows, so writing it over the old one from the start leaves no stale digits
void WindowHost::WriteFrameCount() {
    if (!_frameFile) return;
    std::rewind(_frameFile);
    const bool written = std::fprintf(_frameFile, "%d\n", _stats.frames) > 0;
    if (std::fflush(_frameFile) == 0 && written) return;
    // said once: the count is not written again, and the program's exit code tells it
    Log::Line("WindowHost: cannot write the frame count to " + _config.frameFile + ": " + std::strerror(errno));
    std::fclose(_frameFile);
    _frameFile = nullptr;
    _writeFailed = true;
}

int WindowHost::Run() {
    if (!_ok) return 1;
    while (Frame()) {}
    return _writeFailed ? 1 : 0;
}

std::string WindowHost::StatsLine() const {
    const double n = _stats.frames > 0 ? _stats.frames : 1;
    char line[512];
    std::snprintf(line, sizeof line,
                  "window: %d frames in %.2f s, %.1f fps; per frame: CPU %.2f ms (loop thread %.2f ms), "
                  "step %.2f ms, render %.2f ms, swap %.2f ms, %.1f draw calls, %.1f texture binds, %.0f triangles, "
                  "%.0f pixels covered (%.2fx the screen), "
                  "%.2fx the screen shaded, %.1f invisible left out, %d still pictures taken",
                  _stats.frames, _stats.seconds, _stats.seconds > 0 ? _stats.frames / _stats.seconds : 0.0,
                  1000 * _stats.processCpuSeconds / n, 1000 * _stats.threadCpuSeconds / n,
                  1000 * _stats.stepSeconds / n, 1000 * _stats.renderSeconds / n, 1000 * _stats.swapSeconds / n,
                  _stats.drawCalls / n, static_cast<double>(_stats.textureBinds) / n,
                  static_cast<double>(_stats.triangles) / n, _stats.fragments / n,
                  _stats.screenPixels > 0 ? _stats.fragments / _stats.screenPixels : 0.0,
                  _stats.shadedScreenPixels > 0 ? _stats.shaded / _stats.shadedScreenPixels : 0.0,
                  static_cast<double>(_stats.invisible) / n, _renderer ? _renderer->picturesTaken() : 0);
    return line + _statsNote;
}

}  // namespace Engine
