/*
 * Gives a building its health, its work-site data and the tag that keeps it at zero health. The
 * one decision made here is whether it starts standing, from its own flag or from the saved
 * fences.
 */
#include "building/EngineerBuildingAuthoring.h"

#include "building/SavedFenceAuthoring.h"
#include "engine/ecs/EntityManager.h"
#include "engine/scene/GameObject.h"
#include "simulation/BuildingComponents.h"
#include "simulation/Components.h"
#include "simulation/Tags.h"
#include "simulation/state/SaveFile.h"

#include <algorithm>

void EngineerBuildingAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                        Engine::GameObjectConversionSystem& /*conversionSystem*/)
{
    const bool standing = _buildOnStart || SavedAsStanding();
    // With _health 50 this gives {50, 50} when standing and {0, 50} otherwise; the second value is
    // the mark at which EngineerBuildingSystem stops the work.
    dstManager.Add(entity, SharedECS::Components::HealthData{standing ? _health : 0, _health});
    dstManager.Add(entity, EngineerTarget{Engine::Entity::Null, _priority, 0.0f, _timePerHp});
    dstManager.Add(entity, SharedECS::Tags::DontDestroyOnZeroHealthTag{});
}

bool EngineerBuildingAuthoring::SavedAsStanding() const
{
    const SavedFenceAuthoring* saved = gameObject().GetComponent<SavedFenceAuthoring>();
    if (saved == nullptr)
    {
        // Without a SavedFenceAuthoring there is no index to look up, so only _buildOnStart can
        // make it stand.
        return false;
    }
    const std::vector<int>& standing = SaveFile::instance().gameData.savedFences;
    return std::find(standing.begin(), standing.end(), saved->index) != standing.end();
}
