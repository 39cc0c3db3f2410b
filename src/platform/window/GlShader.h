// The one shader program everything is drawn with.
//
// Its source is written once in the common subset of GLSL 3.30 core and GLSL
// ES 3.00; only the #version line (and ES's default float precision) is
// prepended per target, so desktop and phone builds run the same shader.
#pragma once

#include "platform/window/Gl.h"

#include <string>

#include "platform/Math.h"

namespace Engine {

class GlShader {
public:
    // attribute slots shared by every vertex layout
    static constexpr GLuint PositionSlot = 0, NormalSlot = 1, UvSlot = 2, ColorSlot = 3;

    GlShader() = default;
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;
    ~GlShader();

    // compiles and links for the current context; false (with a log line) on failure
    bool Build(bool gles);
    bool ok() const { return _program != 0; }
    void Use() const { glUseProgram(_program); }

    void SetModel(const Matrix4& model) const;
    void SetViewProjection(const Matrix4& viewProjection) const;
    void SetColor(const Color& c) const;
    // texture coordinates become uv * scale + offset
    void SetUvTransform(const Vector2& scale, const Vector2& offset) const;
    void SetLit(bool lit) const;
    // toward the light, world space; colours linear 0..1
    void SetLight(const Vector3& towardLight, const Vector3& lightColor, const Vector3& ambient) const;

    // the source as compiled for one target (tests and tools read it)
    static std::string VertexSource(bool gles);
    static std::string FragmentSource(bool gles);

private:
    GLuint _program = 0;
    GLint _model = -1, _normalMatrix = -1, _viewProjection = -1, _color = -1, _uvTransform = -1;
    GLint _lit = -1, _towardLight = -1, _lightColor = -1, _ambient = -1, _texture = -1;
};

}  // namespace Engine
