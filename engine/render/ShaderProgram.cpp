/*
 * Turns a pair of GLSL sources into a linked program and sets its uniforms. Create compiles both
 * stages, links them and wraps the result; a failure at any step is logged, its GL objects are
 * deleted and nullptr comes back. The constructor looks up the uniform locations once, and the
 * setters use them from then on. The setters write to whichever program is in use, so Use must be
 * called before them.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <string>

namespace Engine::Detail
{

namespace
{

// The driver's log of a shader or program object (the two have twin query functions).
template <typename GetParameter, typename GetLog>
std::string InfoLog(GLuint object, GetParameter getParameter, GetLog getLog)
{
    // The length counts the terminating zero and is 0 when there is no log; the max below keeps
    // the buffer from being empty.
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
    getLog(object, length, nullptr, text.data());
    return text;
}

// The compiled shader, or 0 after logging the compiler's complaint.
GLuint Compile(std::string_view name, GLenum stage, const char* source)
{
    const GLuint shader = Gl::glCreateShader(stage);
    // A null length array tells GL that the source ends at its terminating zero.
    Gl::glShaderSource(shader, 1, &source, nullptr);
    Gl::glCompileShader(shader);
    GLint compiled = GL_FALSE;
    Gl::glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE)
    {
        Log::Error(Format("Shader \"{0}\": the {1} stage does not compile: {2}",
                          {name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                           InfoLog(shader, Gl::glGetShaderiv, Gl::glGetShaderInfoLog)}));
        Gl::glDeleteShader(shader);
        // 0 can stand for failure because GL never gives that name to a shader. On success the
        // caller must delete the shader.
        return 0;
    }
    return shader;
}

} // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Create(std::string_view name, const char* vertexSource,
                                                     const char* fragmentSource)
{
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    // The fragment stage is not tried once the vertex stage has failed, so one call logs at most
    // one compile error.
    const GLuint fragment = vertex != 0 ? Compile(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (fragment == 0)
    {
        // Covers both failures: deleting name 0 does nothing, and a vertex shader that did compile
        // is freed.
        Gl::glDeleteShader(vertex);
        return nullptr;
    }
    const GLuint program = Gl::glCreateProgram();
    Gl::glAttachShader(program, vertex);
    Gl::glAttachShader(program, fragment);
    Gl::glLinkProgram(program);
    // The program keeps what it needs; the shader objects can go.
    Gl::glDeleteShader(vertex);
    Gl::glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    Gl::glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        Log::Error(Format("Shader \"{0}\" does not link: {1}",
                          {name, InfoLog(program, Gl::glGetProgramiv, Gl::glGetProgramInfoLog)}));
        // Deleted by hand, because no ShaderProgram owns the name yet.
        Gl::glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

// Takes ownership of a linked program. The names must match the GLSL sources exactly: a misspelt
// one yields -1, and its setter then silently has no effect. The unlit program, for instance, has
// no light uniforms.
ShaderProgram::ShaderProgram(uint32_t program)
    : _program(program), _model(Gl::glGetUniformLocation(program, "uModel")),
      _viewProjection(Gl::glGetUniformLocation(program, "uViewProjection")),
      _normalMatrix(Gl::glGetUniformLocation(program, "uNormalMatrix")),
      _color(Gl::glGetUniformLocation(program, "uColor")),
      _lightDirection(Gl::glGetUniformLocation(program, "uLightDirection")),
      _lightColor(Gl::glGetUniformLocation(program, "uLightColor")),
      _ambientColor(Gl::glGetUniformLocation(program, "uAmbientColor")),
      _atlas(Gl::glGetUniformLocation(program, "uAtlas"))
{
}

ShaderProgram::~ShaderProgram()
{
    Gl::glDeleteProgram(_program);
}

void ShaderProgram::Use() const
{
    Gl::glUseProgram(_program);
}

void ShaderProgram::SetModel(const glm::mat4& model) const
{
    // GL_FALSE means no transposing: glm stores matrices by column, as GL expects.
    Gl::glUniformMatrix4fv(_model, 1, GL_FALSE, glm::value_ptr(model));
}

void ShaderProgram::SetViewProjection(const glm::mat4& viewProjection) const
{
    Gl::glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
}

void ShaderProgram::SetNormalMatrix(const glm::mat3& normalMatrix) const
{
    Gl::glUniformMatrix3fv(_normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
}

void ShaderProgram::SetColor(glm::vec4 color) const
{
    Gl::glUniform4fv(_color, 1, glm::value_ptr(color));
}

// The direction must have unit length, since the lit shader uses it as it is. Light going straight
// down, (0, -1, 0), on a face with normal (0, 1, 0) gives a diffuse factor of 1.
void ShaderProgram::SetLight(glm::vec3 direction, glm::vec3 color, glm::vec3 ambient) const
{
    Gl::glUniform3fv(_lightDirection, 1, glm::value_ptr(direction));
    Gl::glUniform3fv(_lightColor, 1, glm::value_ptr(color));
    Gl::glUniform3fv(_ambientColor, 1, glm::value_ptr(ambient));
}

void ShaderProgram::SetAtlasUnit() const
{
    // A sampler uniform takes the unit's number, 0, not the GL_TEXTURE0 constant or the texture's
    // name.
    Gl::glUniform1i(_atlas, 0);
}

} // namespace Engine::Detail
