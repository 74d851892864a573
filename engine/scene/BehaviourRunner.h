#pragma once

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/WalkScope.h"

#include <array>
#include <cassert>
#include <cstdint>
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

inline constexpr size_t kPhaseCount = 3;

constexpr uint8_t PhaseBit(Phase phase)
{
    return uint8_t(1u << static_cast<unsigned>(phase));
}

// The engine side of behaviours: the walk list of every live behaviour in execution order, the wake batches,
// and the calls that keep a behaviour's callbacks in step with its enabled flag and its object's activation.
// One instance for the process; SceneManager and GameObject are its only users.
//
// A frame walks each phase several times over thousands of behaviours, most of which have nothing to do in
// it, so each phase has its own list, in the same order as the whole list: a behaviour leaves a phase's
// list once the engine's empty callback has run for it (its class has no such callback). Behaviours whose
// Start is still due wait in a list of their own, so a phase's pending Starts cost nothing once every
// behaviour has started. Every list keeps execution order, then creation order.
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
    void WalkLive(std::vector<Behaviour*>& list, Call&& call);
    void RunPendingStarts();
    void Insert(Behaviour& behaviour);
    void MergeJoining();
    static void InsertInOrder(std::vector<Behaviour*>& list, Behaviour& behaviour);
    static void LogFailure(Behaviour& behaviour, const char* callback, const char* what);

    std::vector<Behaviour*> _list;                            // execution order, then creation order
    std::vector<Behaviour*> _pending;                         // those of _list whose Start has not run, same order
    std::array<std::vector<Behaviour*>, kPhaseCount> _phases; // those of _list that may have the phase's callback
    std::vector<Behaviour*> _joining;                         // added while a walk goes over _list
    std::vector<Behaviour*> _held;                            // added inside an open wake batch
    uint64_t _nextSerial = 0;
    int _batchDepth = 0;
    int _walking = 0;
};

} // namespace Detail

} // namespace Engine
