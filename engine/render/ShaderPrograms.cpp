/*
 * Builds three GLES2 programs from one vertex shader and three fragment bodies, and saves GL calls
 * by remembering what each program last received. create must run before use; use selects a
 * program and sets its projection, after which setColorMatrix can upload to the ColorMatrix one.
 * The record of the current program holds only while programs are switched through this class.
 */
#include "engine/render/ShaderPrograms.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace {

// uProj holds the scale in xy and the offset in zw: for a target 200 wide, scale 0.01 and offset
// -1 take x = 150 to 0.5.
const char* kVertexShader = R"(
attribute vec2 aPos;
attribute vec2 aUV;
attribute vec4 aColor;
uniform vec4 uProj;
varying vec2 vUV;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPos * uProj.xy + uProj.zw, 0.0, 1.0);
    vUV = aUV;
    vColor = aColor;
}
)";

const char* kFragmentHeader = R"(
precision mediump float;
varying vec2 vUV;
varying vec4 vColor;
uniform sampler2D uTex;
)";

const char* kNormalFragment = R"(
void main() {
    gl_FragColor = texture2D(uTex, vUV) * vColor;
}
)";

// Colours are premultiplied; the matrix works on straight colour, so divide, transform, multiply back.
const char* kMatrixFragment = R"(
uniform mat4 uMatrix;
uniform vec4 uOffset;
void main() {
    vec4 c = texture2D(uTex, vUV) * vColor;
    if (c.a > 0.0) c.rgb /= c.a;
    c = clamp(uMatrix * c + uOffset, 0.0, 1.0);
    c.rgb *= c.a;
    gl_FragColor = c;
}
)";

// Writes the stencil only where the mask is opaque enough, so stamped render textures work as masks.
const char* kMaskFragment = R"(
void main() {
    vec4 c = texture2D(uTex, vUV) * vColor;
    if (c.a < 0.5) discard;
    gl_FragColor = c;
}
)";

// Returns 0 on failure, with the driver's log (cut to 1023 characters) in `error` and the failed
// shader already deleted.
GLuint compileShader(GLenum type, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        error = text;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

void ShaderPrograms::create() {
    // Same order as Kind, because use and setColorMatrix index programs_ by the enum's value.
    const char* fragments[3] = {kNormalFragment, kMatrixFragment, kMaskFragment};
    for (int i = 0; i < 3; ++i) {
        std::string error;
        GLuint vs = compileShader(GL_VERTEX_SHADER, kVertexShader, error);
        const std::string fragment = std::string(kFragmentHeader) + fragments[i];
        GLuint fs = vs ? compileShader(GL_FRAGMENT_SHADER, fragment.c_str(), error) : 0;
        if (!vs || !fs) throw std::runtime_error("shader compile failed: " + error);
        GLuint id = glCreateProgram();
        glAttachShader(id, vs);
        glAttachShader(id, fs);
        // Attribute locations take effect at link time, so they must be bound before
        // glLinkProgram.
        glBindAttribLocation(id, 0, "aPos");
        glBindAttribLocation(id, 1, "aUV");
        glBindAttribLocation(id, 2, "aColor");
        glLinkProgram(id);
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) throw std::runtime_error("shader link failed");
        Program& p = programs_[i];
        // Forgets cached uniform values, since the fresh program has received none of them.
        p = {};
        p.id = id;
        p.proj = glGetUniformLocation(id, "uProj");
        p.matrix = glGetUniformLocation(id, "uMatrix");
        p.offset = glGetUniformLocation(id, "uOffset");
        // glUniform1i writes to the program in use, so the program has to be made current first.
        glUseProgram(id);
        glUniform1i(glGetUniformLocation(id, "uTex"), 0);
    }
    // The loop left the last program in use.
    current_ = &programs_[2];
}

void ShaderPrograms::destroy() {
    for (auto& p : programs_) {
        if (p.id) glDeleteProgram(p.id);
        p = {};
    }
    current_ = nullptr;
}

void ShaderPrograms::use(Kind kind, const std::array<float, 4>& projection) {
    Program& p = programs_[int(kind)];
    if (current_ != &p) {
        glUseProgram(p.id);
        current_ = &p;
    }
    // Uniforms belong to a program, so each one keeps its own projection across switches.
    if (!p.projSet || p.projValue != projection) {
        glUniform4f(p.proj, projection[0], projection[1], projection[2], projection[3]);
        p.projValue = projection;
        p.projSet = true;
    }
}

void ShaderPrograms::setColorMatrix(const ColorMatrix& m) {
    Program& p = programs_[int(Kind::ColorMatrix)];
    if (p.matrixSet && p.matrixValue == m) return;
    // ColorMatrix is 4 rows of 5, while GL wants columns and ES 2 cannot transpose on upload: m[7]
    // (row 1, column 2) goes to columns[9]. The fifth column is sent separately as the offset.
    float columns[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) columns[c * 4 + r] = m[r * 5 + c];
    glUniformMatrix4fv(p.matrix, 1, GL_FALSE, columns);
    glUniform4f(p.offset, m[4], m[9], m[14], m[19]);
    p.matrixValue = m;
    p.matrixSet = true;
}

}  // namespace engine
