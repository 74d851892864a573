#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/BehaviourRunner.h"
#include "engine/scene/Scene.h"
#include "engine/scene/WalkScope.h"

namespace Engine
{

GameObject::GameObject(std::string name, Scene& scene) : _name(std::move(name)), _scene(&scene), _transform(*this) {}

// Frees the behaviours without callbacks: by now the destruction sequence has run, or the process is ending.
GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const
{
    for (const Transform* t = &_transform; t != nullptr; t = t->parent())
    {
        if (!t->gameObject()._activeSelf)
        {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active)
{
    if (_activeSelf == active || _destroying)
    {
        return;
    }
    const bool wasActive = activeInHierarchy();
    _activeSelf = active;
    if (wasActive != activeInHierarchy())
    {
        // Last statement: the flush at the end of this call may free this object.
        Detail::BehaviourRunner::Instance().RefreshHierarchy(*this);
    }
}

Behaviour* GameObject::Attach(std::unique_ptr<Behaviour> component)
{
    if (_destroying)
    {
        Log::Error(Format("Cannot add a component to \"{0}\": the object is being destroyed", {_name}));
        return nullptr;
    }
    Behaviour& added = *component;
    added._gameObject = this;
    _components.push_back(std::move(component));
    const Ref<Behaviour> result(added);
    {
        Detail::WalkScope scope;
        Detail::BehaviourRunner& runner = Detail::BehaviourRunner::Instance();
        runner.Register(added);
        runner.Refresh(added);
    }
    // Awake may have destroyed the behaviour or this object; the Ref knows.
    return result.Get();
}

} // namespace Engine
