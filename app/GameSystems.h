#pragma once

namespace Engine
{
class World;
}

// Registers every system of the game in its group and order. This is the one place that decides
// which systems run and when.
void RegisterGameSystems(Engine::World& world);
