#pragma once

#include "building/MineSettingsSO.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// A mine, live and unarmed at its level-0 damage and radius; it registers with the mine shop, whose cards
// then set the saved levels on every mine.
class MineAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(MineAuthoring, OUTPOST_FIELD(_settings, Engine::NotNull()), OUTPOST_FIELD(_model, Engine::NotNull()),
                   OUTPOST_FIELD(_ps));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

private:
    Engine::AssetRef<MineSettingsSO> _settings;
    Engine::Ref<Engine::GameObject> _model;
    Engine::TemplateRef _ps;
};
