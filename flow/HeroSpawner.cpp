#include "flow/HeroSpawner.h"

namespace Managers
{

void HeroSpawner::Awake()
{
    instance = this;
}

void HeroSpawner::OnDestroy()
{
    if (instance.Get() == this)
    {
        instance = nullptr;
    }
}

} // namespace Managers
