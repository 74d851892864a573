#include "building/MineShop.h"

#include "engine/content/Instantiate.h"
#include "simulation/state/SaveFile.h"

#include <glm/gtc/quaternion.hpp>

void MineShop::Awake()
{
    // The registry holds the mines of this scene only; each mine's conversion adds itself.
    Mines.clear();
}

void MineShop::Start()
{
    // A resumed attempt in which the mines were bought gets them back, quietly.
    if (SaveFile::instance().gameData.GetShopItemBuilt(type))
    {
        PlaceMines(false);
    }
}

void MineShop::OnDestroy()
{
    Mines.clear();
}

void MineShop::OnUpgrade()
{
    SaveFile::MidGameSave& save = SaveFile::instance().gameData;
    if (save.GetShopItemBuilt(type))
    {
        ShowUpgrades(UpgradeMode::mine);
        return;
    }
    save.SetShopItemBuilt(type);
    PlaceMines(true);
}

void MineShop::PlaceMines(bool withEffect)
{
    for (const Engine::Ref<Engine::Transform>& waypoint : _waypoints)
    {
        const Engine::Transform* site = waypoint.Get();
        if (site == nullptr)
        {
            continue;
        }
        Engine::Instantiate(_mine, site->position(), site->rotation());
        if (withEffect)
        {
            Engine::Instantiate(_effect, site->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
    }
}
