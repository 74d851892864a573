/*
 * Registers the latest woken manager; destroying an older one leaves that registration standing.
 */
#include "building/BonusManager.h"

void BonusManager::Awake()
{
    instance = this;
}

void BonusManager::OnDestroy()
{
    if (instance.Get() == this)
    {
        instance = nullptr;
    }
}
