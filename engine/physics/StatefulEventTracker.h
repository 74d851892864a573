#pragma once

#include "engine/physics/StatefulEvents.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace Engine
{

// Turns the contacts found at each physics step into Enter / Stay / Exit events by comparing them with
// the contacts of the previous step. A contact is one (bodyA, bodyB) record, listed once for each body
// that wants to hear about it. Events are kept sorted by bodyA and then by bodyB, so every body reads its
// own list as one contiguous, deterministic run.
template <class Event>
class StatefulEventTracker
{
public:
    // Replaces the events with those of a step whose touching contacts are `contacts` (their State is
    // ignored). A pair listed twice counts once, with the first record's payload.
    void Update(std::vector<Event>& contacts)
    {
        std::stable_sort(contacts.begin(), contacts.end(), Less);
        contacts.erase(std::unique(contacts.begin(), contacts.end(), SamePair), contacts.end());
        Merge(contacts);
        std::swap(_touching, contacts);
        contacts.clear();
    }

    // This step's events of `body`, sorted by the other body.
    std::span<const Event> EventsOf(uint64_t body) const
    {
        const auto [first, last] = std::equal_range(_events.begin(), _events.end(), Key(body), LessBodyA);
        return {first, last};
    }

    // Drops everything `body` would have heard about (it was removed, or stopped asking). Bodies that
    // touched it keep their record of it and so hear an Exit at the next step.
    void Forget(uint64_t body)
    {
        const auto own = [body](const Event& e) { return e.bodyA == body; };
        std::erase_if(_touching, own);
        std::erase_if(_events, own);
    }

    void Clear()
    {
        _touching.clear();
        _events.clear();
    }

private:
    static Event Key(uint64_t body)
    {
        Event e{};
        e.bodyA = body;
        return e;
    }

    static bool Less(const Event& a, const Event& b)
    {
        return a.bodyA != b.bodyA ? a.bodyA < b.bodyA : a.bodyB < b.bodyB;
    }

    static bool LessBodyA(const Event& a, const Event& b) { return a.bodyA < b.bodyA; }

    static bool SamePair(const Event& a, const Event& b) { return a.bodyA == b.bodyA && a.bodyB == b.bodyB; }

    // Both lists are sorted: one linear walk pairs this step's contacts with the previous step's.
    void Merge(const std::vector<Event>& now)
    {
        _events.clear();
        size_t i = 0;
        size_t j = 0;
        while (i < now.size() || j < _touching.size())
        {
            if (j == _touching.size() || (i < now.size() && Less(now[i], _touching[j])))
            {
                Emit(now[i++], EventState::Enter);
            }
            else if (i == now.size() || Less(_touching[j], now[i]))
            {
                Emit(_touching[j++], EventState::Exit);
            }
            else
            {
                Emit(now[i++], EventState::Stay);
                ++j;
            }
        }
    }

    void Emit(Event e, EventState state)
    {
        e.State = state;
        _events.push_back(e);
    }

    std::vector<Event> _touching; // the previous step's contacts, sorted
    std::vector<Event> _events;   // this step's events, sorted
};

} // namespace Engine
