#pragma once

#include "building/BaseShopController.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ObjectReference.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

// Hires an engineer on every purchase, at the spawn point, with the spawn effect; the engineers hired in this
// attempt are counted in the save record and placed again (without effects) when the attempt resumes.
class EngineeringShop final : public BaseShopController
{
public:
    OUTPOST_DERIVED_FIELDS(EngineeringShop, BaseShopController, OUTPOST_FIELD(_prefab, Engine::NotNull()),
                           OUTPOST_FIELD(_spawnPoint, Engine::NotNull()), OUTPOST_FIELD(_spawnEffect));

    void OnUpgrade() override;
    // One engineer at the spawn point, the effect, one more in the count.
    void Spawn();

protected:
    void Start() override;

private:
    // One unit at the spawn point, facing the world's forward.
    void Place();

    Engine::TemplateRef _prefab;
    Engine::Ref<Engine::Transform> _spawnPoint;
    Engine::Ref<Engine::ParticleSystem> _spawnEffect;
};
