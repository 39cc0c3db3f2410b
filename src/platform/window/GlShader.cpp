/*
 * Compiles one shader source into four GL programs and keeps uniform values in step across them.
 * Build compiles the vertex shader once and links it with four fragment variants. Each setter
 * stores its value, uploads it to the program in use and sets a stale bit for the other three;
 * Select and Use then bind a program and let Refresh send it just what it missed. The upload
 * methods write to whichever program GL has bound, so _current must match that binding whenever a
 * setter runs.
 */
#include "platform/window/GlShader.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/Log.h"

namespace Engine {
namespace {

// The locations 0 to 3 are the attribute slots declared in GlShader, and the uniform names are the
// strings Link looks up. A name changed only here would get location -1, and GL would drop its
// uploads without an error.
constexpr const char* VertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;

out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;

void main() {
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
}
)";

// LIT and TEXTURED are defined per program: a uniform branch would cost every
// fragment of every draw on a software GL, which runs both sides under a mask.
// Sampling is the dearest part of a fragment there, so what is drawn with the
// white texture (vertex colours only) skips it.
constexpr const char* FragmentBody = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;

uniform sampler2D uTexture;
uniform vec4 uColor;
#if LIT
uniform vec3 uTowardLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif

layout(location = 0) out vec4 fragColor;

void main() {
#if TEXTURED
    vec4 c = texture(uTexture, vUv) * vColor * uColor;
#else
    vec4 c = vColor * uColor;
#endif
#if LIT
    float facing = max(dot(normalize(vNormal), uTowardLight), 0.0);
    c.rgb *= uAmbient + uLightColor * facing;
#endif
    fragColor = c;
}
)";

// GLSL wants #version ahead of everything else, so this text has to come first in the source. ES
// fragment shaders have no default float precision, hence the extra line there.
std::string Header(bool gles) { return gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n"; }

// Returns 0 on failure, which GL never uses as a shader name; otherwise the caller owns the shader
// and deletes it.
GLuint Compile(GLenum type, const std::string& source) {
    const GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        // The reported length counts the terminating zero and may be 0, so at least one zeroed
        // byte is kept and data() is a valid empty string even without a log.
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Log::Line(std::string("GlShader: ") + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                  " shader does not compile: " + log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

std::string GlShader::VertexSource(bool gles) { return Header(gles) + VertexBody; }
// Both macros are defined as 0 or 1 rather than left out, because GLSL ES rejects an undefined
// name in #if. They follow the header so that #version stays first.
std::string GlShader::FragmentSource(bool gles, bool lit, bool textured) {
    return Header(gles) + (lit ? "#define LIT 1\n" : "#define LIT 0\n") +
           (textured ? "#define TEXTURED 1\n" : "#define TEXTURED 0\n") + FragmentBody;
}

// Ids are 0 when Build never ran or failed. Otherwise the GL context must still be current here.
GlShader::~GlShader() {
    for (const Program& p : _programs)
        if (p.id) glDeleteProgram(p.id);
}

// Fills out only once linking has succeeded, so a failed entry keeps id 0. The index bits choose
// the variant: 3 is lit and textured, 1 lit with vertex colours only, 0 neither.
bool GlShader::Link(Program& out, GLuint vs, bool gles, int index) {
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, FragmentSource(gles, index & LitProgram, index & TexturedProgram));
    if (!fs) return false;
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Still attached, the shader is only marked for deletion and goes away together with the
    // program.
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Line(std::string("GlShader: program does not link: ") + log);
        glDeleteProgram(p);
        return false;
    }
    out.id = p;
    out.model = glGetUniformLocation(p, "uModel");
    out.normalMatrix = glGetUniformLocation(p, "uNormalMatrix");
    out.viewProjection = glGetUniformLocation(p, "uViewProjection");
    out.color = glGetUniformLocation(p, "uColor");
    out.uvTransform = glGetUniformLocation(p, "uUvTransform");
    out.towardLight = glGetUniformLocation(p, "uTowardLight");
    out.lightColor = glGetUniformLocation(p, "uLightColor");
    out.ambient = glGetUniformLocation(p, "uAmbient");
    // glUniform writes to the bound program, so it is bound first. The sampler stays on texture
    // unit 0 from here on; variants without sampling get location -1, which is ignored.
    glUseProgram(p);
    glUniform1i(glGetUniformLocation(p, "uTexture"), 0);
    return true;
}

bool GlShader::Build(bool gles) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, VertexSource(gles));
    if (!vs) return false;
    bool ok = true;
    for (int i = 0; i < Programs && ok; ++i) ok = Link(_programs[i], vs, gles, i);
    // The linked programs keep the vertex shader alive for as long as they need it.
    glDeleteShader(vs);
    // All or nothing: programs linked before the failing one are deleted too, so ok(), which looks
    // at the first only, reports false.
    if (!ok) {
        for (Program& p : _programs) {
            if (p.id) glDeleteProgram(p.id);
            p = Program{};
        }
        return false;
    }
    // Link left the last program bound, so the binding is brought back in line with _current.
    // Values reach the programs through setters called after this point.
    _current = TexturedProgram;
    for (unsigned& stale : _stale) stale = 0;
    glUseProgram(_programs[_current].id);
    return true;
}

// Binds without comparing to _current, since other code may have bound a program of its own in the
// meantime.
void GlShader::Use() const {
    glUseProgram(_programs[_current].id);
    Refresh();
}

// Replaces one bit and keeps the other: from 2 (textured), lit gives 3, and SetTextured(false)
// then gives 1.
void GlShader::SetLit(bool lit) const { Select((_current & ~LitProgram) | (lit ? LitProgram : 0)); }

void GlShader::SetTextured(bool textured) const {
    Select((_current & ~TexturedProgram) | (textured ? TexturedProgram : 0));
}

// Draws can ask for the same variant repeatedly at no GL cost. _current changes before Refresh,
// which reads it to find the stale bits and the uniform locations.
void GlShader::Select(int wanted) const {
    if (wanted == _current) return;
    _current = wanted;
    glUseProgram(_programs[_current].id);
    Refresh();
}

void GlShader::Refresh() const {
    const unsigned stale = _stale[_current];
    _stale[_current] = 0;
    if (stale & ModelBit) UploadModel();
    if (stale & ViewProjectionBit) UploadViewProjection();
    if (stale & ColorBit) UploadColor();
    if (stale & UvTransformBit) UploadUvTransform();
    if (stale & LightBit) UploadLight();
}

// Each setter writes the program in use now and marks the others stale, so a
// switch of program uploads only what changed while another was in use.
void GlShader::Changed(unsigned bit) const {
    // The current program is left out because its setter has just uploaded the value.
    for (int i = 0; i < Programs; ++i)
        if (i != _current) _stale[i] |= bit;
}

// The model and normal matrices share ModelBit, so a later switch of program uploads them as a
// pair. The normal matrix is kept up to date even while an unlit program is in use, as a lit one
// may follow.
void GlShader::SetModel(const Matrix4& model) const {
    _modelValue = model;
    // the inverse transpose keeps normals perpendicular under non-uniform scale
    _normalValue = glm::transpose(glm::inverse(glm::mat3(model)));
    UploadModel();
    Changed(ModelBit);
}

void GlShader::UploadModel() const {
    const Program& p = _programs[_current];
    glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(_modelValue));
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(_normalValue));
}

void GlShader::SetViewProjection(const Matrix4& viewProjection) const {
    _viewProjectionValue = viewProjection;
    UploadViewProjection();
    Changed(ViewProjectionBit);
}

void GlShader::UploadViewProjection() const {
    glUniformMatrix4fv(_programs[_current].viewProjection, 1, GL_FALSE, glm::value_ptr(_viewProjectionValue));
}

void GlShader::SetColor(const Color& c) const {
    _colorValue = c;
    UploadColor();
    Changed(ColorBit);
}

void GlShader::UploadColor() const {
    const Color& c = _colorValue;
    glUniform4f(_programs[_current].color, c.r, c.g, c.b, c.a);
}

void GlShader::SetUvTransform(const Vector2& scale, const Vector2& offset) const {
    // Packed as the vertex shader unpacks it, scale in xy and offset in zw: scale (0.5, 0.5) with
    // offset (0.5, 0) takes uv (1, 1) to (1, 0.5).
    _uvTransformValue = Vector4(scale.x, scale.y, offset.x, offset.y);
    UploadUvTransform();
    Changed(UvTransformBit);
}

void GlShader::UploadUvTransform() const {
    const Vector4& t = _uvTransformValue;
    glUniform4f(_programs[_current].uvTransform, t.x, t.y, t.z, t.w);
}

void GlShader::SetLight(const Vector3& towardLight, const Vector3& lightColor, const Vector3& ambient) const {
    const float len = glm::length(towardLight);
    // The fragment shader uses this in a dot product without normalising it, so it must have
    // length 1. A zero vector has no direction and falls back to (0, 0, -1) instead of dividing by
    // zero.
    _towardLightValue = len > 0 ? towardLight / len : Vector3(0, 0, -1);
    _lightColorValue = lightColor;
    _ambientValue = ambient;
    UploadLight();
    Changed(LightBit);
}

void GlShader::UploadLight() const {
    // only the lit programs have these; the unlit ones leave them at -1, which GL ignores
    const Program& p = _programs[_current];
    const Vector3 &l = _towardLightValue, &c = _lightColorValue, &a = _ambientValue;
    glUniform3f(p.towardLight, l.x, l.y, l.z);
    glUniform3f(p.lightColor, c.x, c.y, c.z);
    glUniform3f(p.ambient, a.x, a.y, a.z);
}

}  // namespace Engine
