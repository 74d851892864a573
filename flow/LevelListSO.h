#pragma once

#include "engine/content/Asset.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "simulation/EnemySpawnData.h"
#include "simulation/state/DebugSO.h"

#include <string>
#include <vector>

namespace Scriptables
{

// The level lists: the remote value "levelOrder" (SaveFile::levelOrder) chooses the list, the saved level
// index (SaveFile::level) the entry. Every list, and the set of lists, must hold at least one level, so a
// lookup always finds one; content breaking that is refused when it loads.
class LevelListSO : public Engine::Asset
{
public:
    // One level.
    struct LevelData
    {
        Engine::TemplateRef prefab; // the level's layout, rooted in a LevelManager
        Engine::AssetRef<Enemies::SpawnSystem::Data::EnemySpawnData> spawnData; // the level's waves
        std::string sprite; // picture of the level, shown on the win panel as the next zone

        OUTPOST_FIELDS(LevelData, OUTPOST_FIELD(prefab, Engine::NotNull()), OUTPOST_FIELD(spawnData, Engine::NotNull()),
                       OUTPOST_FIELD(sprite));
    };

    // One list of levels, in playing order.
    struct Levels
    {
        std::vector<LevelData> levels;

        OUTPOST_FIELDS(Levels, OUTPOST_FIELD(levels, Engine::NonEmpty()));
    };

    // The length of the chosen list.
    int GetAmount() const;
    // The entry at SaveFile::level of the chosen list. An index outside the list wraps to the first level:
    // SaveFile::level becomes 0 and the save file is written before the entry is returned. Null, with a
    // logged error, only for a list made in code without levels.
    const LevelData* GetLevel() const;
    // The sprite of the entry at SaveFile::level, or of the first entry when the index is outside the list;
    // the save record is not changed. Empty for a list without levels.
    std::string GetNextLevelSprite() const;

    OUTPOST_FIELDS(LevelListSO, OUTPOST_FIELD(_debug), OUTPOST_FIELD(_levelData, Engine::NonEmpty()));

    // Every list as authored, for the checks that look across files.
    const std::vector<Levels>& levelData() const { return _levelData; }

private:
    // The list at SaveFile::levelOrder; the first list when that index is outside the lists (levelOrder
    // itself is left as it is). Empty only for an asset made in code without lists.
    const std::vector<LevelData>& _levels() const;

    // The debug switches: held, never read.
    Engine::AssetRef<DebugSO> _debug;
    std::vector<Levels> _levelData;
};

} // namespace Scriptables
