/*
 * Picks the GL program that suits a batch, links it when first needed and sets its uniforms. `use`
 * must run before the batch is drawn, as it leaves the program current. All programs share one
 * vertex shader and the same attribute numbers, so the renderer's vertex set-up holds for each of
 * them.
 */
#include "platform/display/render/Shaders.h"

#include "platform/display/DisplayError.h"

#include <GLES2/gl2.h>
#include <fmt/format.h>

namespace lunaveil {

namespace {

// `tint` must stay the first varying: the fast path of Mesa 22's software renderer takes any colour from that one.
constexpr const char* VERTEX_SHADER = R"(
    uniform vec4 projection;
    attribute vec2 position;
    attribute vec2 texCoord;
    attribute vec4 color;
    varying vec4 tint;
    varying vec2 uv;
    void main()
    {
        gl_Position = vec4(position * projection.xy + projection.zw, 0.0, 1.0);
        tint = color;
        uv = texCoord;
    })";

// Lower precision would not reach each pixel of a large atlas, and software renderers only emulate it.
constexpr const char* FRAGMENT_HEAD = R"(
    #ifdef GL_FRAGMENT_PRECISION_HIGH
    precision highp float;
    precision highp sampler2D;
    #else
    precision mediump float;
    #endif
    uniform sampler2D picture;
    varying vec4 tint;
    varying vec2 uv;
)";

// Indexed by `Kind`, so the order must match that enum.
constexpr const char* FRAGMENT_BODIES[]{
    "void main() { gl_FragColor = tint; }",
    "void main() { gl_FragColor = texture2D(picture, uv); }",
    "void main() { gl_FragColor = texture2D(picture, uv) * tint; }",
    R"(uniform vec4 recoloring[3];
    void main()
    {
        vec4 texel = texture2D(picture, uv) * tint;
        vec3 recolored = vec3(dot(recoloring[0], texel), dot(recoloring[1], texel), dot(recoloring[2], texel));
        gl_FragColor = vec4(clamp(recolored, 0.0, texel.a), texel.a);
    })",
};

// GL joins the sources into one text. A compile error isn't checked here but makes the linking
// fail. The deleted shader lives on while the program holds it.
void attach(GLuint program, GLenum stage, std::initializer_list<const char*> sources)
{
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, static_cast<GLsizei>(sources.size()), sources.begin(), nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

} // namespace

void Shaders::use(const DrawList& list, const DrawList::Batch& batch, const Matrix& projection)
{
    const Kind kind = kindOf(batch);
    Program& program = _programs[kind];
    // If `link` throws, the name stays zero and the next use tries again.
    if (!program.name)
        program = link(kind);
    glUseProgram(program.name);
    // Only scale and offset are passed on, so any rotation or skew would be lost.
    glUniform4f(program.projection, projection.a, projection.d, projection.tx, projection.ty);
    if (kind == RECOLORED_PICTURE)
        glUniform4fv(program.recoloring, 3, list.recoloring(batch.state.recoloring).cells.data());
}

Shaders::Kind Shaders::kindOf(const DrawList::Batch& batch)
{
    if (!batch.state.surface)
        return PLAIN_COLOR;
    // Comes before the tint, because the recolouring shader multiplies by the tint as well.
    if (batch.state.recoloring)
        return RECOLORED_PICTURE;
    return batch.tinted ? TINTED_PICTURE : PICTURE;
}

Shaders::Program Shaders::link(Kind kind)
{
    const GLuint name = glCreateProgram();
    attach(name, GL_VERTEX_SHADER, {VERTEX_SHADER});
    attach(name, GL_FRAGMENT_SHADER, {FRAGMENT_HEAD, FRAGMENT_BODIES[kind]});
    // Binding takes effect only at linking, so it must come first.
    glBindAttribLocation(name, POSITION, "position");
    glBindAttribLocation(name, TEX_COORD, "texCoord");
    glBindAttribLocation(name, COLOR, "color");
    glLinkProgram(name);

    GLint linked = GL_FALSE;
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[256]{};
        glGetProgramInfoLog(name, sizeof log, nullptr, log);
        glDeleteProgram(name);
        throw DisplayError(fmt::format("the graphics driver refuses a shader: {}", log));
    }
    // A uniform that the shader lacks gets -1, as `recoloring` does in all but one kind. The
    // sampler is left at its initial texture unit, 0.
    return {name, glGetUniformLocation(name, "projection"), glGetUniformLocation(name, "recoloring")};
}

} // namespace lunaveil
