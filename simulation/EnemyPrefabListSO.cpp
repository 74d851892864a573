/*
 * Finds a template by scanning the list from the front, so of two entries with the same kind the
 * later one is never reached.
 */
#include "simulation/EnemyPrefabListSO.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"

namespace Enemies::SpawnSystem
{

Engine::TemplateRef EnemyPrefabListSO::GetPrefabOfType(EnemyType type) const
{
    for (const EnemyPrefabCatalogEntry& entry : enemies)
    {
        if (entry.type == type)
        {
            return entry.prefab;
        }
    }
    Engine::Log::Error(Engine::Format("Cannot find enemy of type {0}!", {Engine::EnumName(type)}));
    return {};
}

} // namespace Enemies::SpawnSystem
