#pragma once

#include "engine/content/Json.h"
#include "engine/content/ReadContext.h"
#include "engine/core/EnumNames.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine
{

// How a value of type T is read from JSON. Each specialisation offers
//   static std::string Expected();                                  // "an integer", for messages
//   static bool Read(const Json& json, T& out, ReadContext& context); // false after reporting
// A failed read reports at the context's current field and leaves `out` as it was (arrays and records
// may be partly read; the whole document is refused anyway). New kinds of fields (object references
// inside a scene, ...) join by adding a specialisation.
template <typename T>
struct FieldCodec;

// True for a JSON integer that fits a 32-bit int (fractions and larger values do not).
bool IsInt32(const Json& json);

template <>
struct FieldCodec<int>
{
    static std::string Expected() { return "an integer"; }
    static bool Read(const Json& json, int& out, ReadContext& context)
    {
        if (!IsInt32(json))
        {
            context.Fail(Expected(), &json);
            return false;
        }
        out = json.get<int>();
        return true;
    }
};

// Bit masks (collision layers): a JSON integer from 0 to 4294967295.
template <>
struct FieldCodec<uint32_t>
{
    static std::string Expected() { return "an integer from 0 to 4294967295"; }
    static bool Read(const Json& json, uint32_t& out, ReadContext& context)
    {
        bool inRange = json.is_number_unsigned() && json.get<uint64_t>() <= 0xffffffffull;
        if (!inRange)
        {
            context.Fail(Expected(), &json);
            return false;
        }
        out = static_cast<uint32_t>(json.get<uint64_t>());
        return true;
    }
};

template <>
struct FieldCodec<float>
{
    static std::string Expected() { return "a number"; }
    static bool Read(const Json& json, float& out, ReadContext& context)
    {
        // A double beyond the float range would turn into infinity: refuse it rather than play with it.
        const float value = json.is_number() ? static_cast<float>(json.get<double>()) : 0.0f;
        if (!json.is_number() || !std::isfinite(value))
        {
            context.Fail(Expected(), &json);
            return false;
        }
        out = value;
        return true;
    }
};

template <>
struct FieldCodec<double>
{
    static std::string Expected() { return "a number"; }
    static bool Read(const Json& json, double& out, ReadContext& context)
    {
        if (!json.is_number())
        {
            context.Fail(Expected(), &json);
            return false;
        }
        out = json.get<double>();
        return true;
    }
};

template <>
struct FieldCodec<bool>
{
    static std::string Expected() { return "true or false"; }
    static bool Read(const Json& json, bool& out, ReadContext& context)
    {
        if (!json.is_boolean())
        {
            context.Fail(Expected(), &json);
            return false;
        }
        out = json.get<bool>();
        return true;
    }
};

template <>
struct FieldCodec<std::string>
{
    static std::string Expected() { return "a string"; }
    static bool Read(const Json& json, std::string& out, ReadContext& context)
    {
        if (!json.is_string())
        {
            context.Fail(Expected(), &json);
            return false;
        }
        out = json.get<std::string>();
        return true;
    }
};

// Reads `count` numbers of a JSON array into `out`; false (without reporting) when it is not one.
bool ReadNumberArray(const Json& json, size_t count, float* out);

// Vectors are arrays of their components: [x, y], [x, y, z], [x, y, z, w].
template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>>
{
    static std::string Expected() { return "an array of " + std::to_string(N) + " numbers"; }
    static bool Read(const Json& json, glm::vec<N, float, glm::defaultp>& out, ReadContext& context)
    {
        float values[N];
        if (!ReadNumberArray(json, N, values))
        {
            context.Fail(Expected(), &json);
            return false;
        }
        for (glm::length_t i = 0; i < N; ++i)
        {
            out[i] = values[i];
        }
        return true;
    }
};

// Rotations are written [x, y, z, w], the order the editor shows them (glm's constructor takes w first).
template <>
struct FieldCodec<glm::quat>
{
    static std::string Expected() { return "an array of 4 numbers (x, y, z, w)"; }
    static bool Read(const Json& json, glm::quat& out, ReadContext& context)
    {
        float values[4];
        if (!ReadNumberArray(json, 4, values))
        {
            context.Fail(Expected(), &json);
            return false;
        }
        out = glm::quat(values[3], values[0], values[1], values[2]);
        return true;
    }
};

// Named enumerations are read by value name or by integer; anything outside the declared values is
// refused, so a typo never becomes a silent default.
template <typename E>
requires std::is_enum_v<E> && NamedEnum<E>
struct FieldCodec<E>
{
    static std::string Expected()
    {
        std::string names;
        for (std::string_view name : EnumValueNames<E>())
        {
            names += names.empty() ? "" : ", ";
            names += name;
        }
        return "a value name (" + names + ") or an integer 0.." + std::to_string(EnumValueNames<E>().size() - 1);
    }
    static bool Read(const Json& json, E& out, ReadContext& context)
    {
        std::optional<E> value;
        if (json.is_string())
        {
            value = EnumFromName<E>(json.get<std::string>());
        }
        else if (IsInt32(json))
        {
            value = EnumFromInt<E>(json.get<int>());
        }
        if (!value)
        {
            context.Fail(Expected(), &json);
            return false;
        }
        out = *value;
        return true;
    }
};

// Arrays of any readable type. Every element is read, so all bad elements are reported at once.
template <typename T>
struct FieldCodec<std::vector<T>>
{
    static std::string Expected() { return "an array"; }
    static bool Read(const Json& json, std::vector<T>& out, ReadContext& context)
    {
        if (!json.is_array())
        {
            context.Fail(Expected(), &json);
            return false;
        }
        std::vector<T> values(json.size());
        bool ok = true;
        for (size_t i = 0; i < json.size(); ++i)
        {
            FieldScope scope(context, i);
            // Through a local: std::vector<bool> hands out proxies, not references.
            T value{};
            const bool read = FieldCodec<T>::Read(json[i], value, context);
            values[i] = std::move(value);
            ok = read && ok;
        }
        if (ok)
        {
            out = std::move(values);
        }
        return ok;
    }
};

// True for the types a field may have.
template <typename T>
concept Readable = requires(const Json& json, T& value, ReadContext& context)
{
    FieldCodec<T>::Read(json, value, context);
    FieldCodec<T>::Expected();
};

} // namespace Engine
