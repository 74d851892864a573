#pragma once

#include "engine/ecs/Entity.h"
#include "engine/ecs/System.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <vector>

namespace Engine
{
class BeginInitializationEntityCommandBufferSystem;
}

namespace SharedECS::Systems
{

// The electro turret lobs its charge at the nearest unstunned enemy; the enemy shooters that lob their shots
// share its ballistic solution.
//
// Every frame, each switched-on turret (a turret not bought is disabled and not seen) picks the nearest enemy
// within its range that is not stunned already, turns toward it about the vertical axis and, once its interval
// has passed, fires its charge from the muzzle on the arc that falls through the enemy. With no such arc (the
// enemy above the launch line) it fires nothing and tries again next frame. Charges appear at the start of the
// next frame; the muzzle's effects flash in this one.
class ElectroTurretSystem final : public Engine::System
{
public:
    // The launch velocity, in the muzzle's frame (x right, y up, z forward, w = 0), at which a body launched at
    // `angleRad` above the muzzle's forward axis falls through `target` under a gravity of 9.81. It exists
    // only when the target lies below the launch line; otherwise the components are not numbers and the
    // caller drops the shot. Computed in single precision, as the shots have always flown.
    static glm::dvec4 GetProjectileLocalVelocity(glm::vec3 shootPoint, glm::vec3 target, float angleRad);

    // The launch angle between the horizontal aim `direction` and the muzzle's `forward`: 0 when either is
    // too short to have a direction (the root of their squared lengths' product below 2^-23), else the arc
    // cosine of their normalised dot product, clamped to [-1, 1], with a quotient that is not a number taken
    // as 1.
    static float LaunchAngle(glm::vec3 direction, glm::vec3 forward);

    // The world velocity of a shot from a muzzle with world matrix `muzzle` at `target`, at elevation
    // `angleRad`: the local solution turned by the matrix in double precision and narrowed. Nothing when a
    // component is not finite (no arc), so no shot is fired.
    static std::optional<glm::vec3> LaunchVelocity(const glm::mat4& muzzle, glm::vec3 target, float angleRad);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    // The second pass: the muzzle flashes of this frame's shots, each entity's effect and then its children's.
    void PlayMuzzleFlashes();

    Engine::EntityQuery* _turrets = nullptr;
    Engine::EntityQuery* _enemies = nullptr;
    Engine::BeginInitializationEntityCommandBufferSystem* _nextFrame = nullptr;
    // The muzzle flashes to play this update.
    std::vector<Engine::Entity> _playEffectList;
};

} // namespace SharedECS::Systems
