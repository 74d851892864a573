#pragma once

#include "engine/content/Asset.h"
#include "engine/content/FieldCodec.h"
#include "engine/content/Json.h"
#include "engine/content/ReadContext.h"

#include <cassert>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace Engine
{

// A path that stays inside its content folder: relative, forward slashes, no empty, "." or ".." part.
bool IsContentPath(std::string_view path);

// The path of a reference written "<prefix><path>" ("asset:heroes/soldier" -> "heroes/soldier"), or
// nothing when the text has another prefix or the path leaves the content folder ("..", absolute,
// backslashes, empty segments).
std::optional<std::string> ParseReferencePath(const Json& json, std::string_view prefix);

// A typed reference to an asset, written "asset:<path>" in content ("asset:heroes/soldier" is
// content/assets/heroes/soldier.json), or null for none. Loading checks that the file exists, loads it
// and that it is a T (or derives from T). The asset is owned by the database that loaded it, which
// must outlive every reference to it.
template <typename T>
class AssetRef
{
public:
    static constexpr const char* kPrefix = "asset:";

    AssetRef() = default;
    // A reference to an asset made in code (tests); the path is the asset's name.
    explicit AssetRef(T* asset) : _path(asset != nullptr ? asset->name : std::string()), _asset(asset) {}
    AssetRef(std::string path, T* asset) : _path(std::move(path)), _asset(asset) {}

    bool IsSet() const { return _asset != nullptr; }
    explicit operator bool() const { return IsSet(); }

    // The asset, or nullptr for a null reference.
    T* Get() const { return _asset; }
    T* operator->() const
    {
        assert(_asset != nullptr && "dereferencing a null AssetRef");
        return _asset;
    }
    T& operator*() const { return *operator->(); }

    // The path under assets/ ("heroes/soldier"); empty for a null reference.
    const std::string& Path() const { return _path; }

private:
    std::string _path;
    T* _asset = nullptr;
};

// A reference to a template (prefab), written "template:<path>" ("template:enemies/zombie_regular" is
// content/templates/enemies/zombie_regular.json), or null for none. Loading checks that the file
// exists; the template itself is read by the scene code when it is instantiated.
class TemplateRef
{
public:
    static constexpr const char* kPrefix = "template:";

    TemplateRef() = default;
    explicit TemplateRef(std::string path) : _path(std::move(path)) {}

    bool IsSet() const { return !_path.empty(); }
    explicit operator bool() const { return IsSet(); }

    // The path under templates/ ("enemies/zombie_regular"); empty for a null reference.
    const std::string& Path() const { return _path; }

    bool operator==(const TemplateRef&) const = default;

private:
    std::string _path;
};

template <typename T>
struct FieldCodec<AssetRef<T>>
{
    static std::string Expected() { return "a reference \"asset:<path>\" or null"; }
    static bool Read(const Json& json, AssetRef<T>& out, ReadContext& context)
    {
        if (json.is_null())
        {
            out = AssetRef<T>();
            return true;
        }
        const std::optional<std::string> path = ParseReferencePath(json, AssetRef<T>::kPrefix);
        if (!path)
        {
            context.Fail(Expected(), &json);
            return false;
        }
        Asset* asset = context.ResolveAsset(*path, json);
        if (asset == nullptr)
        {
            return false;
        }
        T* typed = dynamic_cast<T*>(asset);
        if (typed == nullptr)
        {
            context.Fail("a reference to an asset of type " + context.AssetTypeName(typeid(T)), &json,
                         " (of type " + asset->TypeName() + ")");
            return false;
        }
        out = AssetRef<T>(*path, typed);
        return true;
    }
};

template <>
struct FieldCodec<TemplateRef>
{
    static std::string Expected() { return "a reference \"template:<path>\" or null"; }
    static bool Read(const Json& json, TemplateRef& out, ReadContext& context);
};

} // namespace Engine
