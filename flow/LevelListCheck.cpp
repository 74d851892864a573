/*
 * Walks a level list entry by entry, builds each layout in a staging scene and compares what its
 * components hold with the entry's wave plan. Problems are collected instead of ending the run, so
 * one pass reports all the bad entries it finds. They are logged together at the end and also
 * returned; an empty result means no problem was found. An entry whose plan or layout cannot be
 * obtained is skipped without adding an error.
 */
#include "flow/LevelListCheck.h"

#include "building/CarShop.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/StagingArea.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "flow/LevelManager.h"

namespace Scriptables
{

namespace
{

// "assets/levels/level_list.json: field "_levelData[0].levels[2]": ..."
std::string EntryError(const LevelListSO& list, size_t listIndex, size_t levelIndex, const std::string& problem)
{
    return Engine::Format("{0}: field \"_levelData[{1}].levels[{2}]\": {3}",
                          {Engine::AssetDatabase::AssetFileName(list.name), std::to_string(listIndex),
                           std::to_string(levelIndex), problem});
}

} // namespace

std::vector<std::string> CheckLevelList(const LevelListSO& list, Engine::TemplateLibrary& templates)
{
    std::vector<std::string> errors;
    const std::vector<LevelListSO::Levels>& lists = list.levelData();
    for (size_t listIndex = 0; listIndex < lists.size(); ++listIndex)
    {
        for (size_t levelIndex = 0; levelIndex < lists[listIndex].levels.size(); ++levelIndex)
        {
            const LevelListSO::LevelData& level = lists[listIndex].levels[levelIndex];
            const Enemies::SpawnSystem::Data::EnemySpawnData* plan = level.spawnData.Get();
            const Engine::TemplateResult layout = templates.Load(level.prefab);
            if (plan == nullptr || !layout)
            {
                continue;
            }
            // Built where nothing wakes, to read the layout's fields as the game would.
            Engine::StagingArea staging;
            // The staging area lives for one iteration, so pointers into the built layout must not
            // be kept past it; the errors carry only text.
            Engine::GameObject* root = templates.Build(*layout.loaded, staging.scene(), &staging.holder());
            // A failed build leaves root null and ends in the same error as a root without the
            // component.
            const Managers::LevelManager* manager =
                root != nullptr ? root->GetComponent<Managers::LevelManager>() : nullptr;
            if (manager == nullptr)
            {
                errors.push_back(EntryError(
                    list, listIndex, levelIndex,
                    Engine::Format("the layout {0} has no LevelManager at its root", {layout.loaded->File()})));
                // Past this point root is known to be non-null, since a manager can only come from
                // it; the shop loop relies on that.
                continue;
            }
            // A car bought on a route it cannot drive would never come: such a level is refused.
            for (const CarShop* shop : root->GetComponentsInChildren<CarShop>(true))
            {
                // Each shop with a short route adds its own error, so one layout can yield
                // several, and the review check below still runs.
                if (shop->RoutePoints() < CarShop::kMinRoutePoints)
                {
                    errors.push_back(EntryError(
                        list, listIndex, levelIndex,
                        Engine::Format("the car route of \"{0}\" in {1} has {2} point(s); the car needs at least {3}",
                                       {shop->gameObject().name(), layout.loaded->File(),
                                        std::to_string(shop->RoutePoints()),
                                        std::to_string(CarShop::kMinRoutePoints)})));
                }
            }
            const int lastSubwave = plan->GetSubwavesAmount();
            // Equal is allowed: with 10 subwaves in the plan, a review at 10 passes and one at 11
            // is refused.
            if (manager->reviewWave > lastSubwave)
            {
                errors.push_back(EntryError(
                    list, listIndex, levelIndex,
                    Engine::Format("the review subwave {0} of {1} is past the last subwave ({2}) of {3}",
                                   {std::to_string(manager->reviewWave), layout.loaded->File(),
                                    std::to_string(lastSubwave), Engine::AssetDatabase::AssetFileName(plan->name)})));
            }
        }
    }
    for (const std::string& error : errors)
    {
        Engine::Log::Error(error);
    }
    return errors;
}

} // namespace Scriptables
