#pragma once

// Enemy-side components: what marks an enemy and what enemies attack (Enemies), and the state of the
// enemies' jump, special shot and electro stun (Enemies::Components).

#include "engine/ecs/Entity.h"
#include "engine/scene/Ref.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace Enemies
{

class EffectsController;

// Marks an enemy; every query over all enemies selects on it. `collectibleAmount` coins drop at its death.
struct EnemyData
{
    int32_t collectibleAmount = 0;
};

// A thing enemies attack, naming the entity whose health takes the damage (the holder itself or another).
struct TargetForEnemy
{
    Engine::Entity objectWithHealth = Engine::Entity::Null;

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(objectWithHealth);
    }
};

// Enemies never jump at the holder (the base carries it); they still attack it on contact.
struct JumpIgnore
{
};

} // namespace Enemies

namespace Enemies::Components
{

// The jump attack of an enemy whose settings have a jump clip: the distance window in which a jump starts
// (x shortest, y longest), the speed while jumping, the clip's length and the seconds since the jump began.
struct EnemyJumpData
{
    glm::vec2 distance{0.0f};
    float speed = 0.0f;
    float jumpTime = 0.0f;
    float timer = 0.0f;

    bool jumping() const { return timer < jumpTime; }
};

// The special shot of an enemy whose settings have a special-shot clip: whether it started and fired, what
// it aims at, the farthest a target may be, the clip's length, the moment in the clip the bullet leaves,
// the seconds since it started, and the bullet template.
struct EnemySpecialShootData
{
    bool activated = false;
    bool shot = false;
    Engine::Entity target = Engine::Entity::Null;
    float distance = 0.0f;
    float clipTime = 0.0f;
    float shootTime = 0.0f;
    float timer = 0.0f;
    Engine::Entity bullet = Engine::Entity::Null;

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(target);
        visit(bullet);
    }
};

// Seconds of electro stun left.
struct EffectsData
{
    float electroTimer = 0.0f;

    bool isElectroActive() const { return electroTimer > 0.0f; }
};

// The character's effects controller on the scene side; a weak handle, empty once the object is gone.
struct EffectsMonoBridge
{
    Engine::Ref<EffectsController> effects;
};

} // namespace Enemies::Components
