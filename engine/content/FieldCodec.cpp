/*
 * Checks JSON numbers for the field codecs without reporting, which leaves the message to the
 * calling Read.
 */
#include "engine/content/FieldCodec.h"

#include <cstdint>
#include <limits>

namespace Engine
{

bool IsInt32(const Json& json)
{
    // Unsigned values are tested first because is_number_integer is also true for them:
    // 18446744073709551615 read as int64 would become -1 and pass.
    if (json.is_number_unsigned())
    {
        return json.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    }
    if (json.is_number_integer())
    {
        const std::int64_t value = json.get<std::int64_t>();
        return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    }
    return false;
}

bool ReadNumberArray(const Json& json, size_t count, float* out)
{
    if (!json.is_array() || json.size() != count)
    {
        return false;
    }
    for (size_t i = 0; i < count; ++i)
    {
        if (!json[i].is_number())
        {
            return false;
        }
        out[i] = static_cast<float>(json[i].get<double>());
        // 1e39 is a valid double but infinity as a float. Entries before a bad one are already
        // written to out.
        if (!std::isfinite(out[i]))
        {
            return false;
        }
    }
    return true;
}

} // namespace Engine
