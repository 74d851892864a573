#pragma once

#include "engine/content/Json.h"
#include "engine/content/ReadContext.h"

#include <cstddef>
#include <string>

namespace VFX
{

// An array with at least `count` entries, each of them set (curves need both of their end points and both
// inner points).
struct MinimumCountRule
{
    size_t count = 0;

    template <typename V>
    bool Check(const V& value, const Engine::Json* source, Engine::ReadContext& context) const
    {
        bool allSet = true;
        for (const auto& entry : value)
        {
            allSet = allSet && static_cast<bool>(entry);
        }
        if (value.size() >= count && allSet)
        {
            return true;
        }
        context.Fail("an array of at least " + std::to_string(count) + " references to objects of this document",
                     source);
        return false;
    }
};

inline MinimumCountRule MinimumCount(size_t count)
{
    return MinimumCountRule{count};
}

} // namespace VFX
