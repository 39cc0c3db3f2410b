// What the window backend's tests share: an offscreen window's settings (SDL's
// offscreen video driver, Mesa's software GL, no sound card) and a PNG read back.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/TempFolder.h"
#include "platform/window/WindowHost.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace WindowTest {

// a width x height window with no vsync, in English, its data folder inside folder
inline Engine::WindowHost::Config Offscreen(const PlatformTest::TempFolder& folder, int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    Engine::WindowHost::Config config;
    config.width = width;
    config.height = height;
    config.vsync = false;
    config.language = "en";
    config.dataFolder = folder / "data";
    return config;
}

// a screenshot's pixels, RGB, rows from the top
struct Picture {
    int width = 0, height = 0;
    stbi_uc* rgb = nullptr;
    explicit Picture(const std::string& path) { rgb = stbi_load(path.c_str(), &width, &height, nullptr, 3); }
    ~Picture() { stbi_image_free(rgb); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    // the channels of a pixel counted from the top-left
    const stbi_uc* At(int x, int y) const { return rgb + 3 * (y * width + x); }
    // pixels of the two pictures whose channels differ by more than tolerance
    int Differing(const Picture& other, int tolerance) const {
        if (other.width != width || other.height != height) return width * height;
        int n = 0;
        for (int i = 0; i < width * height; ++i)
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(rgb[3 * i + c]) - int(other.rgb[3 * i + c])) > tolerance) {
                    ++n;
                    break;
                }
        return n;
    }
};

// the host's next frame as the player sees it, written to path
inline std::unique_ptr<Picture> Shot(Engine::WindowHost& host, const std::string& path) {
    host.RequestScreenshot(path);
    host.Frame();
    return std::make_unique<Picture>(path);
}

}  // namespace WindowTest
