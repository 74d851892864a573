#include "engine/content/ComponentTypeRegistry.h"

#include "engine/content/EngineTypes.h"

#include <cassert>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Engine
{

ComponentTypeRegistry::ComponentTypeRegistry()
{
    RegisterEngineTypes(*this);
}

const ComponentType* ComponentTypeRegistry::TryGet(std::string_view name) const
{
    for (const ComponentType& type : _types)
    {
        if (type.name == name)
        {
            return &type;
        }
    }
    return nullptr;
}

const ComponentType* ComponentTypeRegistry::TryGet(std::type_index type) const
{
    for (const ComponentType& entry : _types)
    {
        if (entry.type == type)
        {
            return &entry;
        }
    }
    return nullptr;
}

std::vector<std::string> ComponentTypeRegistry::Names() const
{
    std::vector<std::string> names;
    for (const ComponentType& type : _types)
    {
        names.push_back(type.name);
    }
    return names;
}

std::string ComponentTypeRegistry::NameOf(std::type_index type) const
{
    if (const ComponentType* registered = TryGet(type))
    {
        return registered->name;
    }
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

void ComponentTypeRegistry::Add(ComponentType type)
{
    assert(!type.name.empty() && "a component type needs a name");
    assert(TryGet(type.name) == nullptr && "a component type name is registered twice");
    assert(TryGet(type.type) == nullptr && "a component type is registered twice");
    _types.push_back(std::move(type));
}

} // namespace Engine
