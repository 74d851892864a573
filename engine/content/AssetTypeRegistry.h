#pragma once

#include "engine/content/Asset.h"
#include "engine/content/ClassName.h"
#include "engine/content/Fields.h"
#include "engine/content/Json.h"
#include "engine/content/ReadContext.h"
#include "engine/ecs/TypeName.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Engine
{

// One registered asset type: the name written in a file's "type" key, how to make an empty instance and
// how to read its fields.
struct AssetType
{
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Asset>()> create;
    // Reads every declared field of the asset from its document; false after reporting.
    std::function<bool(Asset& asset, const Json& document, ReadContext& context)> read;
};

// The asset types content files may name, by class name (see ComponentTypeRegistry for the naming rule).
// Registration is explicit: each layer of the game registers its asset types through one function, called
// in layer order at start-up (RegisterGameAssets), tests on their own registry; nothing registers itself
// during static initialisation. A new registry already knows the engine's own asset types
// (RegisterEngineAssets).
class AssetTypeRegistry
{
public:
    AssetTypeRegistry();

    // Makes T loadable under its plain class name. T derives from Asset, is default-constructible and
    // declares its own fields (OUTPOST_FIELDS, even an empty list). Registering a name or a type twice is a
    // programmer error (asserts).
    template <typename T>
    void Register()
    {
        RegisterAs<T>(PlainClassName(TypeName<T>()));
    }

    // Makes T loadable under its qualified class name: for a class whose plain name another class has.
    template <typename T>
    void RegisterQualified()
    {
        RegisterAs<T>(QualifiedClassName(TypeName<T>()));
    }

    // The type registered under `name`, or nullptr.
    const AssetType* TryGet(std::string_view name) const;
    // The type registered for this C++ type, or nullptr.
    const AssetType* TryGet(std::type_index type) const;

    // Every registered type name, in registration order.
    std::vector<std::string> Names() const;

private:
    template <typename T>
    void RegisterAs(std::string name)
    {
        static_assert(std::is_base_of_v<Asset, T>, "an asset type derives from Engine::Asset");
        static_assert(Reflected<T>, "an asset type declares its own fields with OUTPOST_FIELDS");
        static constexpr std::string_view kReserved[] = {"type"};
        Add(AssetType{std::move(name), std::type_index(typeid(T)), [] { return std::make_unique<T>(); },
                      [](Asset& asset, const Json& document, ReadContext& context)
                      { return ReadFields(static_cast<T&>(asset), document, context, kReserved); }});
    }
    void Add(AssetType type);

    std::vector<AssetType> _types;
};

} // namespace Engine
