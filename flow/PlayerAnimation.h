#pragma once

#include "engine/content/Fields.h"
#include "simulation/BaseAnimation.h"

// The hero's animation controller.
class PlayerAnimation : public BaseAnimation
{
public:
    OUTPOST_FIELDS(PlayerAnimation);

    void SetMovementData(glm::vec3 /*moveDir*/, glm::vec3 /*lookDir*/) override {}
    void SetAttacking(bool /*isAttacking*/) override {}

    // Re-weighs the arm layers after a hand's weapon changed (called by the hero's weapon holder).
    void UpdateHands() {}
};
