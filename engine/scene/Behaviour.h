#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/TaskScheduler.h"

#include <cstdint>
#include <string>

namespace Engine
{

class GameObject;
class Transform;

namespace Detail
{
class BehaviourRunner;
class DestroyQueue;
} // namespace Detail

// The base of every component of a GameObject. Override the callbacks you need; the order in which the engine
// calls them is written once, in GameObject.h, and the engine keeps to it. Behaviours are created only through
// GameObject::AddComponent<T>() and destroyed only through Destroy().
class Behaviour
{
public:
    Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour() = default;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;

    // The enabled flag. Changing it calls OnEnable or OnDisable at once when the object is active and the
    // behaviour awake.
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, awake and on an object that is active in the hierarchy: the behaviour receives its callbacks.
    bool isActiveAndEnabled() const { return _enabledState; }

    // Where the behaviour's class runs within each walk: lower first; ties in creation order. Read once, when
    // the behaviour is added, so it must be a constant of the class.
    virtual int ExecutionOrder() const { return 0; }

    // Cancelled when this behaviour (or its object) is destroyed.
    CancellationToken DestroyCancellationToken() const { return _lifetime.Token(); }

    // Starts a task that belongs to this behaviour: destroying the behaviour or its object cancels it.
    TaskHandle StartTask(std::string name, Task<> task);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The three per-frame callbacks. The engine's own empty versions tell the engine that the class has
    // no such callback, and it stops calling it after the first time: an override calls these bases never.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

    // Whether the engine calls this behaviour's Update (FixedUpdate, LateUpdate) while it is enabled and
    // active. A behaviour with nothing to do for a while turns its callback off, so the phase's walk no longer
    // visits it at all, and on again when there is work; on by default. Turned on during a walk of its phase,
    // the callback still comes in that walk when the walk has not yet passed the behaviour's place.
    void SetFixedUpdateWanted(bool wanted);
    void SetUpdateWanted(bool wanted);
    void SetLateUpdateWanted(bool wanted);
    // Whether LateUpdate is on, as SetLateUpdateWanted left it.
    bool lateUpdateWanted() const;

private:
    friend class GameObject;
    friend class Detail::BehaviourRunner;
    friend class Detail::DestroyQueue;

    GameObject* _gameObject = nullptr;
    CancellationTokenSource _lifetime;
    uint64_t _serial = 0;
    int _executionOrder = 0;
    bool _enabled = true;
    bool _held = false;         // created inside a WakeBatch that has not ended yet
    bool _awake = false;        // Awake has run
    bool _enabledState = false; // OnEnable has run and OnDisable has not since
    bool _started = false;      // Start has run
    bool _destroyRequested = false;
    bool _destroying = false; // its OnDisable/OnDestroy are running or done; it is about to be freed
    bool _queued = false;     // waits in the runner's list of behaviours joining lists
    bool _newcomer = false;   // added during a walk: joins every list only after the outermost walk
    uint8_t _inherited = 0;   // the per-frame callbacks its class does not have, as one bit per phase
    uint8_t _unwanted = 0;    // the per-frame callbacks it has turned off, as one bit per phase
    uint8_t _listed = 0;      // the runner's walk lists it is in, one bit each

    void SetPhaseWanted(uint8_t phaseBit, bool wanted);
};

} // namespace Engine
