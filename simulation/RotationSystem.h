#pragma once

#include "engine/ecs/System.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace SharedECS::Systems
{

// Turns every character smoothly towards its aim direction, about the vertical axis only. Characters whose
// status forbids turning (a stun, an enemy shooter holding still) keep their rotation; characters whose
// transform comes from their scene object are left to it.
class RotationSystem final : public Engine::System
{
public:
    // How far per second a character turns towards its aim (as a blend factor).
    static constexpr float kTurnSpeed = 15.0f;

    // Turns `rotation` by the blend factor `t` (clamped to [0, 1]) towards looking along `direction`,
    // keeping only the turn about the vertical axis. A zero or non-finite direction leaves it unchanged.
    // Also used by the enemy shooters and the turrets.
    static void Rotate(glm::quat& rotation, glm::vec3 direction, float t);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _query = nullptr;
};

} // namespace SharedECS::Systems
