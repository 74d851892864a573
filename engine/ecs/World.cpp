#include "engine/ecs/World.h"

#include "engine/core/Log.h"
#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/ecs/TransformSystem.h"

#include <cmath>

namespace Engine
{

namespace
{

// The group name of the systems the world runs at fixed points of the frame itself.
const std::string kWorldOwned = "World";

} // namespace

World::World()
{
    _beginInitializationBuffers = &GetOrCreateSystem<BeginInitializationEntityCommandBufferSystem>();
    _endSimulationBuffers = &GetOrCreateSystem<EndSimulationEntityCommandBufferSystem>();
    _transformSystem = &GetOrCreateSystem<TransformSystem>();
    Register(*_beginInitializationBuffers, kWorldOwned);
    Register(*_endSimulationBuffers, kWorldOwned);
    Register(*_transformSystem, kWorldOwned);
}

World::~World()
{
    for (auto system = _systems.rbegin(); system != _systems.rend(); ++system)
    {
        (*system)->OnDestroy();
    }
    _systems.clear();
}

std::string World::Validate() const
{
    std::string errors;
    for (const std::string& error : _registrationErrors)
    {
        errors += errors.empty() ? error : "\n" + error;
    }
    return errors;
}

void World::SetFrameDeltaTime(float scaledDeltaSeconds)
{
    if (!(scaledDeltaSeconds >= 0.0f) || !std::isfinite(scaledDeltaSeconds))
    {
        Log::Error(Format("World::SetFrameDeltaTime: expected a finite time >= 0 seconds, got {0}; using 0",
                          {std::to_string(scaledDeltaSeconds)}));
        scaledDeltaSeconds = 0.0f;
    }
    _frameDeltaSeconds = scaledDeltaSeconds;
}

void World::UpdateInitialization()
{
    _ranThisFrame.clear();
    _time.ElapsedTime += _frameDeltaSeconds;
    _time.DeltaTime = _frameDeltaSeconds;

    // Structural changes recorded during the previous frame (spawned bullets, effects, coins) land
    // before any system of this frame looks at the world.
    RunSystem(*_beginInitializationBuffers);
    _initializationGroup.Update();
}

void World::UpdateSimulation()
{
    // 1. Fixed-step group: 0..n steps on its own clock.
    _fixedStepGroup.Update();
    // 2. Default group.
    _simulationGroup.Update();
    // 3. Transforms: after the movement of the fixed-step and default groups, so that the late group
    //    (damage, blasts, coin drops) and everything after the simulation (late behaviours, rendering)
    //    read this frame's world matrices.
    RunSystem(*_transformSystem);
    // 4. Late group, in its registration order (it decides the frame in which a death is seen).
    _lateSimulationGroup.Update();
    // 5. Deaths, expired lifetimes and re-equipping recorded during the frame take effect now.
    RunSystem(*_endSimulationBuffers);
    // 6. Presentation: scene objects take the poses of the entities that survived the frame.
    _presentationGroup.Update();
}

void World::Update()
{
    UpdateInitialization();
    UpdateSimulation();
}

void World::Update(float frameDeltaSeconds)
{
    SetFrameDeltaTime(frameDeltaSeconds);
    Update();
}

std::vector<std::string> World::SystemNamesRunThisFrame() const
{
    std::vector<std::string> names;
    names.reserve(_ranThisFrame.size());
    for (const System* system : _ranThisFrame)
    {
        names.push_back(system->Name());
    }
    return names;
}

System* World::FindSystem(int32_t typeIndex) const
{
    return size_t(typeIndex) < _systemByType.size() ? _systemByType[size_t(typeIndex)] : nullptr;
}

System& World::GetOrCreateSystem(int32_t typeIndex, Detail::SystemFactory factory, std::string_view name)
{
    if (System* existing = FindSystem(typeIndex))
    {
        return *existing;
    }
    if (size_t(typeIndex) >= _systemByType.size())
    {
        _systemByType.resize(size_t(typeIndex) + 1, nullptr);
    }
    _systems.push_back(factory());
    System& system = *_systems.back();
    system._world = this;
    system._name = std::string(name);
    _systemByType[size_t(typeIndex)] = &system;
    system.OnCreate();
    return system;
}

bool World::Register(System& system, const std::string& groupName)
{
    if (system._groupName.empty())
    {
        system._groupName = groupName;
        return true;
    }
    std::string error = Format("System {0} is registered twice: in {1} and again in {2}; the second "
                               "registration is ignored",
                               {system.Name(), system._groupName, groupName});
    Log::Error(error);
    _registrationErrors.push_back(std::move(error));
    return false;
}

void World::RunSystem(System& system)
{
    if (!system.ShouldRun())
    {
        return;
    }
    _ranThisFrame.push_back(&system);
    FrameProfile::Scope measured(system.ProfilePart());
    system.OnUpdate();
}

} // namespace Engine
