// The OpenGL API of the window backend: libepoxy's loader on the desktop, the
// GLES 3.0 headers (WebGL2) in the browser.
//
// The renderer also holds a few desktop-only calls on paths it takes only on
// a desktop context (sample counting); in the browser they get stand-ins here
// so those paths still compile, and they are never reached there.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>

#ifndef GL_SAMPLES_PASSED
#define GL_SAMPLES_PASSED 0x8914
#endif
#ifndef GLAPIENTRY
#define GLAPIENTRY
#endif
inline void glGetQueryObjectui64v(GLuint query, GLenum name, GLuint64* value) {
    GLuint narrow = 0;
    glGetQueryObjectuiv(query, name, &narrow);
    *value = narrow;
}
#else
#include <epoxy/gl.h>
#endif
