/*
 * Picks a level in two steps from the save record, levelOrder for the list and level for the
 * entry, with an out-of-range index read as 0 at either step and only GetLevel writing that
 * correction back, for level alone.
 */
#include "flow/LevelListSO.h"

#include "engine/core/Log.h"
#include "simulation/state/SaveFile.h"

namespace Scriptables
{

namespace
{

// With size 3, indexes 0 to 2 pass while -1 and 3 fail.
bool IsIndexOf(int index, size_t size)
{
    return index >= 0 && static_cast<size_t>(index) < size;
}

} // namespace

const std::vector<LevelListSO::LevelData>& LevelListSO::_levels() const
{
    // Static, because the caller receives a reference that must outlive this call.
    static const std::vector<LevelData> kNoLevels;
    if (_levelData.empty())
    {
        return kNoLevels;
    }
    const int order = SaveFile::instance().levelOrder;
    return _levelData[IsIndexOf(order, _levelData.size()) ? static_cast<size_t>(order) : 0].levels;
}

int LevelListSO::GetAmount() const
{
    return static_cast<int>(_levels().size());
}

const LevelListSO::LevelData* LevelListSO::GetLevel() const
{
    const std::vector<LevelData>& levels = _levels();
    if (levels.empty())
    {
        Engine::Log::Error(Engine::Format("LevelListSO \"{0}\": the chosen level list holds no level", {name}));
        return nullptr;
    }
    SaveFile& save = SaveFile::instance();
    if (!IsIndexOf(save.level, levels.size()))
    {
        // Past the last level (or a broken index): start the list over, and keep that in the file.
        save.level = 0;
        save.SaveToDefaultPath();
    }
    return &levels[static_cast<size_t>(save.level)];
}

std::string LevelListSO::GetNextLevelSprite() const
{
    const std::vector<LevelData>& levels = _levels();
    if (levels.empty())
    {
        return {};
    }
    // With three levels and a saved index of 3, this gives the first level's sprite, the level
    // GetLevel would wrap to.
    const int level = SaveFile::instance().level;
    return levels[IsIndexOf(level, levels.size()) ? static_cast<size_t>(level) : 0].sprite;
}

} // namespace Scriptables
