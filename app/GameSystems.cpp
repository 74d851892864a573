#include "app/GameSystems.h"

void RegisterGameSystems(Engine::World& /*world*/)
{
}
