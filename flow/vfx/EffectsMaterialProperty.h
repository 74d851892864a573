#pragma once

#include "engine/content/Fields.h"

#include <glm/vec4.hpp>

#include <string>

namespace VFX
{

// A named float or colour an effect keeps on its material ("_Silhouette_Strength": 0), authored with the
// renderer that owns the material.
struct EffectsFloatProperty
{
    std::string name;
    float value = 0.0f;

    OUTPOST_FIELDS(EffectsFloatProperty, OUTPOST_FIELD(name, Engine::Required(), Engine::NonEmpty()),
                   OUTPOST_FIELD(value));
};

struct EffectsColorProperty
{
    std::string name;
    glm::vec4 value{1.0f};

    OUTPOST_FIELDS(EffectsColorProperty, OUTPOST_FIELD(name, Engine::Required(), Engine::NonEmpty()),
                   OUTPOST_FIELD(value));
};

} // namespace VFX
