#pragma once

#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>

// The animation controller of a character as the simulation drives it. Every character's controller
// derives from it and overrides the calls its model reacts to.
class BaseAnimation : public Engine::Behaviour
{
public:
    virtual void SetMovementData(glm::vec3 /*moveDir*/, glm::vec3 /*lookDir*/) {}
    virtual void SetAttacking(bool /*isAttacking*/) {}
    virtual void SetJump() {}
    virtual void SetShoot() {}
    // True freezes the animation, false resumes it.
    virtual void Pause(bool /*b*/) {}
    virtual void Death() {}

protected:
    virtual void DestroyAfterDelay() {}
};
