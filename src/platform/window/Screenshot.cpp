/*
 * Reads the drawn frame back from GL, repacks it as top-down RGB, encodes that as a PNG in memory
 * and writes it out with stdio. The stages run in that order, and one that fails logs its reason
 * and ends the capture with false. The GL context has to be current on the calling thread.
 */
#include "platform/window/Screenshot.h"

#include "platform/window/Gl.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace Engine {

bool Screenshot::Write(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Line("Screenshot: nothing to capture (" + std::to_string(width) + "x" + std::to_string(height) + ")");
        return false;
    }
    const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    std::vector<std::uint8_t> rgba(w * h * 4);
    // An alignment of 8 would pad the rows of an odd width and overrun the buffer; 1 keeps them
    // tight, as the row arithmetic below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (const GLenum err = glGetError(); err != GL_NO_ERROR) {
        Log::Line("Screenshot: glReadPixels failed with GL error " + std::to_string(err));
        return false;
    }
    // GL's rows run bottom-up, a PNG's top-down; the alpha left by blending is not the picture's
    std::vector<std::uint8_t> rgb(w * h * 3);
    for (std::size_t y = 0; y < h; ++y) {
        // With h = 3, picture row 0 comes from GL row 2 and picture row 2 from GL row 0.
        const std::uint8_t* src = &rgba[(h - 1 - y) * w * 4];
        std::uint8_t* dst = &rgb[y * w * 3];
        for (std::size_t x = 0; x < w; ++x) {
            dst[3 * x] = src[4 * x];
            dst[3 * x + 1] = src[4 * x + 1];
            dst[3 * x + 2] = src[4 * x + 2];
        }
    }
    // encoded in memory and written here: stb's own file writer does not look at write errors,
    // so a full disk (or /dev/full) would pass for success
    int size = 0;
    unsigned char* png = stbi_write_png_to_mem(rgb.data(), width * 3, width, height, 3, &size);
    if (!png) {
        Log::Line("Screenshot: cannot encode " + path);
        return false;
    }
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(png, 1, static_cast<std::size_t>(size), f) == static_cast<std::size_t>(size);
    // A short file may sit wholly in stdio's buffer, so only the flush brings out a full disk.
    ok = f && std::fflush(f) == 0 && ok;
    // Saved here because fclose and the free below may change errno.
    const int error = errno;
    // fclose stands before ok so that the file is closed even after a failed write.
    if (f) ok = std::fclose(f) == 0 && ok;
    STBIW_FREE(png);
    if (!ok) {
        Log::Line("Screenshot: cannot write " + path + ": " + std::strerror(error ? error : errno));
        return false;
    }
    Log::Line("Screenshot: wrote " + path + " (" + std::to_string(width) + "x" + std::to_string(height) + ")");
    return true;
}

}  // namespace Engine
