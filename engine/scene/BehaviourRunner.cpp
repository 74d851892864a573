#include "engine/scene/BehaviourRunner.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace Engine::Detail
{

namespace
{

std::string TypeName(const Behaviour& behaviour)
{
    const char* mangled = typeid(behaviour).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

void CollectHierarchy(GameObject& object, std::vector<Behaviour*>& out)
{
    for (const auto& component : object.GetComponents<Behaviour>())
    {
        out.push_back(component);
    }
    for (int i = 0; i < object.transform().childCount(); ++i)
    {
        CollectHierarchy(object.transform().GetChild(i)->gameObject(), out);
    }
}

} // namespace

BehaviourRunner& BehaviourRunner::Instance()
{
    static BehaviourRunner runner;
    return runner;
}

void BehaviourRunner::Register(Behaviour& behaviour)
{
    behaviour._serial = ++_nextSerial;
    behaviour._executionOrder = behaviour.ExecutionOrder();
    if (_walking > 0)
    {
        _joining.push_back(&behaviour);
    }
    else
    {
        Insert(behaviour);
    }
    if (_batchDepth > 0)
    {
        behaviour._held = true;
        _held.push_back(&behaviour);
    }
}

void BehaviourRunner::Refresh(Behaviour& behaviour)
{
    if (behaviour._destroying || behaviour._held)
    {
        return;
    }
    GameObject& object = behaviour.gameObject();
    if (!behaviour._awake)
    {
        if (!object.activeInHierarchy())
        {
            return;
        }
        behaviour._awake = true;
        Invoke(behaviour, "Awake", [&] { behaviour.Awake(); });
    }
    // Read again: Awake (or an earlier callback) may have changed the flags.
    const bool shouldBeEnabled = behaviour._enabled && object.activeInHierarchy() && !behaviour._destroying;
    if (shouldBeEnabled && !behaviour._enabledState)
    {
        behaviour._enabledState = true;
        Invoke(behaviour, "OnEnable", [&] { behaviour.OnEnable(); });
    }
    else if (!shouldBeEnabled && behaviour._enabledState)
    {
        behaviour._enabledState = false;
        Invoke(behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
    }
}

void BehaviourRunner::RefreshHierarchy(GameObject& root)
{
    WalkScope scope;
    std::vector<Behaviour*> snapshot;
    CollectHierarchy(root, snapshot);
    for (Behaviour* behaviour : snapshot)
    {
        Refresh(*behaviour);
    }
}

void BehaviourRunner::EndBatch()
{
    assert(_batchDepth > 0 && "EndBatch without BeginBatch");
    if (--_batchDepth > 0)
    {
        return;
    }
    WalkScope scope;
    std::vector<Behaviour*> held = std::move(_held);
    _held.clear();
    std::sort(held.begin(), held.end(),
              [](const Behaviour* a, const Behaviour* b)
              {
                  return a->_executionOrder != b->_executionOrder ? a->_executionOrder < b->_executionOrder
                                                                  : a->_serial < b->_serial;
              });
    // One at a time, so a behaviour woken early that activates another object does not wake the held
    // behaviours there out of order.
    for (Behaviour* behaviour : held)
    {
        behaviour->_held = false;
        Refresh(*behaviour);
    }
}

template <typename Call>
void BehaviourRunner::WalkLive(std::vector<Behaviour*>& list, Call&& call)
{
    // No list is changed while _walking: additions join afterwards and removals wait for the flush.
    ++_walking;
    for (size_t i = 0; i < list.size(); ++i)
    {
        Behaviour& behaviour = *list[i];
        if (behaviour._enabledState && !behaviour._destroying)
        {
            call(behaviour);
        }
    }
    --_walking;
    if (_walking == 0)
    {
        MergeJoining();
    }
}

void BehaviourRunner::RunPhase(Phase phase)
{
    WalkScope scope;
    RunPendingStarts();
    std::vector<Behaviour*>& list = _phases[static_cast<size_t>(phase)];
    const uint8_t bit = PhaseBit(phase);
    bool inherited = false;
    WalkLive(list,
             [phase, bit, &inherited](Behaviour& behaviour)
             {
                 if (!behaviour._started)
                 {
                     return; // became live during this walk: its Start comes first, in the next phase
                 }
                 switch (phase)
                 {
                 case Phase::FixedUpdate:
                     Invoke(behaviour, "FixedUpdate", [&] { behaviour.FixedUpdate(); });
                     break;
                 case Phase::Update:
                     Invoke(behaviour, "Update", [&] { behaviour.Update(); });
                     break;
                 case Phase::LateUpdate:
                     Invoke(behaviour, "LateUpdate", [&] { behaviour.LateUpdate(); });
                     break;
                 }
                 inherited = inherited || (behaviour._inherited & bit) != 0;
             });
    if (inherited && _walking == 0)
    {
        std::erase_if(list, [bit](const Behaviour* behaviour) { return (behaviour->_inherited & bit) != 0; });
    }
}

void BehaviourRunner::RunPendingStarts()
{
    if (_pending.empty())
    {
        return;
    }
    bool started = false;
    WalkLive(_pending,
             [&started](Behaviour& behaviour)
             {
                 if (!behaviour._started)
                 {
                     behaviour._started = true;
                     started = true;
                     Invoke(behaviour, "Start", [&] { behaviour.Start(); });
                 }
             });
    if (started && _walking == 0)
    {
        std::erase_if(_pending, [](const Behaviour* behaviour) { return behaviour->_started; });
    }
}

void BehaviourRunner::SendFocusChanged(bool hasFocus)
{
    WalkScope scope;
    WalkLive(_list, [hasFocus](Behaviour& behaviour)
             { Invoke(behaviour, "OnApplicationFocus", [&] { behaviour.OnApplicationFocus(hasFocus); }); });
}

void BehaviourRunner::SendQuit()
{
    WalkScope scope;
    WalkLive(_list, [](Behaviour& behaviour)
             { Invoke(behaviour, "OnApplicationQuit", [&] { behaviour.OnApplicationQuit(); }); });
}

void BehaviourRunner::RemoveDestroying()
{
    assert(_walking == 0 && "behaviours are freed only between walks");
    const auto destroying = [](const Behaviour* behaviour) { return behaviour->_destroying; };
    std::erase_if(_list, destroying);
    std::erase_if(_pending, destroying);
    for (std::vector<Behaviour*>& list : _phases)
    {
        std::erase_if(list, destroying);
    }
    std::erase_if(_joining, destroying);
    std::erase_if(_held, destroying);
}

void BehaviourRunner::Clear()
{
    _list.clear();
    _pending.clear();
    for (std::vector<Behaviour*>& list : _phases)
    {
        list.clear();
    }
    _joining.clear();
    _held.clear();
    _batchDepth = 0;
    _walking = 0;
}

void BehaviourRunner::Insert(Behaviour& behaviour)
{
    InsertInOrder(_list, behaviour);
    if (!behaviour._started)
    {
        InsertInOrder(_pending, behaviour);
    }
    for (size_t phase = 0; phase < kPhaseCount; ++phase)
    {
        if ((behaviour._inherited & PhaseBit(static_cast<Phase>(phase))) == 0)
        {
            InsertInOrder(_phases[phase], behaviour);
        }
    }
}

void BehaviourRunner::InsertInOrder(std::vector<Behaviour*>& list, Behaviour& behaviour)
{
    // Serials only grow, so the new behaviour goes after every behaviour of the same order.
    const auto position =
        std::upper_bound(list.begin(), list.end(), behaviour._executionOrder,
                         [](int order, const Behaviour* other) { return order < other->_executionOrder; });
    list.insert(position, &behaviour);
}

void BehaviourRunner::MergeJoining()
{
    std::vector<Behaviour*> joining = std::move(_joining);
    _joining.clear();
    for (Behaviour* behaviour : joining)
    {
        Insert(*behaviour);
    }
}

void BehaviourRunner::LogFailure(Behaviour& behaviour, const char* callback, const char* what)
{
    Log::Error(Format("{0}.{1} on object \"{2}\" failed: {3}",
                      {TypeName(behaviour), callback, behaviour.gameObject().name(), what}));
}

} // namespace Engine::Detail
