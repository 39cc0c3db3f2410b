#include "platform/window/GlShader.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/Log.h"

namespace Engine {
namespace {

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

constexpr const char* FragmentBody = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;

uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uLit;
uniform vec3 uTowardLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;

layout(location = 0) out vec4 fragColor;

void main() {
    vec4 c = texture(uTexture, vUv) * vColor * uColor;
    if (uLit > 0.5) {
        float facing = max(dot(normalize(vNormal), uTowardLight), 0.0);
        c.rgb *= uAmbient + uLightColor * facing;
    }
    fragColor = c;
}
)";

std::string Header(bool gles) { return gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n"; }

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
std::string GlShader::FragmentSource(bool gles) { return Header(gles) + FragmentBody; }

GlShader::~GlShader() {
    if (_program) glDeleteProgram(_program);
}

bool GlShader::Build(bool gles) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, VertexSource(gles));
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, FragmentSource(gles));
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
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
    _program = p;
    _model = glGetUniformLocation(p, "uModel");
    _normalMatrix = glGetUniformLocation(p, "uNormalMatrix");
    _viewProjection = glGetUniformLocation(p, "uViewProjection");
    _color = glGetUniformLocation(p, "uColor");
    _uvTransform = glGetUniformLocation(p, "uUvTransform");
    _lit = glGetUniformLocation(p, "uLit");
    _towardLight = glGetUniformLocation(p, "uTowardLight");
    _lightColor = glGetUniformLocation(p, "uLightColor");
    _ambient = glGetUniformLocation(p, "uAmbient");
    _texture = glGetUniformLocation(p, "uTexture");
    glUseProgram(p);
    glUniform1i(_texture, 0);
    return true;
}

void GlShader::SetModel(const Matrix4& model) const {
    glUniformMatrix4fv(_model, 1, GL_FALSE, glm::value_ptr(model));
    // the inverse transpose keeps normals perpendicular under non-uniform scale
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix3fv(_normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
}

void GlShader::SetViewProjection(const Matrix4& viewProjection) const {
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
}

void GlShader::SetColor(const Color& c) const { glUniform4f(_color, c.r, c.g, c.b, c.a); }

void GlShader::SetUvTransform(const Vector2& scale, const Vector2& offset) const {
    glUniform4f(_uvTransform, scale.x, scale.y, offset.x, offset.y);
}

void GlShader::SetLit(bool lit) const { glUniform1f(_lit, lit ? 1.0f : 0.0f); }

void GlShader::SetLight(const Vector3& towardLight, const Vector3& lightColor, const Vector3& ambient) const {
    const float len = glm::length(towardLight);
    const Vector3 l = len > 0 ? towardLight / len : Vector3(0, 0, -1);
    glUniform3f(_towardLight, l.x, l.y, l.z);
    glUniform3f(_lightColor, lightColor.x, lightColor.y, lightColor.z);
    glUniform3f(_ambient, ambient.x, ambient.y, ambient.z);
}

}  // namespace Engine
