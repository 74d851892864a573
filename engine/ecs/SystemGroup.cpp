#include "engine/ecs/SystemGroup.h"

#include "engine/ecs/World.h"

namespace Engine
{

SystemGroup::SystemGroup(World& world, std::string name) : _world(world), _name(std::move(name)) {}

void SystemGroup::Update()
{
    UpdateSystems();
}

void SystemGroup::UpdateSystems()
{
    // By index: a system may create another system while it runs, which must not break this walk.
    for (size_t i = 0; i < _systems.size(); ++i)
    {
        _world.RunSystem(*_systems[i]);
    }
}

System& SystemGroup::Add(int32_t typeIndex, Detail::SystemFactory factory, std::string_view name)
{
    System& system = _world.GetOrCreateSystem(typeIndex, factory, name);
    if (_world.Register(system, _name))
    {
        _systems.push_back(&system);
    }
    return system;
}

} // namespace Engine
