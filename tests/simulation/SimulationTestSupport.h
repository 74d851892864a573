#pragma once

#include "harness/GameHarness.h"
#include "harness/TestContent.h"

#include "engine/content/ComponentTypeRegistry.h"
#include "flow/CharacterHealthBarController.h"
#include "flow/HeroSpawner.h"
#include "flow/LevelManager.h"
#include "flow/PlayerBaseAnimation.h"
#include "simulation/SimulationTypes.h"

#include <functional>
#include <string>
#include <typeindex>

// Registers T unless the registry knows it already, so these tests keep working once the game's own
// registration functions cover the type.
template <class T>
void RegisterOnce(Engine::ComponentTypeRegistry& registry)
{
    if (registry.TryGet(std::type_index(typeid(T))) == nullptr)
    {
        registry.Register<T>();
    }
}

// A harness on the test's own content, with the simulation's authored types, the flow behaviours the
// conversions talk to, and the test's own types.
inline GameHarnessOptions SimulationOptions(const TestContent& content,
                                            std::function<void(Engine::ComponentTypeRegistry&)> registerTestTypes)
{
    GameHarnessOptions options;
    options.contentRoot = content.Path();
    options.registerGameSystems = false;
    options.registerComponents = [registerTestTypes](Engine::ComponentTypeRegistry& registry)
    {
        RegisterSimulationTypes(registry);
        RegisterOnce<CharacterHealthBarController>(registry);
        RegisterOnce<PlayerBaseAnimation>(registry);
        RegisterOnce<Managers::LevelManager>(registry);
        RegisterOnce<Managers::HeroSpawner>(registry);
        if (registerTestTypes)
        {
            registerTestTypes(registry);
        }
    };
    return options;
}
