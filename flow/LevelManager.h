#pragma once

#include "building/SavedFenceAuthoring.h"
#include "building/ShopZoneController.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "simulation/LevelLayout.h"

#include <vector>

namespace Managers
{

// The root of a level's layout (the root object of every level template): where other parts of the game
// find the level's wave player, shop zones, bonus schedule, enemy theme, review trigger, base and the hero's
// spawn point. What the combat simulation plays of it is its base, LevelLayout.
class LevelManager : public LevelLayout
{
public:
    OUTPOST_DERIVED_FIELDS(LevelManager, LevelLayout, OUTPOST_FIELD(_playerSpawnPoint), OUTPOST_FIELD(_fences),
                           OUTPOST_FIELD(_shopZones));

    // Where the hero is created and placed; nullptr when the level names none.
    Engine::Transform* PlayerSpawnPoint() const { return _playerSpawnPoint.Get(); }
    const std::vector<Engine::Ref<ShopZoneController>>& ShopZones() const { return _shopZones; }

    // The number of saved fence sites of the level; set once, before the level's first frame.
    int FencesAmount() const { return _fencesAmount; }

protected:
    void Start() override { _fencesAmount = static_cast<int>(_fences.size()); }

private:
    Engine::Ref<Engine::Transform> _playerSpawnPoint;
    std::vector<Engine::Ref<SavedFenceAuthoring>> _fences;
    std::vector<Engine::Ref<ShopZoneController>> _shopZones;

    int _fencesAmount = 0;
};

} // namespace Managers
