#pragma once

#include "engine/content/Asset.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "simulation/state/GameEnums.h"

#include <vector>

namespace Enemies::SpawnSystem
{

// One enemy template of a theme's list and the kind it is.
struct EnemyPrefabCatalogEntry
{
    Engine::TemplateRef prefab;
    EnemyType type = EnemyType::Regular;

    OUTPOST_FIELDS(EnemyPrefabCatalogEntry, OUTPOST_FIELD(prefab, Engine::NotNull()), OUTPOST_FIELD(type));
};

// The enemy templates of one theme (zombies, robots, ...), by kind.
class EnemyPrefabListSO : public Engine::Asset
{
public:
    std::vector<EnemyPrefabCatalogEntry> enemies;

    // The template of the first entry of that kind, in list order; without one, the error
    // "Cannot find enemy of type <kind>!" and a null reference.
    Engine::TemplateRef GetPrefabOfType(EnemyType type) const;

    OUTPOST_FIELDS(EnemyPrefabListSO, OUTPOST_FIELD(enemies));
};

} // namespace Enemies::SpawnSystem
