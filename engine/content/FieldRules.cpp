/*
 * Tests a number against a range whose bounds may each be absent, and words that range for error
 * messages.
 */
#include "engine/content/FieldRules.h"

#include <cstdio>

namespace Engine
{

std::string FormatNumber(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%.9g", value);
    return buffer;
}

bool RangeRule::Contains(double value) const
{
    // With Above(0), 0 <= 0 holds and 0 is refused; with AtLeast(0), 0 < 0 fails and 0 passes.
    if (min && (minExclusive ? value <= *min : value < *min))
    {
        return false;
    }
    return !max || value <= *max;
}

std::string RangeRule::Describe() const
{
    if (min && max)
    {
        return (minExclusive ? "> " + FormatNumber(*min) + " and <= " : "from " + FormatNumber(*min) + " to ") +
               FormatNumber(*max);
    }
    if (min)
    {
        return (minExclusive ? "> " : ">= ") + FormatNumber(*min);
    }
    return max ? "<= " + FormatNumber(*max) : std::string("of any value");
}

} // namespace Engine
