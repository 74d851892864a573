#pragma once

#include "engine/ecs/System.h"

#include <glm/vec3.hpp>

namespace Engine
{
struct PhysicsVelocity;
}

namespace SharedECS::Components
{
struct AimData;
struct MovementData;
struct StatusData;
} // namespace SharedECS::Components

namespace SharedECS::Systems
{

// Runs every enemy straight at its target: the velocity turns towards the chase velocity by at most
// `acceleration` per second, is held to `maxVelocity` (unless a knock-back suspended the limit), and the
// status rules may stop the enemy or replace its speed by the jump speed. Without a target (or when the
// target lost its position) the enemy slows down. Does nothing until the hero is ready.
class MoveToTargetSystem final : public Engine::System
{
public:
    // Holds `velocity` to `maxVelocity` unless `status` suspends the limit (null: no suspension).
    static void ClampVelocity(glm::vec3& velocity, float maxVelocity, const Components::StatusData* status);

    // One frame of the chase of one character at `position` towards `target` (null: no target or no
    // position), under `status` (null: no rules).
    static void Chase(glm::vec3 position, const glm::vec3* target, Engine::PhysicsVelocity& velocity,
                      Components::MovementData& movement, Components::AimData& aim,
                      const Components::StatusData* status, float dt);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _query = nullptr;
};

} // namespace SharedECS::Systems
