#pragma once

#include "engine/scene/Behaviour.h"

// The health bar over a character, the base or a building, as the simulation drives it: the conversions
// set its maximum, the scene-object bridge passes on damage and healing.
class BaseHealthBarController : public Engine::Behaviour
{
public:
    // Sets the maximum and the shown health to `maxHealth`.
    virtual void Initialize(float maxHealth) = 0;
    // Lowers the shown health by `amount`.
    virtual void TakeDamage(float amount) = 0;
    // Raises the shown health by `amount`.
    virtual void Heal(float amount) = 0;
};
