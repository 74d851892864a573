#pragma once

#include "engine/ecs/Entity.h"
#include "engine/ecs/System.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace Engine
{
class BeginInitializationEntityCommandBufferSystem;
class EntityCommandBuffer;
} // namespace Engine

namespace Enemies::Components
{
struct ShooterEnemyData;
}

namespace SharedECS::Components
{
struct MonoData;
struct StatusData;
} // namespace SharedECS::Components

namespace Enemies::Specials::Systems
{

// Enemies that stop and shoot: each frame a shooter picks the nearest thing enemies attack; once that comes
// within its targeting range it stands, turns to it and fires at every attack moment of its animation,
// and it goes on while the target stays within its shooting range (its fence range for a saved fence). Shots
// fly flat at the bullet's speed, or are lobbed at the shooter's launch angle so that they fall onto the
// target. A stunned shooter does nothing. Bullets appear at the start of the next frame.
//
// Frame order: after the status rules and before the chase and the turning. The status rules then read the
// previous frame's decision to stand (a shooter stops one frame after it starts attacking), and the turning
// sees this frame's hold on turning, so an attacking shooter keeps facing what it shoots, which a lobbed
// shot needs. The status rules' hold on turning during a stun is kept: a stunned shooter does not turn.
class StopAndShootEnemySystem final : public Engine::System
{
public:
    // How far per second a shooter turns to its target (as a blend factor), as every character turns.
    static constexpr float kTurnSpeed = 15.0f;

    // Where a thing enemies attack stands in the world: the world matrix's position for a child (a hit zone
    // below what it guards), else its translation. Nothing without a finite position.
    static std::optional<glm::vec3> WorldPosition(const Engine::EntityManager& entities, Engine::Entity target);

    // The nearest of `targets` to `from` by straight-line distance, with that distance; ties keep the
    // earlier one. Targets without a position are passed over; nothing when none has one.
    static std::optional<std::pair<Engine::Entity, float>>
    Nearest(const Engine::EntityManager& entities, const std::vector<Engine::Entity>& targets, glm::vec3 from);

    // The range a shooter attacks within: an attacking one keeps to its shooting range (its fence range
    // when that is above 0 and the target's damage-taking entity is a saved fence), one that is not
    // attacking starts within its targeting range.
    static float Range(const Enemies::Components::ShooterEnemyData& shooter, bool wasAttacking, bool savedFence);

    // The world velocity of a shot from `shootPoint` at `target`: flat at `speed` (height ignored) for an
    // angle of 0, else lobbed at `angleDegrees` so that it falls through the target, turned from the
    // shooter's frame by `rotation`. Nothing when there is no such shot (the target straight above or below
    // the shoot point, or out of the lob's reach).
    static std::optional<glm::vec3> ShotVelocity(glm::vec3 shootPoint, glm::vec3 target, float angleDegrees,
                                                 float speed, glm::quat rotation);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Shoot(Engine::Entity enemy, const Enemies::Components::ShooterEnemyData& shooter,
               const glm::mat4& localToWorld, SharedECS::Components::StatusData& status,
               SharedECS::Components::MonoData& mono, glm::quat& rotation, const std::vector<Engine::Entity>& targets,
               float dt);
    // Whether the damage-taking entity behind `target` is a saved fence.
    bool IsSavedFence(Engine::Entity target) const;
    // The bullet's speed; nothing, logged once, when the shooter's bullet template has no BulletData.
    std::optional<float> BulletSpeed(Engine::Entity enemy, Engine::Entity bullet);

    Engine::EntityQuery* _shooters = nullptr;
    Engine::EntityQuery* _targets = nullptr;
    Engine::BeginInitializationEntityCommandBufferSystem* _beginInitialization = nullptr;
    // This frame's buffer for the shots, asked for on the first shot.
    Engine::EntityCommandBuffer* _shots = nullptr;
    bool _reportedMissingBullet = false;
};

} // namespace Enemies::Specials::Systems
