/*
 * An asset type holding a single 2D value, zero until content sets it.
 */
#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"

#include <glm/vec2.hpp>

// One authored 2D vector.
class Vector2SO : public Engine::Asset
{
public:
    glm::vec2 Value{0.0f};

    OUTPOST_FIELDS(Vector2SO, OUTPOST_FIELD(Value));
};
