#pragma once

#include "building/BaseShopController.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ObjectReference.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

// Hires a unit on every purchase, at the spawn point, with the spawn effect; the units hired in this attempt
// are counted in the save record and placed again (without effects) when the attempt resumes. The soldiers'
// and the engineers' shops differ only in that count and in the analytics event of a hire.
class HiringShop : public BaseShopController
{
public:
    OUTPOST_DERIVED_FIELDS(HiringShop, BaseShopController, OUTPOST_FIELD(_prefab, Engine::NotNull()),
                           OUTPOST_FIELD(_spawnPoint, Engine::NotNull()), OUTPOST_FIELD(_spawnEffect));

    void OnUpgrade() override;
    // One unit at the spawn point, the effect, one more in the count.
    void Spawn();

protected:
    void Start() override;

    // The save record's count of the units this shop hired in the attempt.
    virtual int& HiredCount() const = 0;
    // The analytics event of a hire.
    virtual const char* HiredEvent() const = 0;

private:
    // One unit at the spawn point, facing the world's forward.
    void Place();

    Engine::TemplateRef _prefab;
    Engine::Ref<Engine::Transform> _spawnPoint;
    Engine::Ref<Engine::ParticleSystem> _spawnEffect;
};
