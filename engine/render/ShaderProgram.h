#pragma once

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string_view>

namespace Engine::Detail
{

// A linked GL program with the locations of the uniforms the built-in shaders use (-1 where a program lacks
// one; setting such a uniform does nothing). Requires the GL context to be current while it lives.
class ShaderProgram
{
public:
    // Compiles and links; nullptr, with the driver's log in a logged error naming the program, on failure.
    static std::unique_ptr<ShaderProgram> Create(std::string_view name, const char* vertexSource,
                                                 const char* fragmentSource);
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    void Use() const;
    void SetModel(const glm::mat4& model) const;
    void SetViewProjection(const glm::mat4& viewProjection) const;
    void SetNormalMatrix(const glm::mat3& normalMatrix) const;
    void SetColor(glm::vec4 color) const;
    void SetLight(glm::vec3 direction, glm::vec3 color, glm::vec3 ambient) const;
    // The atlas sampler reads texture unit 0.
    void SetAtlasUnit() const;

private:
    explicit ShaderProgram(uint32_t program);

    uint32_t _program;
    int _model;
    int _viewProjection;
    int _normalMatrix;
    int _color;
    int _lightDirection;
    int _lightColor;
    int _ambientColor;
    int _atlas;
};

} // namespace Engine::Detail
