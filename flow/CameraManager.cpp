/*
 * Publishes the latest manager to wake as the instance and aims its follow camera at a target on
 * request.
 */
#include "flow/CameraManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Managers
{

void CameraManager::Awake()
{
    instance = this;
}

void CameraManager::OnDestroy()
{
    // A manager that woke later may have taken the slot, and its entry must survive.
    if (instance.Get() == this)
    {
        instance = nullptr;
    }
}

void CameraManager::SetPlayerFollow(Engine::Transform* target)
{
    Engine::FollowCamera* camera = _playerFollow.Get();
    if (camera == nullptr)
    {
        Engine::Log::Error(Engine::Format("CameraManager on \"{0}\": no follow camera is set; the camera does not "
                                          "follow the hero",
                                          {gameObject().name()}));
        return;
    }
    camera->follow = target;
    camera->lookAt = target;
    // Activated last, so the camera already has its target when its object becomes active.
    camera->gameObject().SetActive(true);
}

} // namespace Managers
