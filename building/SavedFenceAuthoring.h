#pragma once

#include "engine/content/Fields.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/scene/Behaviour.h"

// A fence whose standing is saved with the level attempt, by its number within the level (two fences may share
// a number; they are then saved and restored together). The level lists its fences (LevelManager's _fences).
class SavedFenceAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    // The save keeps indices from 0 to this.
    static constexpr int kMaxIndex = 1000;

    int index = 0;

    OUTPOST_FIELDS(SavedFenceAuthoring, OUTPOST_FIELD(index, Engine::Between(0, kMaxIndex)));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;
};
