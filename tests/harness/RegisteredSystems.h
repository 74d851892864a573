#pragma once

#include "app/GameSystems.h"
#include "engine/ecs/SystemGroup.h"
#include "engine/ecs/TypeName.h"
#include "engine/ecs/World.h"

#include <gtest/gtest.h>

#include <vector>

// Adds T to `group` the way the game's registration list adds it: with the run conditions written beside it
// there (hero ready, level in play), so a test of one system also tests the gate the game's frame gives it.
// Fails the test when the list has no T or puts it in another group.
template <class T>
T& AddAsRegistered(Engine::SystemGroup& group)
{
    std::vector<Engine::System::RunCondition> conditions;
    {
        Engine::World registered;
        RegisterGameSystems(registered);
        const T* listed = registered.GetExistingSystem<T>();
        if (listed == nullptr)
        {
            ADD_FAILURE() << Engine::TypeName<T>() << " is not in the game's registration list";
        }
        else
        {
            EXPECT_EQ(listed->GroupName(), group.Name())
                << Engine::TypeName<T>() << " is registered in another group by the game";
            conditions.assign(listed->RunConditions().begin(), listed->RunConditions().end());
        }
    }
    T& system = group.template Add<T>();
    for (const Engine::System::RunCondition condition : conditions)
    {
        system.RunIf(condition);
    }
    return system;
}
