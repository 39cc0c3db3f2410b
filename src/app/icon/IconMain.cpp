// brascotto-icon: writes the program's icon, the menus' pizza emblem, as PNG files.
//
//   brascotto-icon DIR SIZE...   writes DIR/brascotto-SIZE.png for each size in pixels
//
// The build runs it, so the installed icon is painted by the same code as the
// emblem on the game's banner and loading screen.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// the writer's own code is not held to our warnings
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "scene/menus/MenuArt.h"

namespace {

// the menus paint this many pixels per world unit
constexpr float MenuPixelsPerUnit = 64;

bool Write(const std::filesystem::path& file, int size) {
    const Engine::SpritePtr emblem = Brascotto::MenuArt::Emblem(static_cast<float>(size) / MenuPixelsPerUnit);
    if (!emblem || !emblem->texture) return false;
    const Engine::Texture& t = *emblem->texture;
    if (t.width != size || t.height != size) {
        std::fprintf(stderr, "brascotto-icon: painted %dx%d for %d\n", t.width, t.height, size);
        return false;
    }
    // the texture's rows run bottom-up, a PNG's top-down
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(file.c_str(), t.width, t.height, 4, t.rgba.data(), t.width * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DIR SIZE...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (int i = 2; i < argc; ++i) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (end == argv[i] || *end != '\0' || size < 16 || size > 1024) {
            std::fprintf(stderr, "brascotto-icon: bad size '%s' (16 to 1024)\n", argv[i]);
            return 2;
        }
        const std::filesystem::path file = dir / ("brascotto-" + std::to_string(size) + ".png");
        if (!Write(file, static_cast<int>(size))) {
            std::fprintf(stderr, "brascotto-icon: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
