/*
 * Rebuilds the saved list of standing fences at a fixed interval until the level is decided. Each
 * run replaces the whole list, so a destroyed fence drops out and with none standing the list is
 * empty.
 */
#include "building/FenceSaveSystem.h"

#include "simulation/BuildingComponents.h"
#include "simulation/Components.h"
#include "simulation/LevelLink.h"
#include "simulation/state/SaveFile.h"

using SharedECS::Components::HealthData;

void FenceSaveSystem::Gather::Append(int index)
{
    const std::lock_guard<std::mutex> guard(_lock);
    _indices.push_back(index);
}

void FenceSaveSystem::OnCreate()
{
    _fences = &GetQuery<const SavedFenceData, const HealthData>();
}

void FenceSaveSystem::OnUpdate()
{
    if (SharedECS::LevelLink::Current().LevelDecided())
    {
        return;
    }
    const double now = Time().ElapsedTime;
    // After a save at 6.1 s the next comes at 9.1 s at the earliest; the first waits until 3 s.
    if (now - _lastUpdateTime < kSaveInterval)
    {
        return;
    }
    _lastUpdateTime = now;

    Gather gather;
    _fences->ForEach(
        [&](const SavedFenceData& fence, const HealthData& health)
        {
            if (health.health > 0)
            {
                gather.Append(fence.index);
            }
        });
    SaveFile::instance().gameData.savedFences = gather.Take();
}
