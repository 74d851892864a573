/*
 * Seeds a new registry through RegisterEngineTypes and finds a printable name for any type,
 * registered or not.
 */
#include "engine/content/ComponentTypeRegistry.h"

#include "engine/content/EngineTypes.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Engine
{

ComponentTypeRegistry::ComponentTypeRegistry()
{
    RegisterEngineTypes(*this);
}

std::string ComponentTypeRegistry::NameOf(std::type_index type) const
{
    if (const ComponentType* registered = TryGet(type))
    {
        return registered->name;
    }
    int status = 0;
    // The demangler allocates its result with malloc, so free must release it; if it fails, the
    // raw type.name() is returned.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

} // namespace Engine
