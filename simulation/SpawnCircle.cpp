#include "simulation/SpawnCircle.h"

#include "engine/core/Random.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace Enemies::SpawnSystem
{

glm::vec3 RandomPointInSpawnCircle(glm::vec3 centre, float radius)
{
    // Uniform over the disc's area: the distance from the centre goes with the square root of a uniform draw.
    const float distance = std::sqrt(Engine::GlobalRandom::Value());
    const float angle = Engine::GlobalRandom::Value() * glm::two_pi<float>();
    const float x = distance * std::cos(angle);
    const float y = distance * std::sin(angle);
    return centre + glm::vec3(x * radius, 0.0f, y * radius);
}

} // namespace Enemies::SpawnSystem
