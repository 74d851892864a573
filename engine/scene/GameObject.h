#pragma once

// Scene objects and their life cycle.
//
// A GameObject has a name, an active flag, a Transform (parent, children, pose) and behaviours: components
// derived from Behaviour. The scene owns every object and the object owns its behaviours; everything else
// holds Ref<T> handles, which go empty when the object is destroyed.
//
// The life cycle of a behaviour, in the order the engine keeps:
//  1. Awake, once, when its object is first active in the hierarchy: inside AddComponent on an active object,
//     or when the object (or a parent) is activated later. Behaviours added inside a WakeBatch (a scene's
//     builder, a template being instantiated) are held until the batch ends and then woken one by one in
//     execution order, so their fields can be filled in before Awake.
//  2. OnEnable, right after Awake when the behaviour is enabled, and again whenever it becomes enabled and
//     active after having stopped being so.
//  3. Start, once, before the behaviour's first FixedUpdate, Update or LateUpdate: at the beginning of the
//     first phase walk in which it is enabled and active.
//  4. FixedUpdate (once per fixed step due), Update, LateUpdate: in their phases of every frame, while enabled
//     and active. OnApplicationFocus(hasFocus) and OnApplicationQuit go to every enabled and active behaviour
//     when the app loses or regains focus and when it quits.
//  5. OnDisable, whenever it stops being enabled and active: disabled, its object or a parent deactivated, or
//     on its way to being destroyed.
//  6. OnDestroy, once, when it or its object is destroyed, only if it ever woke. Destroying an object destroys
//     its children: first every enabled behaviour of the hierarchy gets OnDisable, then every awake one gets
//     OnDestroy (parent before children, components in the order they were added); then every Ref to them
//     goes empty, their destroy tokens are cancelled (ending the tasks and tweens they own) and the memory is
//     freed. A scene load does the same for all the old scene's objects at once.
// Within a walk, behaviours run by execution order (Behaviour::ExecutionOrder, lower first, default 0), ties
// in creation order. The order holds across all loaded scenes, persistent objects included.
//
// Changes while user code runs:
//  - Destroy requested while the engine is running user code (a frame phase, a wake, a destroy's callbacks) is
//    queued and applied when the outermost of them returns, so within a frame phase at the end of its walk.
//    Requested from plain code (tests, entity systems' main-thread code) it is applied at once.
//  - Objects created during a walk exist at once (Awake and OnEnable run inside AddComponent) and join the walk
//    after it, so their Start and first update come in a later phase.
//  - Scene loads requested during a walk are applied after it, after the queued destroys.
//  - SetActive, SetEnabled and SetParent take effect at once, callbacks included: walks go over a list of
//    behaviours, never over the hierarchy, and every hierarchy traversal that calls user code walks a snapshot.

#include "engine/async/CancellationToken.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine
{

class Scene;
class SceneManager;

class GameObject
{
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Its own flag, and whether it and every parent are active.
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    // Activates or deactivates it; the behaviours of its hierarchy get Awake/OnEnable or OnDisable at once.
    void SetActive(bool active);

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene& scene() const { return *_scene; }

    // Cancelled when the object is destroyed.
    CancellationToken DestroyCancellationToken() const { return _lifetime.Token(); }

    // Adds a new behaviour of type T and wakes it when the object is active (see the life cycle above).
    // Returns nullptr when the behaviour destroyed itself during its Awake or the object is being destroyed.
    template <typename T>
    T* AddComponent()
    {
        static_assert(std::is_base_of_v<Behaviour, T>, "components derive from Engine::Behaviour");
        return static_cast<T*>(Attach(std::make_unique<T>()));
    }

    // The first behaviour of type T (or derived from it) in the order added, or nullptr.
    template <typename T>
    T* GetComponent() const
    {
        for (const auto& component : _components)
        {
            if (T* match = Match<T>(*component))
            {
                return match;
            }
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        CollectOwn(found);
        return found;
    }

    // The first T on this object or its descendants, depth first (parent before children). Objects that are
    // not active in the hierarchy are skipped unless includeInactive.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy())
        {
            return nullptr;
        }
        if (T* own = GetComponent<T>())
        {
            return own;
        }
        for (const Transform* child : _transform._children)
        {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive))
            {
                return found;
            }
        }
        return nullptr;
    }

    // Every T on this object and its descendants, in the same order.
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Transform;
    friend class Detail::BehaviourRunner;
    friend class Detail::DestroyQueue;

    GameObject(std::string name, Scene& scene);

    Behaviour* Attach(std::unique_ptr<Behaviour> component);

    template <typename T>
    static T* Match(Behaviour& component)
    {
        return component._destroying ? nullptr : dynamic_cast<T*>(&component);
    }

    template <typename T>
    void CollectOwn(std::vector<T*>& found) const
    {
        for (const auto& component : _components)
        {
            if (T* match = Match<T>(*component))
            {
                found.push_back(match);
            }
        }
    }

    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const
    {
        if (!includeInactive && !activeInHierarchy())
        {
            return;
        }
        CollectOwn(found);
        for (const Transform* child : _transform._children)
        {
            child->gameObject().CollectInChildren(found, includeInactive);
        }
    }

    std::string _name;
    Scene* _scene;
    Transform _transform;
    std::vector<std::unique_ptr<Behaviour>> _components;
    CancellationTokenSource _lifetime;
    size_t _sceneSlot = 0; // index in the owning scene's object list
    bool _activeSelf = true;
    bool _destroyRequested = false;
    bool _destroying = false;
};

// Destroys an object with its children, or a single behaviour, following the life cycle above. Null and
// already destroyed targets are ignored, and so is a second request for the same target.
void Destroy(GameObject* object);
void Destroy(Behaviour* behaviour);
// The same after `delaySeconds` of game time (scaled), checked once per frame in the update phase.
void Destroy(GameObject* object, float delaySeconds);
void Destroy(Behaviour* behaviour, float delaySeconds);

} // namespace Engine
