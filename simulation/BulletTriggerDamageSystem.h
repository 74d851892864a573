#pragma once

#include "engine/ecs/Entity.h"
#include "engine/ecs/EntityCommandBuffer.h"
#include "engine/ecs/System.h"

#include <glm/vec3.hpp>

namespace SharedECS::Systems
{

// Deals each direct bullet's damage to the targets it hit this frame. The hero's side cannot hurt a
// target that carries IgnoreDamageFromPlayer; the hit still counts (BulletHitAmountSystem).
//
// Also the one way effects are spawned where bullets, mines and blasts strike.
class BulletTriggerDamageSystem final : public Engine::System
{
public:
    // Records an instance of the effect template `effect` standing at `pos`, under the sort key `index`.
    // A null template records nothing.
    static void SpawnEffect(Engine::Entity effect, glm::vec3 pos, Engine::EntityCommandBuffer::ParallelWriter& ecb,
                            int index);
    // The same through a plain command buffer.
    static void SpawnEffectSingleThread(Engine::Entity effect, glm::vec3 pos, Engine::EntityCommandBuffer& ecb);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _bullets = nullptr;
};

} // namespace SharedECS::Systems
