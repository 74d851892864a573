#pragma once

#include "engine/content/Fields.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/scene/Behaviour.h"
#include "simulation/state/ContentLimits.h"

namespace SharedECS::Components
{

// Makes a coin of its object (the coin template): it lies on the ground until the hero comes within
// `_takeDistance`, then flies at `_moveSpeed`.
class CollectiblesDataAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(CollectiblesDataAuthoring, OUTPOST_FIELD(_takeDistance, Engine::AtLeast(0)),
                   OUTPOST_FIELD(_moveSpeed, Engine::AtLeast(0), Engine::AtMost(ContentLimits::kMaxProjectileSpeed)));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

private:
    float _takeDistance = 0.0f;
    float _moveSpeed = 0.0f;
};

} // namespace SharedECS::Components
