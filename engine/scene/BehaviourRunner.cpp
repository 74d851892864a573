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
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter; if it
    // fails, the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

// Parents come before their children, and siblings follow in child order.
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
        behaviour._newcomer = true;
        Queue(behaviour);
    }
    else
    {
        InsertInOrder(_list, behaviour);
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
        Join(behaviour);
        Invoke(behaviour, "OnEnable", [&] { behaviour.OnEnable(); });
    }
    else if (!shouldBeEnabled && behaviour._enabledState)
    {
        // It stays in the walk lists until their next walks drop it.
        behaviour._enabledState = false;
        Invoke(behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
    }
}

void BehaviourRunner::RefreshHierarchy(GameObject& root)
{
    WalkScope scope;
    std::vector<Behaviour*> snapshot;
    // Callbacks may add components or move children, so the walk goes over a copy. The scope above
    // postpones destruction, which keeps the copied pointers valid until the loop is done.
    CollectHierarchy(root, snapshot);
    for (Behaviour* behaviour : snapshot)
    {
        Refresh(*behaviour);
    }
}

void BehaviourRunner::Join(Behaviour& behaviour)
{
    if (behaviour._newcomer)
    {
        return; // queued already, joins after the outermost walk
    }
    for (size_t index = 0; index < kWalkListCount; ++index)
    {
        if ((behaviour._listed & ListBit(index)) != 0 || !Belongs(behaviour, index))
        {
            continue;
        }
        WalkList& list = _walks[index];
        // In the list being walked, a place still ahead is visited in this walk (one not started is skipped by
        // the phases' walks anyway); any other joins before the next walk.
        const bool visitedNow = list.walking && (index == kStartList || behaviour._started) &&
                                RunsBefore(list.items[list.cursor], &behaviour);
        if (visitedNow)
        {
            InsertAhead(index, behaviour);
        }
        else
        {
            Queue(behaviour);
        }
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
    std::sort(held.begin(), held.end(), RunsBefore);
    // One at a time, so a behaviour woken early that activates another object does not wake the held
    // behaviours there out of order.
    for (Behaviour* behaviour : held)
    {
        behaviour->_held = false;
        Refresh(*behaviour);
    }
}

bool BehaviourRunner::Belongs(const Behaviour& behaviour, size_t list)
{
    if (!behaviour._enabledState || behaviour._destroying)
    {
        return false;
    }
    if (list == kStartList)
    {
        return !behaviour._started;
    }
    return ((behaviour._inherited | behaviour._unwanted) & ListBit(list)) == 0;
}

bool BehaviourRunner::RunsBefore(const Behaviour* a, const Behaviour* b)
{
    return a->_executionOrder != b->_executionOrder ? a->_executionOrder < b->_executionOrder : a->_serial < b->_serial;
}

template <typename Visit>
void BehaviourRunner::Walk(size_t index, Visit&& visit)
{
    WalkList& list = _walks[index];
    assert(!list.walking && "a walk list is never walked again from inside its own walk");
    Flush();
    ++_walking;
    list.walking = true;
    // The list is compacted as it goes: what still belongs moves down to `kept`, so the places ahead of the
    // cursor stay in order for a behaviour that joins during the walk (InsertAhead).
    std::vector<Behaviour*>& items = list.items;
    const uint8_t bit = ListBit(index);
    size_t kept = 0;
    for (list.cursor = 0; list.cursor < items.size(); ++list.cursor)
    {
        // The walk is bound by fetching the behaviours from memory: ask for the ones a few places ahead.
        constexpr size_t kPrefetchAhead = 6;
        if (list.cursor + kPrefetchAhead < items.size())
        {
            __builtin_prefetch(items[list.cursor + kPrefetchAhead]);
        }
        Behaviour& behaviour = *items[list.cursor];
        if (!Belongs(behaviour, index))
        {
            behaviour._listed &= uint8_t(~bit);
            continue;
        }
        items[kept++] = &behaviour;
        visit(behaviour);
        if (!Belongs(behaviour, index))
        {
            --kept;
            behaviour._listed &= uint8_t(~bit);
        }
    }
    items.resize(kept);
    list.walking = false;
    --_walking;
}

template <typename Call>
void BehaviourRunner::WalkAll(Call&& call)
{
    Flush();
    // _list is not changed while _walking: additions join afterwards and removals wait for the flush.
    ++_walking;
    for (size_t i = 0; i < _list.size(); ++i)
    {
        Behaviour& behaviour = *_list[i];
        if (behaviour._enabledState && !behaviour._destroying)
        {
            call(behaviour);
        }
    }
    --_walking;
}

void BehaviourRunner::RunPhase(Phase phase)
{
    WalkScope scope;
    RunPendingStarts();
    Walk(static_cast<size_t>(phase),
         [phase](Behaviour& behaviour)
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
         });
}

void BehaviourRunner::RunPendingStarts()
{
    Walk(kStartList,
         [](Behaviour& behaviour)
         {
             behaviour._started = true;
             Invoke(behaviour, "Start", [&] { behaviour.Start(); });
         });
}

void BehaviourRunner::SendFocusChanged(bool hasFocus)
{
    WalkScope scope;
    WalkAll([hasFocus](Behaviour& behaviour)
            { Invoke(behaviour, "OnApplicationFocus", [&] { behaviour.OnApplicationFocus(hasFocus); }); });
}

void BehaviourRunner::SendQuit()
{
    WalkScope scope;
    WalkAll([](Behaviour& behaviour)
            { Invoke(behaviour, "OnApplicationQuit", [&] { behaviour.OnApplicationQuit(); }); });
}

void BehaviourRunner::RemoveDestroying(std::span<Behaviour* const> destroyed)
{
    assert(_walking == 0 && "behaviours are freed only between walks");
    // Each list is searched only for the destroyed behaviours it holds: the flags say which those are.
    RemoveFrom(_list, destroyed, [](const Behaviour& behaviour) { return !behaviour._newcomer; });
    for (size_t index = 0; index < kWalkListCount; ++index)
    {
        const uint8_t bit = ListBit(index);
        RemoveFrom(_walks[index].items, destroyed,
                   [bit](const Behaviour& behaviour) { return (behaviour._listed & bit) != 0; });
    }
    const auto destroying = [](const Behaviour* behaviour) { return behaviour->_destroying; };
    const bool anyJoining =
        std::any_of(destroyed.begin(), destroyed.end(), [](const Behaviour* b) { return b->_queued; });
    if (anyJoining)
    {
        std::erase_if(_joining, destroying);
    }
    const bool anyHeld = std::any_of(destroyed.begin(), destroyed.end(), [](const Behaviour* b) { return b->_held; });
    if (anyHeld)
    {
        std::erase_if(_held, destroying);
    }
}

template <typename InList>
void BehaviourRunner::RemoveFrom(std::vector<Behaviour*>& list, std::span<Behaviour* const> destroyed, InList inList)
{
    const auto destroying = [](const Behaviour* behaviour) { return behaviour->_destroying; };
    // A whole scene going: one pass that reads every behaviour costs less than a search for each.
    constexpr size_t kSearchesPerPass = 32;
    if (destroyed.size() * kSearchesPerPass > list.size())
    {
        std::erase_if(list, destroying);
        return;
    }
    // The list is sorted by RunsBefore, so each one's place is a binary search; the gaps then close in one
    // move of the pointers behind the first, which reads no behaviour.
    std::vector<size_t> places;
    for (Behaviour* behaviour : destroyed)
    {
        if (!inList(*behaviour))
        {
            continue;
        }
        const auto found = std::lower_bound(list.begin(), list.end(), behaviour, RunsBefore);
        if (found == list.end() || *found != behaviour)
        {
            assert(false && "a listed behaviour is at its place in the list");
            std::erase_if(list, destroying);
            return;
        }
        places.push_back(static_cast<size_t>(found - list.begin()));
    }
    if (places.empty())
    {
        return;
    }
    std::sort(places.begin(), places.end());
    size_t kept = places[0];
    for (size_t i = 0; i < places.size(); ++i)
    {
        const size_t from = places[i] + 1;
        const size_t to = i + 1 < places.size() ? places[i + 1] : list.size();
        std::move(list.begin() + static_cast<std::ptrdiff_t>(from), list.begin() + static_cast<std::ptrdiff_t>(to),
                  list.begin() + static_cast<std::ptrdiff_t>(kept));
        kept += to - from;
    }
    list.resize(kept);
}

void BehaviourRunner::Clear()
{
    _list.clear();
    for (WalkList& list : _walks)
    {
        list = WalkList{};
    }
    _joining.clear();
    _held.clear();
    _batchDepth = 0;
    _walking = 0;
}

void BehaviourRunner::Queue(Behaviour& behaviour)
{
    if (!behaviour._queued)
    {
        behaviour._queued = true;
        _joining.push_back(&behaviour);
    }
}

void BehaviourRunner::Flush()
{
    if (_joining.empty())
    {
        return;
    }
    const bool outermost = _walking == 0;
    std::vector<Behaviour*> waiting;
    std::vector<Behaviour*> toAll;
    std::array<std::vector<Behaviour*>, kWalkListCount> batches;
    for (Behaviour* behaviour : _joining)
    {
        if (behaviour->_newcomer)
        {
            if (!outermost)
            {
                waiting.push_back(behaviour);
                continue;
            }
            behaviour->_newcomer = false;
            toAll.push_back(behaviour);
        }
        bool waits = false;
        for (size_t index = 0; index < kWalkListCount; ++index)
        {
            if ((behaviour->_listed & ListBit(index)) != 0 || !Belongs(*behaviour, index))
            {
                continue;
            }
            if (_walks[index].walking)
            {
                waits = true; // its place there is behind the cursor: it joins after that walk
                continue;
            }
            behaviour->_listed |= ListBit(index);
            batches[index].push_back(behaviour);
        }
        if (waits)
        {
            waiting.push_back(behaviour);
        }
        else
        {
            behaviour->_queued = false;
        }
    }
    _joining = std::move(waiting);
    MergeInOrder(_list, toAll);
    for (size_t index = 0; index < kWalkListCount; ++index)
    {
        MergeInOrder(_walks[index].items, batches[index]);
    }
}

void BehaviourRunner::InsertAhead(size_t index, Behaviour& behaviour)
{
    WalkList& list = _walks[index];
    behaviour._listed |= ListBit(index);
    const auto position = std::upper_bound(list.items.begin() + static_cast<std::ptrdiff_t>(list.cursor) + 1,
                                           list.items.end(), &behaviour, RunsBefore);
    list.items.insert(position, &behaviour);
}

void BehaviourRunner::InsertInOrder(std::vector<Behaviour*>& list, Behaviour& behaviour)
{
    list.insert(std::upper_bound(list.begin(), list.end(), &behaviour, RunsBefore), &behaviour);
}

void BehaviourRunner::MergeInOrder(std::vector<Behaviour*>& list, std::vector<Behaviour*>& batch)
{
    if (batch.empty())
    {
        return;
    }
    std::sort(batch.begin(), batch.end(), RunsBefore);
    // Each one's place by binary search, then one pass that opens the gaps from the back: a whole wave of
    // enemies joins a list of thousands without a pass over the list per behaviour.
    std::vector<size_t> places(batch.size());
    auto from = list.begin();
    for (size_t i = 0; i < batch.size(); ++i)
    {
        from = std::upper_bound(from, list.end(), batch[i], RunsBefore);
        places[i] = static_cast<size_t>(from - list.begin());
    }
    const size_t oldSize = list.size();
    list.resize(oldSize + batch.size());
    size_t end = oldSize;
    for (size_t i = batch.size(); i-- > 0;)
    {
        // The old items from places[i] on move up by the i + 1 behaviours that go before them.
        std::move_backward(list.begin() + static_cast<std::ptrdiff_t>(places[i]),
                           list.begin() + static_cast<std::ptrdiff_t>(end),
                           list.begin() + static_cast<std::ptrdiff_t>(end + i + 1));
        list[places[i] + i] = batch[i];
        end = places[i];
    }
}

void BehaviourRunner::LogFailure(Behaviour& behaviour, const char* callback, const char* what)
{
    Log::Error(Format("{0}.{1} on object \"{2}\" failed: {3}",
                      {TypeName(behaviour), callback, behaviour.gameObject().name(), what}));
}

} // namespace Engine::Detail
