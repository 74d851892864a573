/*
 * Compares each holder's health with its stage's threshold on every update, and at the first match
 * hides the listed objects and starts the particle effect. The flag inside the component is the
 * only record that this has happened.
 */
#include "simulation/DisableObjectsOnHPSystem.h"

#include "engine/ecs/EntityQuery.h"
#include "simulation/Components.h"
#include "simulation/DisableObjectsOnHP.h"

namespace Enemies::Specials::Systems
{
using Enemies::Components::DisableObjectsOnHPData;
using SharedECS::Components::HealthData;

void DisableObjectsOnHPSystem::OnCreate()
{
    _query = &GetQuery<const HealthData, DisableObjectsOnHPData>();
}

void DisableObjectsOnHPSystem::OnUpdate()
{
    _query->ForEach(
        [](const HealthData& health, DisableObjectsOnHPData& stage)
        {
            // Once: healing above the threshold does not bring the parts back.
            if (stage.activated || health.health > stage.hp)
            {
                return;
            }
            // With a threshold of 50, health 51 has returned above and health 50 gets here.
            stage.activated = true;
            for (const Engine::Ref<Engine::GameObject>& object : stage.objects)
            {
                if (object)
                {
                    object->SetActive(false);
                }
            }
            if (stage.ps)
            {
                stage.ps->Play(true);
            }
        });
}

} // namespace Enemies::Specials::Systems
