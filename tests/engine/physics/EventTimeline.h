#pragma once

#include "engine/core/EnumNames.h"
#include "engine/physics/StatefulEvents.h"

#include <string>
#include <vector>

namespace PhysicsTest
{

// What one body heard about another over the fixed steps, as runs: "Enter@39 Stay@40-113 Exit@114".
// A step with two events about the same pair shows up as a broken run.
class EventTimeline
{
public:
    void Add(int step, Engine::EventState state)
    {
        if (!_runs.empty() && _runs.back().state == state && _runs.back().last == step - 1)
        {
            _runs.back().last = step;
            return;
        }
        _runs.push_back(Run{state, step, step});
    }

    std::string Text() const
    {
        std::string text;
        for (const Run& run : _runs)
        {
            text +=
                (text.empty() ? "" : " ") + std::string(Engine::EnumName(run.state)) + "@" + std::to_string(run.first);
            if (run.last != run.first)
            {
                text += "-" + std::to_string(run.last);
            }
        }
        return text;
    }

private:
    struct Run
    {
        Engine::EventState state;
        int first;
        int last;
    };

    std::vector<Run> _runs;
};

} // namespace PhysicsTest
