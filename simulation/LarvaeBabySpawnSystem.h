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

namespace Enemies::Specials::Larvae
{
struct LarvaeBabySpawnData;
}

namespace Enemies::Specials::Systems
{

// Larvae hatch: once a larva's wait is over and something enemies attack lies on its way to its target
// within its reach, it hatches its brood around itself, each baby one more enemy the level needs killed,
// and waits again. A stun holds the wait. Works only while the level is in play.
class LarvaeBabySpawnSystem final : public Engine::System
{
public:
    // The ray runs this high above the larva's and the target's positions, clear of the ground.
    static constexpr float kRayHeight = 1.0f;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    // Whether something enemies attack lies on the way from `position` to `targetPosition` within reach.
    bool SomethingInReach(glm::vec3 position, glm::vec3 targetPosition, float distance,
                          const std::vector<Engine::Entity>& targets, const Engine::EntityPhysicsWorld& physics) const;
    void Hatch(glm::vec3 position, const Enemies::Specials::Larvae::LarvaeBabySpawnData& spawn) const;
    // The collision world of the latest physics build; nullptr (logged once) when physics is not running.
    const Engine::EntityPhysicsWorld* PhysicsWorld();

    Engine::EntityQuery* _larvae = nullptr;
    Engine::EntityQuery* _targets = nullptr;
    Engine::BuildPhysicsWorldSystem* _buildPhysicsWorld = nullptr;
    bool _reportedMissingPhysics = false;
};

} // namespace Enemies::Specials::Systems
