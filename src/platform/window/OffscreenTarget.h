// A framebuffer of its own to draw into instead of the window's: a colour
// picture (a texture) and, when asked for, a depth buffer, made at first use
// and made again when the size asked for changes.
#pragma once

#include "platform/window/Gl.h"

namespace Engine {

class OffscreenTarget {
public:
    // filter: how the colour picture is sampled (GL_NEAREST, GL_LINEAR); withDepth: a 24-bit depth buffer too
    OffscreenTarget(GLint filter, bool withDepth) : _filter(filter), _withDepth(withDepth) {}
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;
    ~OffscreenTarget();

    // The target at width x height pixels, made or remade as needed; false
    // when the driver cannot draw into it (the size then reads 0). Leaves
    // `restore` bound as the framebuffer.
    bool Size(int width, int height, GLuint restore);

    GLuint framebuffer() const { return _framebuffer; }
    int width() const { return _width; }
    int height() const { return _height; }

private:
    GLint _filter;
    bool _withDepth;
    GLuint _framebuffer = 0, _color = 0, _depth = 0;
    // the size it was made at; 0 before, or when it could not be made
    int _width = 0, _height = 0;
};

}  // namespace Engine
