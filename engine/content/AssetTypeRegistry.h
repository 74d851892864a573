#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/content/Json.h"
#include "engine/content/ReadContext.h"
#include "engine/content/TypeRegistry.h"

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
class AssetTypeRegistry : public TypeRegistry<AssetTypeRegistry, AssetType>
{
public:
    // T derives from Asset, is default-constructible and declares its own fields (OUTPOST_FIELDS, even an
    // empty list); Register<T>() and RegisterQualified<T>() make it loadable.
    AssetTypeRegistry();

    // The entry of T under `name`: how Register makes and reads it.
    template <typename T>
    static AssetType MakeEntry(std::string name)
    {
        static_assert(std::is_base_of_v<Asset, T>, "an asset type derives from Engine::Asset");
        static_assert(Reflected<T>, "an asset type declares its own fields with OUTPOST_FIELDS");
        static constexpr std::string_view kReserved[] = {"type"};
        return AssetType{std::move(name), std::type_index(typeid(T)), [] { return std::make_unique<T>(); },
                         [](Asset& asset, const Json& document, ReadContext& context)
                         { return ReadFields(static_cast<T&>(asset), document, context, kReserved); }};
    }
};

} // namespace Engine
