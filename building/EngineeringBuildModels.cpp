/*
 * Switches a building between its model sets by hiding both and then showing at most one. The
 * three setters only change visibility and leave the state field alone, so the caller must record
 * which look is on.
 */
#include "building/EngineeringBuildModels.h"

#include "simulation/EntityCommandBufferExt.h"

namespace
{

void Show(Engine::EntityCommandBuffer& ecb, const std::vector<Engine::Entity>& entities,
          const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool shown)
{
    for (const Engine::Entity entity : entities)
    {
        EntityCommandBufferExt::SetEntityEnabled(ecb, entity, shown);
    }
    for (const Engine::Ref<Engine::GameObject>& object : objects)
    {
        if (Engine::GameObject* model = object.Get())
        {
            model->SetActive(shown);
        }
    }
}

} // namespace

void EngineeringBuildModels::SetNotBuilt(Engine::EntityCommandBuffer& ecb) const
{
    Show(ecb, damaged, damagedGO, false);
    Show(ecb, built, builtGO, false);
}

void EngineeringBuildModels::SetDamaged(Engine::EntityCommandBuffer& ecb) const
{
    // Hiding comes first: an entity or object listed in both sets would otherwise end up hidden.
    SetNotBuilt(ecb);
    Show(ecb, damaged, damagedGO, true);
}

void EngineeringBuildModels::SetBuilt(Engine::EntityCommandBuffer& ecb) const
{
    SetNotBuilt(ecb);
    Show(ecb, built, builtGO, true);
    // Empty effect references are skipped, as empty model references are in Show.
    for (const Engine::Ref<Engine::ParticleSystem>& effect : spawnEffect)
    {
        if (Engine::ParticleSystem* particles = effect.Get())
        {
            particles->Play();
        }
    }
}
