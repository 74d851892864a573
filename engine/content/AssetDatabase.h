#pragma once

#include "engine/content/Asset.h"
#include "engine/content/AssetTypeRegistry.h"
#include "engine/content/Json.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine
{

class ReadContext;

// The outcome of loading one asset: the asset, or nullptr and every error found, each naming the file
// and the field ("assets/heroes/soldier.json: field "_health": expected a non-empty array, got []").
template <typename T = Asset>
struct AssetResult
{
    T* asset = nullptr;
    std::vector<std::string> errors;

    explicit operator bool() const { return asset != nullptr; }
};

// The outcome of checking every asset file under the content root.
struct ContentCheck
{
    size_t loaded = 0;
    // Every distinct error of every file that did not load.
    std::vector<std::string> errors;
};

// Loads settings assets from <content root>/assets/<path>.json and owns them for its lifetime. Each path
// is loaded once: later loads and references return the same instance. References between assets are
// resolved while loading (cycles included), and an asset loads only when it and everything it refers
// to are valid; otherwise nothing of that load is kept, the errors are returned and logged, and a later
// load tries again. Main thread only.
class AssetDatabase
{
public:
    // Reads from the repository's content folder (OUTPOST_CONTENT_DIR). The registry must outlive the
    // database.
    explicit AssetDatabase(const AssetTypeRegistry& registry);
    AssetDatabase(const AssetTypeRegistry& registry, std::filesystem::path contentRoot);
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // The asset at `path` ("heroes/soldier"), loaded and validated on first use. Fails when it is not
    // a T (or derived from T).
    template <typename T = Asset>
    AssetResult<T> Load(std::string_view path)
    {
        return Typed<T>(LoadDocument(path, nullptr));
    }

    // Loads `document` as if it were the file assets/<path>.json (tests and tools build assets this
    // way). Fails when `path` is already loaded.
    template <typename T = Asset>
    AssetResult<T> LoadFromJson(std::string_view path, const Json& document)
    {
        return Typed<T>(LoadDocument(path, &document));
    }

    // Loads every .json file under assets/, in path order, and gathers the errors: the check that all
    // shipped content is valid.
    ContentCheck LoadAll();

    bool IsLoaded(std::string_view path) const;
    // Every loaded asset that is a T (or derived from T), in path order: checks that look across files.
    template <typename T>
    std::vector<T*> LoadedOfType() const
    {
        std::vector<T*> found;
        for (const auto& [path, asset] : _assets)
        {
            if (T* typed = dynamic_cast<T*>(asset.get()))
            {
                found.push_back(typed);
            }
        }
        std::sort(found.begin(), found.end(), [](const T* a, const T* b) { return a->name < b->name; });
        return found;
    }
    size_t LoadedCount() const { return _assets.size(); }
    const std::filesystem::path& ContentRoot() const { return _root; }
    const AssetTypeRegistry& Registry() const { return _registry; }

    // "assets/heroes/soldier.json": how messages name the file of an asset path.
    static std::string AssetFileName(std::string_view path);

private:
    friend class ReadContext;

    template <typename T>
    AssetResult<T> Typed(AssetResult<Asset> result)
    {
        if (result.asset == nullptr)
        {
            return {nullptr, std::move(result.errors)};
        }
        if (T* typed = dynamic_cast<T*>(result.asset))
        {
            return {typed, {}};
        }
        return {nullptr, {WrongTypeError(*result.asset, typeid(T))}};
    }

    AssetResult<Asset> LoadDocument(std::string_view path, const Json* document);
    // Loads one asset inside the current load; nullptr after adding its errors to `errors`.
    Asset* LoadNested(const std::string& path, const Json* document, std::vector<std::string>& errors);
    Asset* ReadAsset(const std::string& path, const Json& document, std::vector<std::string>& errors);
    bool ReadFile(const std::string& path, Json& document, std::vector<std::string>& errors) const;
    // Resolves a reference met while reading a field (called through ReadContext).
    Asset* ResolveReference(const std::string& path, const Json& source, ReadContext& context);
    bool CheckTemplateExists(const std::string& path, const Json& source, ReadContext& context) const;
    // The asset loaded or being loaded under `path`, or nullptr.
    Asset* TryGetKnown(const std::string& path) const;
    std::string WrongTypeError(const Asset& asset, std::type_index expected) const;
    std::string TypeName(std::type_index type) const;
    std::string RegisteredTypeList() const;

    const AssetTypeRegistry& _registry;
    std::filesystem::path _root;
    std::unordered_map<std::string, std::unique_ptr<Asset>> _assets;
    // Assets read during the load in progress: kept only when the whole load succeeds, so nothing
    // loaded ever points at an asset that failed.
    std::unordered_map<std::string, std::unique_ptr<Asset>> _pending;
    std::unordered_set<std::string> _failed;
    bool _loading = false;
};

} // namespace Engine
