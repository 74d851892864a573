#pragma once

#include "engine/ecs/System.h"

#include <glm/vec2.hpp>

namespace Engine
{
struct PhysicsVelocity;
}

namespace SharedECS::Components
{
struct MovementData;
}

namespace SharedECS::Systems
{

// Runs the hero with the on-screen stick: it accelerates along the stick, a half-pushed stick gives half the
// top speed, and it stops at once when the stick is released. Main thread (reads the stick).
class PlayerMovementSystem final : public Engine::System
{
public:
    // One frame of the hero's movement for stick `input` over `dt` seconds.
    static void Move(Engine::PhysicsVelocity& velocity, Components::MovementData& movement, glm::vec2 input, float dt);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _query = nullptr;
};

} // namespace SharedECS::Systems
