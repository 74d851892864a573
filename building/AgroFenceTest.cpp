/*
 * Changes the saved fence upgrades directly, without going through the shop or its cards.
 */
#include "building/AgroFenceTest.h"

#include "simulation/state/SaveFile.h"

void AgroFenceTest::Up()
{
    SaveFile::instance().SetUpgrade(UpgradeType::agroFenceBuilt);
}

void AgroFenceTest::Up2()
{
    SaveFile::instance().SetUpgrade(UpgradeType::agroFenceDistance);
}
