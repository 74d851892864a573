#pragma once

#include "building/BaseShopController.h"
#include "engine/content/ObjectReference.h"
#include "engine/ecs/Entity.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"

// Switches the level's electro turret on at the first purchase of the attempt; every later purchase opens
// the electro cards. The turret's own conversion keeps it off unless the save record says it was bought.
class ElectroShop final : public BaseShopController
{
public:
    // The level's electro turret, set by the turret's conversion; the null entity until then. Reset when the
    // shop wakes and when it is destroyed.
    static inline Engine::Entity electroTurret = Engine::Entity::Null;
    // The shop's effect, played by the electro upgrades.
    static inline Engine::Ref<Engine::ParticleSystem> effect;

    OUTPOST_DERIVED_FIELDS(ElectroShop, BaseShopController, OUTPOST_FIELD(_effect));

    void OnUpgrade() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Switches the registered turret on through the end-of-simulation buffer; logged and skipped without one.
    void EnableTurret();

    Engine::Ref<Engine::ParticleSystem> _effect;
};
