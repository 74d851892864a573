#pragma once

#include "engine/content/Asset.h"
#include "engine/content/AssetRef.h"
#include "engine/content/FieldCodec.h"
#include "engine/content/Fields.h"
#include "simulation/EnemyPrefabListSO.h"
#include "simulation/state/GameEnums.h"

#include <map>

namespace Enemies::SpawnSystem
{

// The enemy list of each level theme. Written in content as an object keyed by theme name:
//   "_enemies": {"zombie": "asset:enemies/zombies", "robot": "asset:enemies/robots"}
// A theme may be left out; a key that names no theme, or a null list, is refused at load.
struct EnemyDictionary
{
    std::map<SpawnEnemyType, Engine::AssetRef<EnemyPrefabListSO>> lists;

    // The list of that theme, or nullptr.
    const EnemyPrefabListSO* Find(SpawnEnemyType theme) const;
};

} // namespace Enemies::SpawnSystem

template <>
struct Engine::FieldCodec<Enemies::SpawnSystem::EnemyDictionary>
{
    static std::string Expected();
    static bool Read(const Json& json, Enemies::SpawnSystem::EnemyDictionary& out, ReadContext& context);
};

namespace Enemies::SpawnSystem
{

// Where a corner spawner takes its enemy templates from: per level theme, a list of templates by kind.
class EnemyPrefabsCatalog : public Engine::Asset
{
public:
    // The template of that kind in the list of the theme of the level being played
    // (GameManager::instance->Level()->enemyType). Null, with a logged error, when no level is being played,
    // the theme has no list, or the list has no template of that kind.
    Engine::TemplateRef GetPrefabOfType(EnemyType type) const;

    OUTPOST_FIELDS(EnemyPrefabsCatalog, OUTPOST_FIELD(_enemies));

private:
    EnemyDictionary _enemies;
};

} // namespace Enemies::SpawnSystem
