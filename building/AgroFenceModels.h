#pragma once

#include "engine/ecs/Entity.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Engine
{
class EntityCommandBuffer;
}

// An agro fence's look and zone: the entity copy of its model (kept disabled; the scene object is what shows),
// the visible model, stretched along its local z with the zone length, the effect of its first appearance and
// of each upgrade, its trigger objects in zone-length order (the last always on), its damage threshold share,
// and whether it has appeared yet.
struct AgroFenceModels
{
    Engine::Entity model = Engine::Entity::Null;
    Engine::Ref<Engine::GameObject> modelGO;
    Engine::Ref<Engine::ParticleSystem> spawnEffect;
    std::vector<Engine::Ref<Engine::GameObject>> colliders;
    float maxDamagedPercent = 0.75f;
    bool wasSpawnEffectPlayed = false;

    // Shows or hides the model; the first showing plays the spawn effect.
    void SetActive(Engine::EntityCommandBuffer& ecb, bool show);
    // Turns on the collider at `index` (clamped into the list) and the last one, the others off, and stretches
    // the model to `index` + 2 along z. An empty list only stretches the model.
    void SetZSize(int index) const;
    // The upgrade effect.
    void OnUpgrade() const;

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(model);
    }
};
