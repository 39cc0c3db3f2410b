// The shader everything is drawn with, built as four programs from one source:
// unlit or lit by the one directional light, each with its texture or with
// vertex colours only. SetLit and SetTextured pick among them.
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
    bool ok() const { return _programs[0].id != 0; }
    // makes the program picked last current again (after others have drawn)
    void Use() const;

    // The setters keep their values: both programs see the same ones, whichever
    // is in use when they are set.
    void SetModel(const Matrix4& model) const;
    void SetViewProjection(const Matrix4& viewProjection) const;
    void SetColor(const Color& c) const;
    // texture coordinates become uv * scale + offset
    void SetUvTransform(const Vector2& scale, const Vector2& offset) const;
    void SetLit(bool lit) const;
    // false for what is drawn with the white texture: its fragments skip sampling
    void SetTextured(bool textured) const;
    // toward the light, world space; colours linear 0..1
    void SetLight(const Vector3& towardLight, const Vector3& lightColor, const Vector3& ambient) const;

    // the source as compiled for one target (tests and tools read it)
    static std::string VertexSource(bool gles);
    static std::string FragmentSource(bool gles, bool lit = true, bool textured = true);

private:
    struct Program {
        GLuint id = 0;
        GLint model = -1, normalMatrix = -1, viewProjection = -1, color = -1, uvTransform = -1;
        GLint towardLight = -1, lightColor = -1, ambient = -1;
    };
    enum : unsigned { ModelBit = 1, ViewProjectionBit = 2, ColorBit = 4, UvTransformBit = 8, LightBit = 16 };

    // a program's index is its LitProgram and TexturedProgram bits
    enum : int { LitProgram = 1, TexturedProgram = 2, Programs = 4 };

    static bool Link(Program& out, GLuint vertexShader, bool gles, int index);
    void Select(int index) const;
    void Refresh() const;
    void Changed(unsigned bit) const;
    void UploadModel() const;
    void UploadViewProjection() const;
    void UploadColor() const;
    void UploadUvTransform() const;
    void UploadLight() const;

    Program _programs[Programs];
    // the program in use
    mutable int _current = TexturedProgram;
    // per program, the values set while another was in use (bits above)
    mutable unsigned _stale[Programs] = {};
    mutable Matrix4 _modelValue{1.0f};
    mutable glm::mat3 _normalValue{1.0f};
    mutable Matrix4 _viewProjectionValue{1.0f};
    mutable Color _colorValue = Color::White();
    mutable Vector4 _uvTransformValue{1, 1, 0, 0};
    mutable Vector3 _towardLightValue{0, 0, -1}, _lightColorValue{1, 1, 1}, _ambientValue{0, 0, 0};
};

}  // namespace Engine
