#pragma once

#include "engine/ecs/System.h"
#include "engine/ecs/TypeName.h"

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine
{

class World;

// An ordered list of systems that update one after another, exactly in the order of their Add calls.
// The game's one registration file decides every group's order; no system schedules another.
class SystemGroup
{
public:
    SystemGroup(World& world, std::string name);
    virtual ~SystemGroup() = default;
    SystemGroup(const SystemGroup&) = delete;
    SystemGroup& operator=(const SystemGroup&) = delete;

    // Creates T when the world has none yet and appends it to this group. A system that is already
    // registered (in this or any other group) is not added again: the error is logged, naming the
    // system and both groups, and kept for World::Validate. Returns the world's T either way.
    template <class T>
    T& Add()
    {
        static_assert(std::is_base_of_v<System, T>, "a group holds systems");
        return static_cast<T&>(Add(Detail::SystemTypeIndexOf<T>(), &Detail::MakeSystem<T>, TypeName<T>()));
    }

    const std::string& Name() const { return _name; }
    std::span<System* const> Systems() const { return _systems; }

    // Updates every system that should run, in order.
    virtual void Update();

protected:
    World& GetWorld() const { return _world; }
    void UpdateSystems();

private:
    System& Add(int32_t typeIndex, Detail::SystemFactory factory, std::string_view name);

    World& _world;
    std::string _name;
    std::vector<System*> _systems;
};

} // namespace Engine
