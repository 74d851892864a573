#pragma once

#include "engine/core/EnumNames.h"

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Engine
{

// One parameter of an analytics event: absent (std::monostate), a number, a flag or a text. An enumeration
// value is kept as its value name, so every reader sees "pistol", never 1; this is the one place that
// decides it.
class ParamValue : public std::variant<std::monostate, int, long long, float, double, bool, std::string>
{
public:
    using Variant = std::variant<std::monostate, int, long long, float, double, bool, std::string>;
    using Variant::Variant;

    ParamValue() = default;
    ParamValue(const char* text) : Variant(std::string(text)) {}
    template <NamedEnum E>
    ParamValue(E value) : Variant(std::string(EnumName(value)))
    {
    }

    // No value at all (written as the key alone).
    bool IsAbsent() const { return std::holds_alternative<std::monostate>(*this); }

    // For logs and test messages: the value as written, "(absent)" for none.
    friend std::ostream& operator<<(std::ostream& out, const ParamValue& value)
    {
        std::visit(
            [&out](const auto& held)
            {
                if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::monostate>)
                {
                    out << "(absent)";
                }
                else
                {
                    out << held;
                }
            },
            static_cast<const Variant&>(value));
        return out;
    }
};

// The parameters of an analytics event, kept in the order they were added: the services receive them in
// the order the sender wrote them. Setting a key that is there already changes its value in place.
class ParamMap
{
public:
    using Entry = std::pair<std::string, ParamValue>;
    using const_iterator = std::vector<Entry>::const_iterator;
    using iterator = std::vector<Entry>::iterator;

    ParamMap() = default;
    ParamMap(std::initializer_list<Entry> entries)
    {
        for (const Entry& entry : entries)
        {
            (*this)[entry.first] = entry.second;
        }
    }

    // The value of `key`, added as absent at the end when the key is new.
    ParamValue& operator[](std::string_view key)
    {
        if (const auto found = Find(key); found != _entries.end())
        {
            return found->second;
        }
        return _entries.emplace_back(std::string(key), ParamValue{}).second;
    }

    // The entry of `key`, or end().
    const_iterator find(std::string_view key) const { return Find(key); }
    bool contains(std::string_view key) const { return Find(key) != _entries.end(); }
    // Removes `key`; answers how many entries went (0 or 1).
    size_t erase(std::string_view key)
    {
        const auto found = Find(key);
        if (found == _entries.end())
        {
            return 0;
        }
        _entries.erase(found);
        return 1;
    }
    void clear() { _entries.clear(); }
    bool empty() const { return _entries.empty(); }
    size_t size() const { return _entries.size(); }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    // Equal when they hold the same entries in the same order.
    friend bool operator==(const ParamMap& a, const ParamMap& b) { return a._entries == b._entries; }

private:
    std::vector<Entry>::iterator Find(std::string_view key)
    {
        return std::find_if(_entries.begin(), _entries.end(), [key](const Entry& entry) { return entry.first == key; });
    }
    std::vector<Entry>::const_iterator Find(std::string_view key) const
    {
        return std::find_if(_entries.begin(), _entries.end(), [key](const Entry& entry) { return entry.first == key; });
    }

    std::vector<Entry> _entries;
};

} // namespace Engine
