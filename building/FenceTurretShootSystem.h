#pragma once

#include "engine/ecs/Entity.h"
#include "engine/ecs/System.h"

#include <glm/vec3.hpp>

#include <span>

namespace Engine
{
class BeginInitializationEntityCommandBufferSystem;
}

// Every frame, each working fence turret turns about the vertical axis toward the nearest enemy within its
// range and, once its interval since the last shot has passed, fires its bullet at a point one unit above
// the enemy's origin (its body, not its feet). Bullets appear at the start of the next frame. Turrets not
// built or standing on a destroyed fence neither turn nor fire, and keep the time of their last shot.
class FenceTurretShootSystem final : public Engine::System
{
public:
    // The bullets aim this far above the target's origin.
    static constexpr glm::vec3 kAimOffset{0.0f, 1.0f, 0.0f};

    // The index in `enemies` of the nearest one at a distance of at most `range` from `from` (3D); the
    // earlier one on equal distances. -1 when none is in range.
    static int NearestInRange(glm::vec3 from, float range, std::span<const glm::vec3> enemies);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _turrets = nullptr;
    Engine::EntityQuery* _enemies = nullptr;
    Engine::BeginInitializationEntityCommandBufferSystem* _nextFrame = nullptr;
};
