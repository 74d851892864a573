#include "flow/RotateTowardsCamera.h"

#include "engine/core/Visibility.h"

#include "engine/core/MathUtil.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

namespace Helpers
{

void RotateTowardsCamera::CacheMainCamera()
{
    _mainCamera = Engine::Camera::main();
}

void RotateTowardsCamera::LateUpdate()
{
    // Facing the camera only changes how the object looks.
    if (!Engine::Visibility::Seen(transform()))
    {
        return;
    }
    const Engine::Camera* camera = _mainCamera.Get();
    if (camera == nullptr)
    {
        return;
    }
    const glm::vec3 sight = transform().position() - camera->transform().position();
    // On the camera itself there is no line of sight to face along.
    if (glm::dot(sight, sight) <= 0.0f)
    {
        return;
    }
    transform().SetRotation(Engine::Math::LookRotation(sight));
}

} // namespace Helpers
