#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

// One shop zone on the ground; the level lists its zones (LevelManager::ShopZones). For now only the type
// exists, so levels can list their zones; the zone itself arrives with the shop-zone framework.
class ShopZoneController final : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(ShopZoneController);
};
