#pragma once

#include "engine/content/FieldCodec.h"
#include "engine/content/Json.h"
#include "engine/content/ReadContext.h"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine
{

// Rules a field declaration may carry after its name: OUTPOST_FIELD(_health, NonEmpty(), Above(0)).
// A rule checks the field's final value, whether it came from the file or is the default kept for a
// missing key, so a missing per-level array is refused as surely as an empty one. Each rule offers
//   bool Check(const V& value, const Json* source, ReadContext& context) const;
// with `source` the value read from the file (nullptr when the key was missing), reporting on failure.

// The key must be present in the file.
struct RequiredRule
{
};
inline RequiredRule Required()
{
    return {};
}

// An array (or a string) with at least one entry: per-level tables are never empty.
struct NonEmptyRule
{
    template <typename V>
    bool Check(const V& value, const Json* source, ReadContext& context) const
    {
        static_assert(
            requires { value.empty(); }, "NonEmpty() applies to arrays and strings");
        if (!value.empty())
        {
            return true;
        }
        context.Fail(std::is_same_v<V, std::string> ? "a non-empty string" : "a non-empty array", source);
        return false;
    }
};
inline NonEmptyRule NonEmpty()
{
    return {};
}

// A numeric range; on an array it applies to every entry.
struct RangeRule
{
    std::optional<double> min;
    bool minExclusive = false;
    std::optional<double> max;

    template <typename V>
    bool Check(const V& value, const Json* source, ReadContext& context) const
    {
        if constexpr (requires {
                          value.size();
                          value[0];
                      })
        {
            bool ok = true;
            for (size_t i = 0; i < value.size(); ++i)
            {
                FieldScope scope(context, i);
                const Json* element =
                    source != nullptr && source->is_array() && i < source->size() ? &(*source)[i] : nullptr;
                ok = CheckOne(value[i], element, context) && ok;
            }
            return ok;
        }
        else
        {
            return CheckOne(value, source, context);
        }
    }

private:
    template <typename N>
    bool CheckOne(N value, const Json* source, ReadContext& context) const
    {
        static_assert(std::is_arithmetic_v<N>, "a range applies to numbers and arrays of numbers");
        if (Contains(static_cast<double>(value)))
        {
            return true;
        }
        context.Fail(FieldCodec<N>::Expected() + " " + Describe(), source);
        return false;
    }

    bool Contains(double value) const;
    // "> 0", ">= 1", "from 0 to 1", "<= 5".
    std::string Describe() const;
};

// Greater than `bound`.
inline RangeRule Above(double bound)
{
    return RangeRule{bound, true, std::nullopt};
}
// Greater than or equal to `bound`.
inline RangeRule AtLeast(double bound)
{
    return RangeRule{bound, false, std::nullopt};
}
// From `min` to `max`, both included.
inline RangeRule Between(double min, double max)
{
    return RangeRule{min, false, max};
}
// Up to `max` included.
inline RangeRule AtMost(double max)
{
    return RangeRule{std::nullopt, false, max};
}
// Greater than `min`, up to `max` included.
inline RangeRule AboveUpTo(double min, double max)
{
    return RangeRule{min, true, max};
}

// A reference that must name something: null and a missing key are refused. It applies to asset and template
// references ("asset:...", "template:...") and to references to an object of the same document ("#<path>").
struct NotNullRule
{
    template <typename V>
    bool Check(const V& value, const Json* source, ReadContext& context) const
    {
        if constexpr (requires {
                          value.IsSet();
                          V::kPrefix;
                      })
        {
            if (value.IsSet())
            {
                return true;
            }
            context.Fail(std::string("a reference \"") + V::kPrefix + "<path>\"", source);
            return false;
        }
        else
        {
            static_assert(
                requires { static_cast<bool>(value); }, "NotNull() applies to references");
            if (static_cast<bool>(value))
            {
                return true;
            }
            context.Fail("a reference \"#<path>\" to an object of this document", source);
            return false;
        }
    }
};
inline NotNullRule NotNull()
{
    return {};
}

// A number as rules print it: 0, 2.5, 1e-06.
std::string FormatNumber(double value);

} // namespace Engine
