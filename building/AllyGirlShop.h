#pragma once

#include "building/AllyGirlWeaponSettingsSO.h"
#include "building/BaseShopController.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ObjectReference.h"
#include "engine/ecs/Entity.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Engine
{
class EntityCommandBufferSystem;
}

// The ally's shop: the first purchase of the attempt places her at the spawn point; every later purchase
// opens the ally's cards (its own `type`). A resumed attempt in which she was bought gets her back. Her cards
// write the saved levels of her gun into her entity and the damage into her own bullet template.
class AllyGirlShop final : public BaseShopController
{
public:
    // The ally's entity, set by her conversion; the null entity while there is none.
    static inline Engine::Entity Ally = Engine::Entity::Null;
    // The scene's ally shop, set when it wakes; empty once it is destroyed.
    static inline Engine::Ref<AllyGirlShop> instance;

    OUTPOST_DERIVED_FIELDS(AllyGirlShop, BaseShopController, OUTPOST_FIELD(_settings),
                           OUTPOST_FIELD(_prefab, Engine::NotNull()), OUTPOST_FIELD(_spawnPoint, Engine::NotNull()));

    void OnUpgrade() override;
    // An ally card was taken, an attempt resumed or she has just converted: her gun takes the saved levels (fire
    // rate; spread and bullets per volley; her bullet's damage) at the end of this frame's simulation. Nothing
    // without her.
    void Upgrade();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Her template at the spawn point, facing the world's forward.
    void PlaceAlly();

    Engine::AssetRef<AllyGirlWeaponSettingsSO> _settings;
    Engine::TemplateRef _prefab;
    Engine::Ref<Engine::Transform> _spawnPoint;
    // Systems live as long as their world, which outlives every scene.
    Engine::EntityCommandBufferSystem* _ecbSystem = nullptr;
};
