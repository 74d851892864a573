#pragma once

#include "engine/ecs/Entity.h"

#include <glm/gtc/quaternion.hpp>

// One swinging leaf of a gate: the entity whose health is the gate's (its position is where the hero's
// distance is measured from), the closed and open rotations, the blend speed per second and the distance at
// which the hero opens it.
struct GatesData
{
    Engine::Entity objectWithHealth = Engine::Entity::Null;
    glm::quat startRotY{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat endRotY{1.0f, 0.0f, 0.0f, 0.0f};
    float rotateSpeed = 0.0f;
    float playerDistance = 0.0f;

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(objectWithHealth);
    }
};
