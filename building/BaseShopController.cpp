/*
 * Opens upgrade cards through the current level's link, which reports whether a screen hub took
 * the request. A refusal is only logged, with the shop's object name and the mode.
 */
#include "building/BaseShopController.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "simulation/LevelLink.h"

#include <string>

void BaseShopController::ShowUpgrades(UpgradeMode mode)
{
    if (!SharedECS::LevelLink::Current().ShowUpgrades(mode))
    {
        Engine::Log::Error(Engine::Format("shop on \"{0}\": no screen hub opens the cards of {1}; the purchase "
                                          "opens nothing",
                                          {gameObject().name(), std::string(Engine::EnumName(mode))}));
    }
}
