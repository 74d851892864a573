/*
 * Takes destroy requests for objects and single behaviours and carries each one out now, when the
 * open walk ends, or once game time reaches its due time. Requests wait as Refs, so a target
 * destroyed in the meantime turns into an empty entry that is skipped. Due entries go back through
 * Request and may be queued there once more, while queued entries go straight to DestroyNow.
 * DestroyNow marks its targets, runs their callbacks, cancels their lifetimes, takes them off the
 * runner's lists and only then frees them.
 */
#include "engine/scene/DestroyQueue.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/BehaviourRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/WalkScope.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

namespace Detail
{

namespace
{

// Depth first, so a parent always precedes its descendants: A with children B and C, where B holds
// D, gives A, B, D, C. DestroyNow relies on this when it frees in reverse.
void CollectForDestroy(GameObject& object, std::vector<GameObject*>& out)
{
    out.push_back(&object);
    for (int i = 0; i < object.transform().childCount(); ++i)
    {
        CollectForDestroy(object.transform().GetChild(i)->gameObject(), out);
    }
}

} // namespace

DestroyQueue& DestroyQueue::Instance()
{
    static DestroyQueue queue;
    return queue;
}

void DestroyQueue::Request(GameObject& object)
{
    if (object._destroyRequested || object._destroying)
    {
        return;
    }
    if (WalkScope::IsOpen())
    {
        // The object stays alive until the queue is applied; the flag makes a second Destroy in
        // the same walk return early instead of queuing it twice.
        object._destroyRequested = true;
        _queued.push_back({Ref<GameObject>(object), {}});
        return;
    }
    DestroyNow({&object});
}

void DestroyQueue::Request(Behaviour& behaviour)
{
    if (behaviour._destroyRequested || behaviour._destroying)
    {
        return;
    }
    if (WalkScope::IsOpen())
    {
        behaviour._destroyRequested = true;
        _queued.push_back({{}, Ref<Behaviour>(behaviour)});
        return;
    }
    DestroyNow(behaviour);
}

// Sets no flag on the object, so a plain Destroy during the delay still takes effect at once and
// leaves this entry with an empty Ref.
void DestroyQueue::RequestLater(GameObject& object, float delaySeconds)
{
    EnqueueDelayed({Ref<GameObject>(object), {}}, delaySeconds);
}

void DestroyQueue::RequestLater(Behaviour& behaviour, float delaySeconds)
{
    EnqueueDelayed({{}, Ref<Behaviour>(behaviour)}, delaySeconds);
}

void DestroyQueue::EnqueueDelayed(Target target, float delaySeconds)
{
    // isfinite also rejects NaN, which would otherwise make every later comparison with the due
    // time false.
    if (!(std::isfinite(delaySeconds) && delaySeconds >= 0.0f))
    {
        const std::string name = target.object ? target.object->name() : target.behaviour->gameObject().name();
        Log::Error(Format("Destroy of \"{0}\": a delay of {1} seconds is not a duration; destroying at the next "
                          "update instead",
                          {name, std::to_string(delaySeconds)}));
        delaySeconds = 0.0f;
    }
    // With game time at 12.0 and a delay of 2.5 the entry is due at 14.5: it stays at 14.4 and
    // goes at 14.5.
    _delayed.push_back({std::move(target), Time::time() + delaySeconds});
}

void DestroyQueue::RequestDue()
{
    const double now = Time::time();
    // Due targets are moved out first because Request may run callbacks right away, and a delayed
    // Destroy made there would grow _delayed while erase_if is going through it.
    std::vector<Target> due;
    std::erase_if(_delayed,
                  [&](Delayed& delayed)
                  {
                      if (now < delayed.due)
                      {
                          return false;
                      }
                      due.push_back(std::move(delayed.target));
                      return true;
                  });
    for (const Target& target : due)
    {
        // An earlier target in this loop may have taken this one with it, so each Ref is resolved
        // only when its turn comes.
        if (GameObject* object = target.object.Get())
        {
            Request(*object);
        }
        else if (Behaviour* behaviour = target.behaviour.Get())
        {
            Request(*behaviour);
        }
    }
}

void DestroyQueue::ApplyQueued()
{
    // Index loop: the destroy callbacks may queue more requests, which are applied in the same pass.
    for (size_t i = 0; i < _queued.size(); ++i)
    {
        // A copy, since a callback that queues another request can reallocate _queued and leave a
        // reference dangling.
        const Target target = _queued[i];
        Apply(target);
    }
    _queued.clear();
}

void DestroyQueue::Apply(const Target& target)
{
    if (GameObject* object = target.object.Get())
    {
        DestroyNow({object});
    }
    else if (Behaviour* behaviour = target.behaviour.Get())
    {
        DestroyNow(*behaviour);
    }
}

void DestroyQueue::DestroyNow(const std::vector<GameObject*>& roots)
{
    // Destroys requested by the callbacks below are queued and applied when this scope closes.
    WalkScope scope;

    // 1. Every object of the hierarchies, parent before children, marked so nothing new attaches to them.
    std::vector<GameObject*> objects;
    for (GameObject* root : roots)
    {
        if (root != nullptr && !root->_destroying)
        {
            CollectForDestroy(*root, objects);
        }
    }
    std::vector<Behaviour*> behaviours;
    for (GameObject* object : objects)
    {
        // Set before any callback runs: Attach and SetActive refuse a marked object, so callbacks
        // can't add behaviours that the list built here would miss.
        object->_destroying = true;
        for (const auto& component : object->_components)
        {
            component->_destroying = true;
            behaviours.push_back(component.get());
        }
    }

    // 2. OnDisable for every behaviour that was enabled and active, 3. then OnDestroy for every one that woke.
    for (Behaviour* behaviour : behaviours)
    {
        if (behaviour->_enabledState)
        {
            behaviour->_enabledState = false;
            BehaviourRunner::Invoke(*behaviour, "OnDisable", [&] { behaviour->OnDisable(); });
        }
    }
    // A separate loop, so no OnDestroy runs until every OnDisable has finished. A behaviour that
    // never woke gets no OnDestroy.
    for (Behaviour* behaviour : behaviours)
    {
        if (behaviour->_awake)
        {
            BehaviourRunner::Invoke(*behaviour, "OnDestroy", [&] { behaviour->OnDestroy(); });
        }
    }

    // 4. Every Ref goes empty and every destroy token is cancelled (their tasks and tweens end).
    for (Behaviour* behaviour : behaviours)
    {
        behaviour->_lifetime.Cancel();
    }
    for (GameObject* object : objects)
    {
        object->_lifetime.Cancel();
    }

    // 5. Out of the walk, 6. out of the hierarchy, and freed (children before the parent holding them).
    BehaviourRunner::Instance().RemoveDestroying(behaviours);
    for (GameObject* object : objects)
    {
        Transform* parent = object->transform().parent();
        // Only the top of each destroyed hierarchy leaves its parent. If P survives and A with
        // child B is destroyed, A detaches from P while B stays under A.
        if (parent == nullptr || !parent->gameObject()._destroying)
        {
            object->transform().Detach();
        }
    }
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    {
        (*it)->scene().Free(**it);
    }
}

void DestroyQueue::DestroyNow(Behaviour& behaviour)
{
    // Apply calls this without the check in Request, so a behaviour already being destroyed is
    // turned away here.
    if (behaviour._destroying)
    {
        return;
    }
    // Invoke asserts that a scope is open, and destroys requested by the two callbacks are queued
    // meanwhile.
    WalkScope scope;
    behaviour._destroying = true;
    if (behaviour._enabledState)
    {
        behaviour._enabledState = false;
        BehaviourRunner::Invoke(behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
    }
    if (behaviour._awake)
    {
        BehaviourRunner::Invoke(behaviour, "OnDestroy", [&] { behaviour.OnDestroy(); });
    }
    behaviour._lifetime.Cancel();
    Behaviour* const destroyed[] = {&behaviour};
    BehaviourRunner::Instance().RemoveDestroying(destroyed);
    auto& components = behaviour.gameObject()._components;
    // Erasing the owning unique_ptr frees the behaviour, so it must already be off the runner's
    // lists, and the reference is not to be used after this.
    std::erase_if(components, [&](const std::unique_ptr<Behaviour>& c) { return c.get() == &behaviour; });
}

void DestroyQueue::Clear()
{
    _queued.clear();
    _delayed.clear();
}

} // namespace Detail

// Null is accepted and does nothing, as in the other three overloads.
void Destroy(GameObject* object)
{
    if (object != nullptr)
    {
        Detail::DestroyQueue::Instance().Request(*object);
    }
}

void Destroy(Behaviour* behaviour)
{
    if (behaviour != nullptr)
    {
        Detail::DestroyQueue::Instance().Request(*behaviour);
    }
}

void Destroy(GameObject* object, float delaySeconds)
{
    if (object != nullptr)
    {
        Detail::DestroyQueue::Instance().RequestLater(*object, delaySeconds);
    }
}

void Destroy(Behaviour* behaviour, float delaySeconds)
{
    if (behaviour != nullptr)
    {
        Detail::DestroyQueue::Instance().RequestLater(*behaviour, delaySeconds);
    }
}

} // namespace Engine
