/*
 * Keeps the process-wide table from component index to TypeOps and hands out indices in
 * registration order. A mutex serialises registrations, while lookups take no lock: the atomic
 * count is raised only after the slot is written.
 */
#include "engine/ecs/ComponentType.h"

#include <array>
#include <atomic>
#include <cassert>
#include <mutex>

namespace Engine
{

namespace
{

struct RegistryState
{
    std::mutex mutex;
    std::array<const TypeOps*, ComponentRegistry::kMaxTypes> types{};
    std::atomic<int32_t> count = 0;
};

RegistryState& State()
{
    // Built on the first call, so a registration made during static initialisation finds it ready.
    static RegistryState state;
    return state;
}

} // namespace

ComponentTypeIndex ComponentRegistry::Register(const TypeOps& ops)
{
    RegistryState& state = State();
    std::lock_guard lock(state.mutex);
    const int32_t index = state.count;
    assert(index < kMaxTypes && "ComponentRegistry: too many component types");
    state.types[size_t(index)] = &ops;
    state.count = index + 1;
    return index;
}

const TypeOps& ComponentRegistry::Get(ComponentTypeIndex index)
{
    RegistryState& state = State();
    assert(index >= 0 && index < state.count && "ComponentRegistry: unknown component type");
    return *state.types[size_t(index)];
}

int32_t ComponentRegistry::Count()
{
    return State().count;
}

} // namespace Engine
