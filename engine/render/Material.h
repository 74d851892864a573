#pragma once

#include "engine/core/EnumNames.h"

#include <glm/vec4.hpp>

#include <map>
#include <string>
#include <string_view>

namespace Engine
{

// The built-in shaders a material can draw with.
enum class ShaderKind
{
    Lit,              // colour shaded by the directional light and the ambient light
    Unlit,            // flat colour
    UnlitTransparent, // flat colour blended over what is behind by its alpha; drawn after the opaque objects
};

} // namespace Engine

OUTPOST_ENUM_NAMES(Engine::ShaderKind, "Lit", "Unlit", "UnlitTransparent");

namespace Engine
{

// How a material looks: a shader and named float and colour properties. Materials are shared between
// renderers as std::shared_ptr<Material>; a renderer that needs its own look asks MeshRenderer::material()
// for a private copy.
//
// Properties the built-in shaders read:
//  - "_Color" (colour, every shader): the main colour, white by default;
//  - "_Alpha" (float, UnlitTransparent): multiplies the alpha of "_Color", 1 by default.
// Other names may be set and read freely (effects keep their parameters there); the shaders ignore them.
class Material
{
public:
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kAlpha = "_Alpha";

    explicit Material(ShaderKind shader = ShaderKind::Lit, glm::vec4 color = glm::vec4(1.0f),
                      std::string name = "Material");

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    ShaderKind shader() const { return _shader; }
    // Switches the shader; properties the new shader reads are added with their defaults when missing.
    void SetShader(ShaderKind shader);

    // Sides facing away from the camera are not drawn unless the material is double-sided (ribbons,
    // run-time effect meshes that may be seen from either side).
    bool doubleSided() const { return _doubleSided; }
    void SetDoubleSided(bool doubleSided) { _doubleSided = doubleSided; }

    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, glm::vec4 value);
    // The value of a property; a missing property (or one of the other kind) is logged as an error and
    // reads as 0 (a colour as transparent black).
    float GetFloat(std::string_view name) const;
    glm::vec4 GetColor(std::string_view name) const;
    // Whether a float or colour property of this name exists.
    bool HasProperty(std::string_view name) const;

    // The main colour ("_Color").
    glm::vec4 color() const { return GetColor(kColor); }
    void SetColor(glm::vec4 value) { SetColor(kColor, value); }

private:
    std::string _name;
    ShaderKind _shader;
    bool _doubleSided = false;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, glm::vec4, std::less<>> _colors;
};

} // namespace Engine
