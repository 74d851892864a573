#pragma once

#include "building/BaseShopController.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ObjectReference.h"
#include "engine/ecs/Entity.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <vector>

// Builds a mine at every waypoint on the first purchase of the attempt; every later purchase opens the mine
// cards. A resumed attempt in which the mines were bought gets them back, without effects.
class MineShop final : public BaseShopController
{
public:
    // The converted mines of the scene; each mine's conversion adds itself. Cleared when the shop wakes and
    // when it is destroyed.
    static inline std::vector<Engine::Entity> Mines;

    OUTPOST_DERIVED_FIELDS(MineShop, BaseShopController, OUTPOST_FIELD(_effect),
                           OUTPOST_FIELD(_mine, Engine::NotNull()), OUTPOST_FIELD(_waypoints, Engine::NonEmpty()));

    void OnUpgrade() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // One mine at every waypoint, with its position and rotation; `withEffect` adds the effect, unrotated.
    void PlaceMines(bool withEffect);

    Engine::TemplateRef _effect;
    Engine::TemplateRef _mine;
    std::vector<Engine::Ref<Engine::Transform>> _waypoints;
};
