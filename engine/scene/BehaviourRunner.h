#pragma once

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/WalkScope.h"

#include <cassert>
#include <exception>
#include <string>
#include <vector>

namespace Engine
{

class GameObject;

namespace Detail
{

enum class Phase
{
    FixedUpdate,
    Update,
    LateUpdate,
};

// The engine side of behaviours: the walk list of every live behaviour in execution order, the wake batches,
// and the calls that keep a behaviour's callbacks in step with its enabled flag and its object's activation.
// One instance for the process; SceneManager and GameObject are its only users.
class BehaviourRunner
{
public:
    static BehaviourRunner& Instance();

    // Gives a newly added behaviour its place in the walk (held back when a wake batch is open).
    void Register(Behaviour& behaviour);
    // Calls Awake, OnEnable or OnDisable so the behaviour's state matches its flag and its object.
    // Requires an open WalkScope.
    void Refresh(Behaviour& behaviour);
    // Refresh for every behaviour of an object's hierarchy (a snapshot taken first); opens its own scope.
    void RefreshHierarchy(GameObject& root);

    void BeginBatch() { ++_batchDepth; }
    // Ends a batch; the outermost end wakes the held behaviours one by one in execution order.
    void EndBatch();

    // One frame phase: pending Starts first, then the phase's callback on every enabled and active behaviour.
    void RunPhase(Phase phase);
    void SendFocusChanged(bool hasFocus);
    void SendQuit();

    // Drops the behaviours marked as being destroyed from every list; called before they are freed.
    void RemoveDestroying();
    // Forgets every behaviour (tests; the objects are gone).
    void Clear();

    // Runs one user callback; an exception is logged with the behaviour and its object and goes no further.
    template <typename Call>
    static void Invoke(Behaviour& behaviour, const char* callback, Call&& call)
    {
        assert(WalkScope::IsOpen() && "user callbacks run inside a WalkScope");
        try
        {
            call();
        }
        catch (const std::exception& e)
        {
            LogFailure(behaviour, callback, e.what());
        }
        catch (...)
        {
            LogFailure(behaviour, callback, "an exception that is not a std::exception");
        }
    }

private:
    template <typename Call>
    void WalkLive(Call&& call);
    void RunPendingStarts();
    void Insert(Behaviour& behaviour);
    void MergeJoining();
    static void LogFailure(Behaviour& behaviour, const char* callback, const char* what);

    std::vector<Behaviour*> _list;    // execution order, then creation order
    std::vector<Behaviour*> _joining; // added while a walk goes over _list
    std::vector<Behaviour*> _held;    // added inside an open wake batch
    uint64_t _nextSerial = 0;
    int _batchDepth = 0;
    int _walking = 0;
};

} // namespace Detail

} // namespace Engine
