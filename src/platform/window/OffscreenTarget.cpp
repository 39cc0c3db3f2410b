#include "platform/window/OffscreenTarget.h"

namespace Engine {

OffscreenTarget::~OffscreenTarget() {
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_color) glDeleteTextures(1, &_color);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
}

bool OffscreenTarget::Size(int width, int height, GLuint restore) {
    if (_width == width && _height == height && _width > 0) return true;
    if (!_framebuffer) {
        glGenFramebuffers(1, &_framebuffer);
        glGenTextures(1, &_color);
        if (_withDepth) glGenRenderbuffers(1, &_depth);
    }
    glBindTexture(GL_TEXTURE_2D, _color);
#ifdef __EMSCRIPTEN__
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
#else
    // Blue first, as a desktop window keeps its pixels: an unsized format
    // takes the layout of the pixels it is given, and a copy between two
    // framebuffers of one layout is one of memory on Mesa's software GL,
    // where a swizzle is a pass drawn pixel by pixel.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
#endif
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, _filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, _filter);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (_withDepth) {
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    if (_withDepth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, restore);
    _width = complete ? width : 0;
    _height = complete ? height : 0;
    return complete;
}

}  // namespace Engine
