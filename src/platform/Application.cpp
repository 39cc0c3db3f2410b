/*
 * Keeps the state of the running application and its screen in one AppState object, which the
 * static calls of Application and Screen read and write. The backend feeds it through the Set and
 * Report calls and can install two callbacks, the opener and the resizer. Requests either leave a
 * flag to be polled, as Quit does, or go through a callback, with a fallback while none is
 * installed.
 */
#include "platform/Application.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Stash.h"

namespace Engine {
namespace {
struct AppState {
    bool quit = false;
    RuntimePlatform platform = RuntimePlatform::DesktopHost;
    std::string language = "en";
    std::string dataPath = ".";
    std::function<bool(const std::string&)> opener;
    std::string lastUrl;
    Resolution size;
    bool fullscreen = false;
    std::function<void(int, int, bool)> resizer;
    float dpi = 96.0f;
    SafeInsets insets;
};
// Built on the first call, so it can be used from other static initialisers, whatever their order.
AppState& App() {
    static AppState s;
    return s;
}
}  // namespace

void Application::Park(Stash& stash) { stash.KeepAsIs(App()); }

void Application::Quit() { App().quit = true; }
bool Application::quitRequested() { return App().quit; }
void Application::ClearQuit() { App().quit = false; }
RuntimePlatform Application::platform() { return App().platform; }
void Application::SetPlatform(RuntimePlatform platform) { App().platform = platform; }
std::string Application::systemLanguage() { return App().language; }
void Application::SetSystemLanguage(std::string code) {
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF, which a plain char may hold.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    App().language = code.empty() ? "en" : code;
}
const std::string& Application::dataPath() { return App().dataPath; }
// Strips trailing slashes but keeps a lone root: "/data//" becomes "/data", "/" stays, and an
// empty path becomes ".".
void Application::SetDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    App().dataPath = path.empty() ? "." : path;
}

void Application::OpenURL(const std::string& url) {
    // Only web addresses reach the system's opener: anything else (a file path,
    // a custom scheme) could make it start a local program.
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web) {
        Log::Line("OpenURL: refused, not a web address: " + url);
        return;
    }
    // Stored before the opener is looked up, so lastOpenedURL also reports an address that had no
    // opener or failed to open; a refused one leaves it unchanged.
    App().lastUrl = url;
    if (!App().opener) {
        Log::Line("OpenURL: no browser on this backend: " + url);
        return;
    }
    if (!App().opener(url)) Log::Line("OpenURL: could not open " + url);
}
void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) { App().opener = std::move(opener); }
const std::string& Application::lastOpenedURL() { return App().lastUrl; }

int Screen::width() { return App().size.width; }
int Screen::height() { return App().size.height; }
Resolution Screen::currentResolution() { return App().size; }
bool Screen::fullscreen() { return App().fullscreen; }
void Screen::SetResolution(int width, int height, bool fullscreen) {
    if (width <= 0 || height <= 0) return;
    // With a resizer the size is not stored here: width() and height() follow once ReportSize is
    // called.
    if (App().resizer)
        App().resizer(width, height, fullscreen);
    else {
        App().size = {width, height};
        App().fullscreen = fullscreen;
    }
}
void Screen::ReportSize(int width, int height) {
    if (width > 0 && height > 0) App().size = {width, height};
}
void Screen::SetResizer(std::function<void(int, int, bool)> resizer) { App().resizer = std::move(resizer); }
float Screen::dpi() { return App().dpi; }
// NaN fails both comparisons, so it too leaves the current value in place.
void Screen::ReportDpi(float dpi) {
    // a backend that cannot tell (no display, a bogus EDID) keeps the default
    if (dpi >= 24.0f && dpi <= 2400.0f) App().dpi = dpi;
}
SafeInsets Screen::safeInsets() { return App().insets; }
void Screen::ReportSafeInsets(SafeInsets insets) {
    insets.left = std::max(insets.left, 0);
    insets.right = std::max(insets.right, 0);
    insets.top = std::max(insets.top, 0);
    insets.bottom = std::max(insets.bottom, 0);
    App().insets = insets;
}

}  // namespace Engine
