#pragma once

#include "engine/content/Fields.h"
#include "engine/ecs/Entity.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>

namespace Managers
{

// The root of a level's layout: where other parts of the game find the level's base.
class LevelManager : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(LevelManager);

    // The base's entity and world position, told by the base's conversion.
    Engine::Entity Base() const { return _base; }
    glm::vec3 BasePos() const { return _basePos; }
    void SetBase(Engine::Entity base, glm::vec3 basePos)
    {
        _base = base;
        _basePos = basePos;
    }

private:
    Engine::Entity _base = Engine::Entity::Null;
    glm::vec3 _basePos{0.0f};
};

} // namespace Managers
