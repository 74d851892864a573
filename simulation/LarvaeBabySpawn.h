#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/scene/Behaviour.h"
#include "simulation/state/LarvaeSettingsSO.h"

namespace Enemies::Specials::Larvae
{

// A larva's hatching: how many babies of `prefab` each brood has, how near the thing on its way must be,
// the radius the babies appear in, the seconds between broods and the seconds until the next brood may
// hatch (0 at first: the first brood comes as soon as something is in reach).
struct LarvaeBabySpawnData
{
    int spawnAmount = 0;
    float distance = 0.0f;
    float radius = 0.0f;
    Engine::TemplateRef prefab;
    float spawnRate = 0.0f;
    float timer = 0.0f;
};

// Makes a larva of its enemy: the hatching from its larva settings.
class LarvaeBabySpawnAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(LarvaeBabySpawnAuthoring, OUTPOST_FIELD(_settings, Engine::NotNull()));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

private:
    Engine::AssetRef<LarvaeSettingsSO> _settings;
};

} // namespace Enemies::Specials::Larvae
