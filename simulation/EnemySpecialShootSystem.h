#pragma once

#include "engine/ecs/Entity.h"
#include "engine/ecs/System.h"

#include <glm/vec3.hpp>

namespace Engine
{
class BeginInitializationEntityCommandBufferSystem;
class BuildPhysicsWorldSystem;
class EntityCommandBuffer;
class EntityPhysicsWorld;
} // namespace Engine

namespace Enemies::Components
{
struct EnemySpecialShootData;
}

namespace SharedECS::Components
{
struct MonoData;
}

namespace Enemies::Specials::Systems
{

// The special shot, once in an enemy's life: an enemy with a special-shot clip looks along its way to its
// target for a building marked for this attack (TargetForRoboArm beside TargetForEnemy on one collider)
// within its reach; on finding one it plays the clip, standing still, and at the clip's shot moment fires
// one flat shot at that building. A stun holds the clip's clock. Bullets appear at the start of the next
// frame.
class EnemySpecialShootSystem final : public Engine::System
{
public:
    // The ray runs this high above the enemy's and the target's positions, clear of the ground.
    static constexpr float kRayHeight = 1.0f;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    // The clip runs on; at its shot moment the one bullet leaves.
    void Advance(Engine::Entity enemy, Enemies::Components::EnemySpecialShootData& special,
                 SharedECS::Components::MonoData& mono, bool stunned, float dt);
    // Looks along the way to the target for a building to fire at, and starts the clip on finding one.
    void Search(glm::vec3 position, Engine::Entity aimTarget, Enemies::Components::EnemySpecialShootData& special,
                SharedECS::Components::MonoData& mono, const Engine::EntityPhysicsWorld& physics);
    // The collision world of the latest physics build; nullptr (logged once) when physics is not running.
    const Engine::EntityPhysicsWorld* PhysicsWorld();

    Engine::EntityQuery* _enemies = nullptr;
    Engine::BeginInitializationEntityCommandBufferSystem* _beginInitialization = nullptr;
    Engine::BuildPhysicsWorldSystem* _buildPhysicsWorld = nullptr;
    Engine::EntityCommandBuffer* _shots = nullptr;
    bool _reportedMissingPhysics = false;
    bool _reportedMissingBullet = false;
};

} // namespace Enemies::Specials::Systems
