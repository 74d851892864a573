#include "simulation/IgnoreDamageSystem.h"

#include "simulation/Components.h"

namespace SharedECS::Systems
{

void IgnoreDamageSystem::OnCreate()
{
    _query = &GetQuery<Components::IgnoreDamage>();
    // The change must be taken in its frame even when no receiver exists yet.
    SetAlwaysUpdate(true);
}

void IgnoreDamageSystem::OnUpdate()
{
    if (ignore == _lastIgnore)
        return;
    _lastIgnore = ignore;
    bool value = ignore;
    _query->ForEach([value](Components::IgnoreDamage& receiver) { receiver.ignore = value; });
}

} // namespace SharedECS::Systems
