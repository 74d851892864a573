#pragma once

#include "engine/ecs/ComponentType.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace Engine
{

// What a query selects, built in one expression:
//     QueryDesc().All<Translation, const Velocity>().None<Dead>().IncludeDisabled()
// `All` lists the components an entity must have; a `const T` entry is read-only, and a callback that
// asks for it by non-const reference is refused. `None` lists components the entity must not have.
// Templates (`Prefab`) and hidden entities (`Disabled`) are left out unless the query includes them,
// either by the option or by naming the marker in `All`.
class QueryDesc
{
public:
    template <class... Ts>
    QueryDesc& All()
    {
        (AddAll(TypeIndexOf<Ts>(), std::is_const_v<Ts>), ...);
        return *this;
    }

    template <class... Ts>
    QueryDesc& None()
    {
        (AddSorted(_none, TypeIndexOf<Ts>()), ...);
        return *this;
    }

    QueryDesc& IncludePrefab()
    {
        _includePrefab = true;
        return *this;
    }

    QueryDesc& IncludeDisabled()
    {
        _includeDisabled = true;
        return *this;
    }

    const std::vector<ComponentTypeIndex>& AllTypes() const { return _all; }
    const std::vector<ComponentTypeIndex>& NoneTypes() const { return _none; }
    bool IncludesPrefab() const { return _includePrefab; }
    bool IncludesDisabled() const { return _includeDisabled; }
    bool Requires(ComponentTypeIndex type) const { return std::binary_search(_all.begin(), _all.end(), type); }
    bool IsReadOnly(ComponentTypeIndex type) const
    {
        return std::binary_search(_readOnly.begin(), _readOnly.end(), type);
    }

    bool operator==(const QueryDesc&) const = default;

private:
    static void AddSorted(std::vector<ComponentTypeIndex>& list, ComponentTypeIndex type)
    {
        const auto at = std::lower_bound(list.begin(), list.end(), type);
        if (at == list.end() || *at != type)
        {
            list.insert(at, type);
        }
    }

    // A type listed both as T and as const T is writable.
    void AddAll(ComponentTypeIndex type, bool readOnly)
    {
        const bool known = Requires(type);
        AddSorted(_all, type);
        if (readOnly && !known)
        {
            AddSorted(_readOnly, type);
        }
        if (!readOnly)
        {
            std::erase(_readOnly, type);
        }
    }

    std::vector<ComponentTypeIndex> _all;
    std::vector<ComponentTypeIndex> _readOnly;
    std::vector<ComponentTypeIndex> _none;
    bool _includePrefab = false;
    bool _includeDisabled = false;
};

} // namespace Engine
