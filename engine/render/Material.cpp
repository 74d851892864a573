/*
 * Stores a material's properties by name in two maps, one for floats and one for colours. The
 * setters refuse a name already held by the other map, so the first set fixes a property's type.
 * Failed lookups log an error and return zero instead of stopping.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace Engine
{

Material::Material(ShaderKind shader, glm::vec4 color, std::string name) : _name(std::move(name)), _shader(shader)
{
    _colors.emplace(kColor, color);
    // Run through SetShader so that a material constructed as transparent also gets its default
    // alpha.
    SetShader(shader);
}

void Material::SetShader(ShaderKind shader)
{
    _shader = shader;
    if (shader == ShaderKind::UnlitTransparent)
    {
        // Inserts only when absent: an alpha set earlier survives switching shaders back and
        // forth.
        _floats.try_emplace(std::string(kAlpha), 1.0f);
    }
}

void Material::SetFloat(std::string_view name, float value)
{
    if (_colors.contains(name))
    {
        Log::Error(Format("Material \"{0}\": \"{1}\" is a colour property, not set as a float", {_name, name}));
        return;
    }
    _floats.insert_or_assign(std::string(name), value);
}

void Material::SetColor(std::string_view name, glm::vec4 value)
{
    if (_floats.contains(name))
    {
        Log::Error(Format("Material \"{0}\": \"{1}\" is a float property, not set as a colour", {_name, name}));
        return;
    }
    _colors.insert_or_assign(std::string(name), value);
}

float Material::GetFloat(std::string_view name) const
{
    const auto found = _floats.find(name);
    if (found == _floats.end())
    {
        Log::Error(Format("Material \"{0}\" has no float property \"{1}\"", {_name, name}));
        // Zero is also a valid stored value, so callers that must tell the difference should ask
        // HasProperty first.
        return 0.0f;
    }
    return found->second;
}

glm::vec4 Material::GetColor(std::string_view name) const
{
    const auto found = _colors.find(name);
    if (found == _colors.end())
    {
        Log::Error(Format("Material \"{0}\" has no colour property \"{1}\"", {_name, name}));
        return glm::vec4(0.0f);
    }
    return found->second;
}

bool Material::HasProperty(std::string_view name) const
{
    return _floats.contains(name) || _colors.contains(name);
}

} // namespace Engine
