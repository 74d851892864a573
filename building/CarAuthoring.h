#pragma once

#include "building/CarSettingsSO.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <vector>

// Makes the car of its template's root: its wheels spin, it deals its damage and knock-back to the enemies it
// runs into, it drives at its speed toward route point 1, and it becomes the car shop's `car`. Everything at
// the first level; its cards raise the values later.
class CarAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(CarAuthoring, OUTPOST_FIELD(_settings, Engine::NotNull()), OUTPOST_FIELD(_wheels));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

private:
    Engine::AssetRef<CarSettingsSO> _settings;
    std::vector<Engine::Ref<Engine::GameObject>> _wheels;
};
