#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "simulation/BaseAnimation.h"
#include "simulation/BaseHealthBarController.h"
#include "simulation/BaseWeaponModel.h"
#include "simulation/EffectsController.h"

namespace SharedECS::Components
{

// Ties a character's entity to its scene side: the weapon model, the health bar, the animation controller
// and, when there is one, the effects controller.
class MonoBridgeDataAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    Engine::Ref<BaseAnimation> anim;
    Engine::Ref<BaseWeaponModel> weapon;
    Engine::Ref<BaseHealthBarController> healthBar;

    OUTPOST_FIELDS(MonoBridgeDataAuthoring, OUTPOST_FIELD(anim), OUTPOST_FIELD(weapon), OUTPOST_FIELD(healthBar),
                   OUTPOST_FIELD(_effectsController));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

private:
    Engine::Ref<Enemies::EffectsController> _effectsController;
};

} // namespace SharedECS::Components
