#include "building/TurretShop.h"

void TurretShop::Awake()
{
    instance = this;
}

void TurretShop::OnDestroy()
{
    if (instance.Get() == this)
    {
        instance = nullptr;
    }
}

void TurretShop::OnUpgrade()
{
    ShowUpgrades(UpgradeMode::turret);
}

// Stub: the fence turrets and what their cards change arrive with the turrets themselves. Until then a turret
// card changes only its saved count.
void TurretShop::Upgrade(UpgradeType /*type*/) {}

// Stub: as Upgrade; a resumed attempt has no turrets to restore yet.
void TurretShop::Restore() {}
