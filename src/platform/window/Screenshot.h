// PNG pictures of what was drawn.
#pragma once

#include <string>

namespace Engine {

class Screenshot {
public:
    // Reads width x height pixels of the current read framebuffer (the frame
    // not yet swapped) and writes them as an opaque RGB PNG, top row first;
    // false, logged, when reading or writing fails.
    static bool Write(const std::string& path, int width, int height);
};

}  // namespace Engine
