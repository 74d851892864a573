#pragma once

#include "engine/ecs/EntityManager.h"
#include "engine/ecs/FixedStepSystemGroup.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemGroup.h"
#include "engine/ecs/TypeName.h"
#include "engine/ecs/WorldTime.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class EntityCommandBufferSystem;

// The entity world: its entities, its systems in their groups, and its clock. It outlives scenes, so
// systems keep their state and the clock keeps running across scene reloads.
//
// A frame, as the frame loop drives it:
//     world.SetFrameDeltaTime(Time::deltaTime());  // scaled frame time
//     world.UpdateInitialization();                // begin-initialisation buffers, initialisation group
//     ... behaviours' FixedUpdate and Update ...
//     world.UpdateSimulation();                    // fixed step, default, transforms, late, end buffers,
//                                                 presentation
// Update() does both phases back to back, for tests.
class World
{
public:
    // Makes the entity manager and the systems the world runs itself: the two command-buffer systems
    // and the TransformSystem.
    World();
    // Calls OnDestroy of every system (reverse creation order), then destroys systems and entities.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    EntityManager& Entities() { return _entities; }
    const EntityManager& Entities() const { return _entities; }

    // The world's T, or nullptr when it has none.
    template <class T>
    T* GetExistingSystem() const
    {
        return static_cast<T*>(FindSystem(Detail::SystemTypeIndexOf<T>()));
    }

    // The world's T, created (and its OnCreate called) on first request. A system created this way
    // is in no group, so it does not update until a group adds it.
    template <class T>
    T& GetOrCreateSystem()
    {
        static_assert(std::is_base_of_v<System, T>, "GetOrCreateSystem makes systems");
        return static_cast<T&>(
            GetOrCreateSystem(Detail::SystemTypeIndexOf<T>(), &Detail::MakeSystem<T>, TypeName<T>()));
    }

    // The groups, updated in this order within a frame (see UpdateInitialization / UpdateSimulation).
    SystemGroup& InitializationGroup() { return _initializationGroup; }
    FixedStepSystemGroup& FixedStepGroup() { return _fixedStepGroup; }
    // The default group.
    SystemGroup& SimulationGroup() { return _simulationGroup; }
    SystemGroup& LateSimulationGroup() { return _lateSimulationGroup; }
    // Runs last, after the end-of-simulation buffers: hands the frame's final entity poses to the scene
    // objects that show them.
    SystemGroup& PresentationGroup() { return _presentationGroup; }

    // Every registration error so far (a system registered twice), one per line; empty when sound.
    // The game checks it once at start-up, after registering its systems, and refuses to start on errors.
    std::string Validate() const;

    // The scaled frame time of the frames to come; UpdateInitialization applies it to the clock.
    // A negative or non-finite value is logged and taken as 0.
    void SetFrameDeltaTime(float scaledDeltaSeconds);

    // Starts a frame: advances the clock by the frame delta, plays the begin-initialisation command
    // buffers, then updates the initialisation group.
    void UpdateInitialization();
    // The simulation phase: the fixed-step group (0..n steps), the default group, the TransformSystem,
    // the late group, the end-of-simulation command buffers, then the presentation group.
    void UpdateSimulation();
    // Both phases.
    void Update();
    // SetFrameDeltaTime, then both phases.
    void Update(float frameDeltaSeconds);

    // The clock systems read: the frame clock, or the fixed clock inside the fixed-step group.
    const WorldTime& Time() const { return _time; }

    // The systems that updated since the latest UpdateInitialization, in the order they ran (a system
    // appears once per fixed step). Ordering tests read it.
    std::span<const System* const> SystemsRunThisFrame() const { return _ranThisFrame; }
    std::vector<std::string> SystemNamesRunThisFrame() const;

private:
    friend class SystemGroup;
    friend class FixedStepSystemGroup;

    System* FindSystem(int32_t typeIndex) const;
    System& GetOrCreateSystem(int32_t typeIndex, Detail::SystemFactory factory, std::string_view name);
    // Records that `system` belongs to `groupName`; logs, keeps the error and returns false when it is
    // already registered somewhere.
    bool Register(System& system, const std::string& groupName);
    // Updates the system when it should run and records that it ran.
    void RunSystem(System& system);
    void SetTime(const WorldTime& time) { _time = time; }

    // Declared first so that it is destroyed last: systems may touch entities in OnDestroy.
    EntityManager _entities;
    std::vector<std::unique_ptr<System>> _systems;
    std::vector<System*> _systemByType;
    SystemGroup _initializationGroup{*this, "InitializationGroup"};
    FixedStepSystemGroup _fixedStepGroup{*this, "FixedStepGroup"};
    SystemGroup _simulationGroup{*this, "SimulationGroup"};
    SystemGroup _lateSimulationGroup{*this, "LateSimulationGroup"};
    SystemGroup _presentationGroup{*this, "PresentationGroup"};
    EntityCommandBufferSystem* _beginInitializationBuffers = nullptr;
    EntityCommandBufferSystem* _endSimulationBuffers = nullptr;
    System* _transformSystem = nullptr;
    WorldTime _time;
    float _frameDeltaSeconds = 0.0f;
    std::vector<const System*> _ranThisFrame;
    std::vector<std::string> _registrationErrors;
};

} // namespace Engine
