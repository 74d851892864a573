#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/GameObject.h"
#include "simulation/BaseAnimation.h"

// The animation controller of the player's base and of the destructible shop-zone buildings. They have no
// animation: a destroyed one simply disappears. Its object is hidden, not destroyed, so what refers to it
// (the level, the shop zone) keeps a valid handle.
class PlayerBaseAnimation : public BaseAnimation
{
public:
    OUTPOST_FIELDS(PlayerBaseAnimation);

    void SetMovementData(glm::vec3 /*moveDir*/, glm::vec3 /*lookDir*/) override {}
    void SetAttacking(bool /*isAttacking*/) override {}
    // Hides the object; calling it again changes nothing.
    void Death() override { gameObject().SetActive(false); }
};
