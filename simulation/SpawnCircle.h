#pragma once

#include <glm/vec3.hpp>

namespace Enemies::SpawnSystem
{

// A point drawn uniformly inside the flat circle of `radius` around `centre`, from the engine's global
// random numbers: the offset lies in the ground plane (x, z) and the height stays the centre's. Both enemy
// spawners place their enemies with it.
glm::vec3 RandomPointInSpawnCircle(glm::vec3 centre, float radius);

} // namespace Enemies::SpawnSystem
