/*
 * Applies a fence's computed state to its scene objects: model visibility, trigger colliders and
 * model length. Both setters can be called every frame, since the only one-time step, the spawn
 * effect, is guarded by a flag.
 */
#include "building/AgroFenceModels.h"

#include "engine/scene/Transform.h"
#include "simulation/EntityCommandBufferExt.h"

#include <algorithm>

void AgroFenceModels::SetActive(Engine::EntityCommandBuffer& ecb, bool show)
{
    EntityCommandBufferExt::SetEntityEnabled(ecb, model, false);
    if (Engine::GameObject* visible = modelGO.Get())
    {
        visible->SetActive(show);
    }
    // The flag is not reset on hiding, so a fence that breaks and is repaired reappears without
    // the effect.
    if (show && !wasSpawnEffectPlayed)
    {
        OnUpgrade();
        wasSpawnEffectPlayed = true;
    }
}

void AgroFenceModels::SetZSize(int index) const
{
    const int last = static_cast<int>(colliders.size()) - 1;
    // For an empty list `last` is -1; the inner max keeps the upper bound at 0, as std::clamp
    // needs a low bound no greater than the high one.
    index = std::clamp(index, 0, std::max(last, 0));
    for (int position = 0; position <= last; ++position)
    {
        if (Engine::GameObject* collider = colliders[static_cast<size_t>(position)].Get())
        {
            // With four colliders, index 1 turns on positions 1 and 3 and gives z scale 3; index 9
            // becomes 3, leaving only position 3 on.
            collider->SetActive(position == index || position == last);
        }
    }
    if (Engine::GameObject* visible = modelGO.Get())
    {
        const glm::vec3 scale = visible->transform().localScale();
        visible->transform().SetLocalScale(glm::vec3(scale.x, scale.y, static_cast<float>(index + 2)));
    }
}

void AgroFenceModels::OnUpgrade() const
{
    if (Engine::ParticleSystem* effect = spawnEffect.Get())
    {
        effect->Play();
    }
}
