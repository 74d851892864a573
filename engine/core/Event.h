#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine
{

// A multicast event. Listeners are called in the order they were added. Raising an event with no
// listeners does nothing. A listener may add or remove listeners while the event is raised: removals take
// effect at once, additions from the next raise on.
template <typename... Args>
class Event
{
public:
    using Handler = std::function<void(Args...)>;
    using ListenerId = uint32_t;

    // Adds a listener and returns the id that removes it.
    ListenerId Add(Handler handler)
    {
        const ListenerId id = ++_nextId;
        _listeners.push_back({id, std::move(handler)});
        return id;
    }

    // Removes the listener with this id; an unknown id is ignored.
    void Remove(ListenerId id)
    {
        for (Listener& listener : _listeners)
        {
            if (listener.id == id)
            {
                listener.id = 0;
            }
        }
        if (_raising == 0)
        {
            Compact();
        }
    }

    void Clear()
    {
        for (Listener& listener : _listeners)
        {
            listener.id = 0;
        }
        if (_raising == 0)
        {
            _listeners.clear();
        }
    }

    bool HasListeners() const
    {
        return std::any_of(_listeners.begin(), _listeners.end(), [](const Listener& l) { return l.id != 0; });
    }

    void Invoke(Args... args)
    {
        ++_raising;
        const size_t count = _listeners.size();
        for (size_t i = 0; i < count; ++i)
        {
            if (_listeners[i].id != 0)
            {
                // Copy: the handler may remove itself, which must not destroy it while it runs.
                Handler handler = _listeners[i].handler;
                handler(args...);
            }
        }
        --_raising;
        if (_raising == 0)
        {
            Compact();
        }
    }

private:
    struct Listener
    {
        ListenerId id;
        Handler handler;
    };

    void Compact()
    {
        std::erase_if(_listeners, [](const Listener& l) { return l.id == 0; });
    }

    std::vector<Listener> _listeners;
    ListenerId _nextId = 0;
    int _raising = 0;
};

} // namespace Engine
