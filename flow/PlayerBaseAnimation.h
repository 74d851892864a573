#pragma once

#include "engine/content/Fields.h"
#include "simulation/BaseAnimation.h"

// The animation controller of the player's base and of the destructible shop-zone buildings.
class PlayerBaseAnimation : public BaseAnimation
{
public:
    OUTPOST_FIELDS(PlayerBaseAnimation);

    void SetMovementData(glm::vec3 /*moveDir*/, glm::vec3 /*lookDir*/) override {}
    void SetAttacking(bool /*isAttacking*/) override {}
};
