// The running application: quit, platform, language, data folder, web links, screen.
#pragma once

#include <functional>
#include <string>

namespace Engine {

class Stash;

enum class RuntimePlatform { Android, IPhone, DesktopHost, Other };

class Application {
public:
    // keeps the application's and the screen's state aside (Engine::Stash) as it stands:
    // a second scene sets what it needs of it
    static void Park(Stash& stash);
    // asks the frame loop to end after the current frame
    static void Quit();
    static bool quitRequested();
    static void ClearQuit();

    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);

    // the system's preferred language as a lower-case code ("en", "zh", ...);
    // "en" when nothing is known
    static std::string systemLanguage();
    static void SetSystemLanguage(std::string code);

    // the per-application folder for settings and statistics, without a trailing slash
    static const std::string& dataPath();
    static void SetDataPath(std::string path);

    // Opens a web address in the system browser. Only http and https addresses
    // are passed on; a failure is logged, never fatal.
    static void OpenURL(const std::string& url);
    // the backend's way to open one; returns false on failure
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);
    // the last address handed to the opener (tests read it)
    static const std::string& lastOpenedURL();
};

struct Resolution {
    int width = 1280;
    int height = 720;
};

// Pixels along each edge of the screen that notches, rounded corners or system
// bars may cover; what the player must reach lies inside them. Zero where the
// platform has none (the desktop window, headless).
struct SafeInsets {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

class Screen {
public:
    static int width();
    static int height();
    static Resolution currentResolution();
    // asks the backend for a new size; the headless backend takes it at once
    static void SetResolution(int width, int height, bool fullscreen = false);
    static bool fullscreen();

    // the backend reports the real size here (window resize)
    static void ReportSize(int width, int height);
    static void SetResizer(std::function<void(int, int, bool)> resizer);

    // Pixels per inch of the screen, so sizes meant for a finger can be kept in
    // physical units: a CSS pixel is 1/96 inch, so the page reports 96 × its
    // device pixel ratio. 96 until a backend reports better.
    static float dpi();
    static void ReportDpi(float dpi);
    // screen pixels that stand for one CSS pixel (1/96 inch) on this screen
    static float pixelsPerPoint() { return dpi() / 96.0f; }

    static SafeInsets safeInsets();
    static void ReportSafeInsets(SafeInsets insets);
};

}  // namespace Engine
