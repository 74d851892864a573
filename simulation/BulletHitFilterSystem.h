#pragma once

#include "engine/ecs/Buffer.h"
#include "engine/ecs/Entity.h"
#include "engine/ecs/System.h"
#include "simulation/Components.h"

namespace SharedECS::Systems
{

// Turns the trigger contacts of direct bullets into hits, once per fixed step, right after the physics
// events are filled. Only a contact's first step (enter) counts; a part that names the entity taking its
// damage (TargetForEnemy) is hit as that entity. A bullet never hits the same target twice and takes at
// most `hitAmount` hits before the late group counts them; a contact beyond that is not remembered, so
// it may still become a hit later if hits remain. A bullet whose life has run out takes no new hits.
// Area bullets (RadiusDamage) are left to the area damage.
class BulletHitFilterSystem final : public Engine::System
{
public:
    // True when `e` is among the targets the bullet has ever hit.
    static bool IsInHits(Engine::Entity e, const Engine::Buffer<SharedECS::Components::AllBulletHits>& hits);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _bullets = nullptr;
};

} // namespace SharedECS::Systems
