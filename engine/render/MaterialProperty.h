#pragma once

#include "engine/content/Fields.h"

#include <glm/vec4.hpp>

#include <string>

namespace Engine
{

// A named float or colour that content keeps on an authored renderer's material ("_Silhouette_Strength":
// 0), for effects that read and tween their parameters there.
struct MaterialFloatProperty
{
    std::string name;
    float value = 0.0f;

    OUTPOST_FIELDS(MaterialFloatProperty, OUTPOST_FIELD(name, Required(), NonEmpty()), OUTPOST_FIELD(value));
};

struct MaterialColorProperty
{
    std::string name;
    glm::vec4 value{1.0f};

    OUTPOST_FIELDS(MaterialColorProperty, OUTPOST_FIELD(name, Required(), NonEmpty()), OUTPOST_FIELD(value));
};

} // namespace Engine
