#include "building/BonusManager.h"

#include "simulation/BonusOffer.h"

void BonusManager::Awake()
{
    instance = this;
    Enemies::SpawnSystem::BonusOffer::buttons = this;
}

void BonusManager::OnDestroy()
{
    if (instance.Get() == this)
    {
        instance = nullptr;
    }
    if (Enemies::SpawnSystem::BonusOffer::buttons.Get() == this)
    {
        Enemies::SpawnSystem::BonusOffer::buttons = nullptr;
    }
}
