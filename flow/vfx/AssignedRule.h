#pragma once

#include "engine/content/Json.h"
#include "engine/content/ReadContext.h"

namespace VFX
{

// A reference to an object of the same document ("#Path") that the effect cannot work without: null and a
// missing key are refused at load, so a scene never starts with a half-wired effect.
struct AssignedRule
{
    template <typename V>
    bool Check(const V& value, const Engine::Json* source, Engine::ReadContext& context) const
    {
        if (static_cast<bool>(value))
        {
            return true;
        }
        context.Fail("a reference \"#<path>\" to an object of this document", source);
        return false;
    }
};

inline AssignedRule Assigned()
{
    return {};
}

} // namespace VFX
