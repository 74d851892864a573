#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace Engine
{

// Value names of an enumeration whose values run 0, 1, 2, ... in declaration order. A game enumeration
// opts in by specialising EnumNames with a static `kNames` array; saves and content then read and write
// it by name and reject values out of range.
template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = requires
{
    EnumNames<E>::kNames;
};

template <NamedEnum E>
constexpr std::span<const std::string_view> EnumValueNames()
{
    return EnumNames<E>::kNames;
}

template <NamedEnum E>
constexpr bool IsValidEnumValue(int value)
{
    return value >= 0 && static_cast<size_t>(value) < EnumNames<E>::kNames.size();
}

// The name of a value, or an empty view for a value out of range.
template <NamedEnum E>
constexpr std::string_view EnumName(E value)
{
    const int index = static_cast<int>(value);
    return IsValidEnumValue<E>(index) ? EnumNames<E>::kNames[static_cast<size_t>(index)] : std::string_view{};
}

template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name)
{
    const auto& names = EnumNames<E>::kNames;
    for (size_t i = 0; i < names.size(); ++i)
    {
        if (names[i] == name)
        {
            return static_cast<E>(i);
        }
    }
    return std::nullopt;
}

template <NamedEnum E>
constexpr std::optional<E> EnumFromInt(int value)
{
    return IsValidEnumValue<E>(value) ? std::optional<E>(static_cast<E>(value)) : std::nullopt;
}

} // namespace Engine

// Declares the value names of an enumeration (outside any namespace).
#define OUTPOST_ENUM_NAMES(EnumType, ...)                                                                              \
    template <>                                                                                                        \
    struct Engine::EnumNames<EnumType>                                                                                 \
    {                                                                                                                  \
        static constexpr std::string_view kList[] = {__VA_ARGS__};                                                     \
        static constexpr std::span<const std::string_view> kNames{kList};                                              \
    }
