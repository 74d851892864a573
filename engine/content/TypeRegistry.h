#pragma once

#include "engine/content/ClassName.h"
#include "engine/ecs/TypeName.h"

#include <cassert>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine
{

// The list of types content may name, by class name, that the asset and the component registries share.
// `Entry` has a `name` and a `type` (std::type_index); `Derived` makes the entry of a C++ type T with
// `template <typename T> static Entry MakeEntry(std::string name)`.
template <class Derived, class Entry>
class TypeRegistry
{
public:
    // Makes T nameable under its plain class name. Registering a name or a type twice is a programmer
    // error (asserts).
    template <typename T>
    void Register()
    {
        Add(Derived::template MakeEntry<T>(PlainClassName(TypeName<T>())));
    }

    // Makes T nameable under its qualified class name: for a class whose plain name another class has.
    template <typename T>
    void RegisterQualified()
    {
        Add(Derived::template MakeEntry<T>(QualifiedClassName(TypeName<T>())));
    }

    // The type registered under `name`, or nullptr.
    const Entry* TryGet(std::string_view name) const
    {
        for (const Entry& entry : _entries)
        {
            if (entry.name == name)
            {
                return &entry;
            }
        }
        return nullptr;
    }

    // The type registered for this C++ type, or nullptr.
    const Entry* TryGet(std::type_index type) const
    {
        for (const Entry& entry : _entries)
        {
            if (entry.type == type)
            {
                return &entry;
            }
        }
        return nullptr;
    }

    // Every registered name, in registration order.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        names.reserve(_entries.size());
        for (const Entry& entry : _entries)
        {
            names.push_back(entry.name);
        }
        return names;
    }

protected:
    TypeRegistry() = default;

private:
    void Add(Entry entry)
    {
        assert(!entry.name.empty() && "a registered type needs a name");
        assert(TryGet(entry.name) == nullptr && "a type name is registered twice");
        assert(TryGet(entry.type) == nullptr && "a type is registered twice");
        _entries.push_back(std::move(entry));
    }

    std::vector<Entry> _entries;
};

} // namespace Engine
