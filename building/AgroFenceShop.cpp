#include "building/AgroFenceShop.h"

#include "simulation/state/SaveFile.h"

void AgroFenceShop::Awake()
{
    // The registry holds the fences of this scene only; each fence's conversion adds itself.
    Fences.clear();
}

void AgroFenceShop::OnDestroy()
{
    Fences.clear();
}

void AgroFenceShop::OnUpgrade()
{
    // The first purchase builds the fences: they react to the count. From then on the cards raise it.
    SaveFile& save = SaveFile::instance();
    if (save.GetUpgrade(UpgradeType::agroFenceBuilt) == 0)
    {
        save.SetUpgrade(UpgradeType::agroFenceBuilt);
        return;
    }
    ShowUpgrades(UpgradeMode::agroFence);
}
