#include "engine/content/AssetTypeRegistry.h"

#include "engine/content/EngineTypes.h"

#include <cassert>

namespace Engine
{

AssetTypeRegistry::AssetTypeRegistry()
{
    RegisterEngineAssets(*this);
}

const AssetType* AssetTypeRegistry::TryGet(std::string_view name) const
{
    for (const AssetType& type : _types)
    {
        if (type.name == name)
        {
            return &type;
        }
    }
    return nullptr;
}

const AssetType* AssetTypeRegistry::TryGet(std::type_index type) const
{
    for (const AssetType& entry : _types)
    {
        if (entry.type == type)
        {
            return &entry;
        }
    }
    return nullptr;
}

std::vector<std::string> AssetTypeRegistry::Names() const
{
    std::vector<std::string> names;
    for (const AssetType& type : _types)
    {
        names.push_back(type.name);
    }
    return names;
}

void AssetTypeRegistry::Add(AssetType type)
{
    assert(!type.name.empty() && "an asset type needs a name");
    assert(TryGet(type.name) == nullptr && "an asset type name is registered twice");
    assert(TryGet(type.type) == nullptr && "an asset type is registered twice");
    _types.push_back(std::move(type));
}

} // namespace Engine
