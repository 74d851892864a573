#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

// The upgrade-card panel of the HUD. For now only its scene object, which the screen hub hides when an end
// panel opens; the cards arrive with the upgrades.
class UpgradesPanel final : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(UpgradesPanel);
};
