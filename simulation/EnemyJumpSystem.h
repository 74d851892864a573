#pragma once

#include "engine/ecs/Entity.h"
#include "engine/ecs/System.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Engine
{
class BuildPhysicsWorldSystem;
class EntityPhysicsWorld;
} // namespace Engine

namespace Enemies::Components
{
struct EnemyJumpData;
}

namespace SharedECS::Components
{
struct AimData;
struct DamageData;
} // namespace SharedECS::Components

namespace SharedECS::Systems
{

// Enemies with a jump clip leap onto a fence or building that stands in their way: a ray from the enemy
// towards its target finds the things enemies attack (never those marked JumpIgnore); the first whose
// damage-taking entity lies within the enemy's jump window becomes the target, and the jump starts. When
// the jump's time is up the enemy lands with one hit on its target (unless a contact hit ended the jump
// earlier). A stunned enemy neither starts a jump nor advances one. Works only while the level is in play.
class EnemyJumpSystem final : public Engine::System
{
public:
    // The jump ray runs this high above the enemy's and the target's positions, clear of the ground.
    static constexpr float kRayHeight = 1.0f;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    // The jump in progress goes on by `dt`; lands with the hit when its time is up.
    void Advance(Enemies::Components::EnemyJumpData& jump, Components::AimData& aim,
                 const Components::DamageData& damage, float dt);
    // Looks along the way to the target for something to jump at, and starts the jump when it finds one.
    void SearchJump(Engine::Entity enemy, glm::vec3 position, Enemies::Components::EnemyJumpData& jump,
                    Components::AimData& aim, const std::vector<Engine::Entity>& jumpTargets,
                    const Engine::EntityPhysicsWorld& physics);
    // The first damage-taking entity behind a jump target on the ray that lies within the jump window;
    // the null entity when there is none.
    Engine::Entity FindCandidate(glm::vec3 position, glm::vec3 targetPosition,
                                 const Enemies::Components::EnemyJumpData& jump,
                                 const std::vector<Engine::Entity>& jumpTargets,
                                 const Engine::EntityPhysicsWorld& physics) const;
    // The collision world of the latest physics build; nullptr (logged once) when physics is not running.
    const Engine::EntityPhysicsWorld* PhysicsWorld();

    Engine::EntityQuery* _enemies = nullptr;
    Engine::EntityQuery* _jumpTargets = nullptr;
    Engine::BuildPhysicsWorldSystem* _buildPhysicsWorld = nullptr;
    bool _reportedMissingPhysics = false;
};

} // namespace SharedECS::Systems
