/*
 * Rebuilds the movement, turning and timer flags of every entity with StatusData from its other
 * components. Those components are optional: an absent one counts as inactive, so one pass serves
 * all kinds of character.
 */
#include "simulation/StatusSystem.h"

#include "engine/ecs/EntityManager.h"
#include "simulation/Components.h"
#include "simulation/EnemyComponents.h"

namespace SharedECS::Systems
{

using namespace SharedECS::Components;
using namespace Enemies::Components;

void StatusSystem::OnCreate()
{
    _query = &GetQuery<StatusData>();
}

void StatusSystem::OnUpdate()
{
    Engine::EntityManager& entities = Entities();
    float dt = Time().DeltaTime;
    _query->ForEach(
        [&](Engine::Entity entity, StatusData& status)
        {
            const EnemySpecialShootData* special = entities.TryGet<EnemySpecialShootData>(entity);
            // With a clipTime of 2, the shot holds the character at timer 1.9 and releases it at
            // 2.0.
            bool specialShot = special && special->activated && special->timer < special->clipTime;
            const EffectsData* effects = entities.TryGet<EffectsData>(entity);
            bool stunned = effects && effects->isElectroActive();
            status.stopMove = stunned || specialShot || status.stopWhenAttacking;
            status.stopRotate = stunned;
            status.stopTimer = stunned;
            // Reset before the jump test below, so that the speed of a finished jump does not
            // linger.
            status.overrideVelocity = -1.0f;
            if (status.disableVelClamp)
            {
                // The timer is not reset here, so whoever sets the flag must also zero it. The
                // test is strict: in steps of 0.5 the pause ends at 2.0, not at 1.5.
                status.disableVelClampTimer += dt;
                if (status.disableVelClampTimer > kVelClampPause)
                    status.disableVelClamp = false;
            }
            const EnemyJumpData* jump = entities.TryGet<EnemyJumpData>(entity);
            if (jump && jump->jumping())
                status.overrideVelocity = jump->speed;
        });
}

} // namespace SharedECS::Systems
