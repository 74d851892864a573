/*
 * Answers each purchase by asking for upgrades in player mode.
 */
#include "building/GeneralShop.h"

void GeneralShop::OnUpgrade()
{
    ShowUpgrades(UpgradeMode::player);
}
