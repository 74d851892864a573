#pragma once

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/WalkScope.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <exception>
#include <span>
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

// The engine side of behaviours: the list of every live behaviour in execution order, the walk lists of the
// frame phases and of the Starts due, the wake batches, and the calls that keep a behaviour's callbacks in
// step with its enabled flag and its object's activation. One instance for the process; SceneManager,
// GameObject and Behaviour are its only users.
//
// A frame walks each phase over thousands of behaviours, most of which have nothing to do in it, so a walk
// list holds only behaviours that are enabled and active and have the phase's callback (the class has one and
// the behaviour has not turned it off); the Starts' list only those whose Start is still due. Every list
// keeps execution order, then creation order. A behaviour that stops belonging to a list (disabled, its
// callback turned off, its class found to have none, started) is dropped by the next walk over that list; one
// that comes to belong joins before the next walk over it, or at once when that list is being walked and its
// place is still ahead, so it is visited in that walk just as if it had been there all along. Behaviours
// created during a walk join every list after the outermost walk ends.
class BehaviourRunner
{
public:
    static BehaviourRunner& Instance();

    // Gives a newly added behaviour its place in the whole list (after the walk when a walk is going on;
    // held back from waking when a wake batch is open).
    void Register(Behaviour& behaviour);
    // Calls Awake, OnEnable or OnDisable so the behaviour's state matches its flag and its object.
    // Requires an open WalkScope.
    void Refresh(Behaviour& behaviour);
    // Refresh for every behaviour of an object's hierarchy (a snapshot taken first); opens its own scope.
    void RefreshHierarchy(GameObject& root);
    // Puts an enabled behaviour into the walk lists it now belongs to but is not in (its callback turned on).
    void Join(Behaviour& behaviour);

    void BeginBatch() { ++_batchDepth; }
    // Ends a batch; the outermost end wakes the held behaviours one by one in execution order.
    void EndBatch();

    // One frame phase: pending Starts first, then the phase's callback on every enabled and active behaviour.
    void RunPhase(Phase phase);
    void SendFocusChanged(bool hasFocus);
    void SendQuit();

    // Drops these behaviours, all marked as being destroyed, from every list they are in, keeping the order of
    // the rest; called before they are freed. Requires that no walk is going on.
    void RemoveDestroying(std::span<Behaviour* const> destroyed);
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
    // The walk lists: one per phase (indexed by Phase), then the Starts due.
    static constexpr size_t kStartList = kPhaseCount;
    static constexpr size_t kWalkListCount = kPhaseCount + 1;

    struct WalkList
    {
        std::vector<Behaviour*> items; // execution order, then creation order
        size_t cursor = 0;             // while walking: the index of the behaviour being visited
        bool walking = false;
    };

    static constexpr uint8_t ListBit(size_t list) { return uint8_t(1u << list); }
    static bool Belongs(const Behaviour& behaviour, size_t list);
    static bool RunsBefore(const Behaviour* a, const Behaviour* b);

    template <typename Visit>
    void Walk(size_t list, Visit&& visit);
    template <typename Call>
    void WalkAll(Call&& call);
    void RunPendingStarts();
    void Queue(Behaviour& behaviour);
    void Flush();
    void InsertAhead(size_t list, Behaviour& behaviour);
    static void InsertInOrder(std::vector<Behaviour*>& list, Behaviour& behaviour);
    template <typename InList>
    static void RemoveFrom(std::vector<Behaviour*>& list, std::span<Behaviour* const> destroyed, InList inList);
    static void MergeInOrder(std::vector<Behaviour*>& list, std::vector<Behaviour*>& batch);
    static void LogFailure(Behaviour& behaviour, const char* callback, const char* what);

    std::vector<Behaviour*> _list; // every live behaviour: execution order, then creation order
    std::array<WalkList, kWalkListCount> _walks;
    std::vector<Behaviour*> _joining; // waiting to join _list or a walk list (Behaviour::_queued)
    std::vector<Behaviour*> _held;    // added inside an open wake batch
    uint64_t _nextSerial = 0;
    int _batchDepth = 0;
    int _walking = 0;
};

} // namespace Detail

} // namespace Engine
