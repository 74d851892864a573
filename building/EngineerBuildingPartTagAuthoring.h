#pragma once

#include "engine/content/Fields.h"
#include "simulation/BuildingComponents.h"
#include "simulation/TagAuthoring.h"

// On the child of a building whose trigger is the engineers' work site.
class EngineerBuildingPartTagAuthoring final : public SharedECS::TagAuthoring<EngineerBuildingPartTag>
{
public:
    OUTPOST_FIELDS(EngineerBuildingPartTagAuthoring);
};
