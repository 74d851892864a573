#pragma once

// The buildings' side of the shared vocabulary: what engineers work on, which fences the save keeps, and the
// model set a building shows. The enemies' shooters and the engineers read these, so they sit below the
// base-building layer.

#include "engine/ecs/Entity.h"

#include <cstdint>

// Which of a building's model sets is shown. `none` only before the first frame that chose one, so that frame
// always switches to the set its health asks for.
enum class EngineerBuildState : int32_t
{
    none = 0,
    destroyed = 1,
    damaged = 2,
    built = 3,
};

// A building's side of engineer work: the engineer working on it now (null: none), its work priority, the
// seconds of work gathered toward the next point of health, and the seconds each point takes.
struct EngineerTarget
{
    Engine::Entity worker = Engine::Entity::Null;
    int32_t priority = 0;
    float timer = 0.0f;
    float timePerHp = 0.0f;

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(worker);
    }
};

// Marks the child of a building whose trigger is where engineers stand to work on it.
struct EngineerBuildingPartTag
{
};

// A fence whose standing is saved with the level attempt, by its number within the level. Enemy shooters also
// read it to tell a fence from other targets.
struct SavedFenceData
{
    int32_t index = 0;
};

namespace Buildings
{

// The health from which a building counts as built rather than damaged: the share times the maximum health,
// multiplied in single precision and rounded to the nearest integer, halves to the even neighbour (7.5 gives
// 8, 4.5 gives 4), so a threshold never lands between two health points by accident of rounding up.
int DamageThreshold(float maxDamagedPercent, int32_t startHealth);

} // namespace Buildings
