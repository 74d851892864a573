#pragma once

#include "engine/core/FrameProfile.h"

#include "engine/ecs/EntityQuery.h"
#include "engine/ecs/QueryDesc.h"
#include "engine/ecs/WorldTime.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine
{

class EntityManager;
class World;

// The base of every system. A world creates each system type once (`World::GetOrCreateSystem<T>()` or
// a group's `Add<T>()`) and keeps it, with its state, for the world's life: scene reloads do not touch
// systems.
//
// Lifecycle, in this order:
// - OnCreate: once, right after construction; the world, the entity manager and the time are
//   reachable. Make the queries here with GetQuery.
// - OnUpdate: each frame (each step inside the fixed-step group) in which the system should run:
//   when it is always-run, when it made no query, or when at least one of its queries matches an entity.
// - OnDestroy: once, when the world is destroyed (systems in reverse creation order, before the
//   entities go).
class System
{
public:
    virtual ~System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    // The qualified type name ("Engine::TransformSystem"); ordering tests and error messages use it.
    const std::string& Name() const { return _name; }
    // The group the system is registered in, empty when in none (it then never updates).
    const std::string& GroupName() const { return _groupName; }

    // An always-run system updates every frame whatever its queries match.
    void SetAlwaysUpdate(bool alwaysUpdate) { _alwaysUpdate = alwaysUpdate; }
    bool AlwaysUpdate() const { return _alwaysUpdate; }
    // A run condition, tested every frame before the query rule: a system with conditions updates only in
    // frames where every one of them holds. The game states its gates here, where it registers the system
    // (`late.Add<DamageSystem>().RunIf(LevelInPlay)`), so the registration list is the whole truth about
    // the frame. `condition` must not be null. Returns the system, so conditions chain.
    using RunCondition = bool (*)();
    System& RunIf(RunCondition condition);
    std::span<const RunCondition> RunConditions() const { return _runConditions; }
    // Whether the system would update now: every run condition holds, and it is always-run, has no query,
    // or a query matches something.
    bool ShouldRun() const;

    World& GetWorld() const { return *_world; }
    EntityManager& Entities() const;
    // The world's clock (the fixed clock while the fixed-step group runs).
    const WorldTime& Time() const;
    std::span<EntityQuery* const> Queries() const { return _queries; }
    // The part of the frame its updates are measured in (FrameProfile); game systems keep the default.
    virtual FramePart ProfilePart() const { return FramePart::GameSystems; }

protected:
    System() = default;

    virtual void OnCreate() {}
    virtual void OnUpdate() {}
    virtual void OnDestroy() {}

    // The query for `desc`, registered with this system so that it decides whether the system runs.
    EntityQuery& GetQuery(const QueryDesc& desc);
    // Shorthand for GetQuery(QueryDesc().All<Ts...>()).
    template <class... Ts>
    EntityQuery& GetQuery()
    {
        return GetQuery(QueryDesc().All<Ts...>());
    }

private:
    friend class World;

    World* _world = nullptr;
    std::string _name;
    std::string _groupName;
    std::vector<EntityQuery*> _queries;
    std::vector<RunCondition> _runConditions;
    bool _alwaysUpdate = false;
};

namespace Detail
{

int32_t NextSystemTypeIndex();

// A small number per system type, assigned on first use, for the world's O(1) system lookup.
template <class T>
int32_t SystemTypeIndexOf()
{
    static const int32_t kIndex = NextSystemTypeIndex();
    return kIndex;
}

using SystemFactory = std::unique_ptr<System> (*)();

template <class T>
std::unique_ptr<System> MakeSystem()
{
    return std::make_unique<T>();
}

} // namespace Detail

} // namespace Engine
