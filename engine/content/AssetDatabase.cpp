/*
 * Loads JSON asset files from the content root, together with the assets they refer to, and owns
 * the resulting instances. A top-level load goes through LoadDocument, which calls LoadNested,
 * which reads the file and has the registered type fill the fields. When a field names another
 * asset, ResolveReference leads back into LoadNested, so one load can walk a whole graph.
 * Instances wait in _pending until the load ends, then move to _assets together or are destroyed
 * together. _failed remembers the broken paths of the current load, and _loading tells nested
 * references from top-level calls.
 */
#include "engine/content/AssetDatabase.h"

#include "engine/content/AssetRef.h"
#include "engine/content/ReadContext.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <system_error>

#ifndef OUTPOST_CONTENT_DIR
// Used when the build sets no content folder. The path is relative, so it depends on the process's
// working directory.
#define OUTPOST_CONTENT_DIR "content"
#endif

namespace Engine
{

namespace
{

std::filesystem::path AssetFilePath(const std::filesystem::path& root, std::string_view path)
{
    return root / "assets" / (std::string(path) + ".json");
}

void LogErrors(const std::vector<std::string>& errors)
{
    for (const std::string& error : errors)
    {
        Log::Error(error);
    }
}

} // namespace

AssetDatabase::AssetDatabase(const AssetTypeRegistry& registry) : AssetDatabase(registry, OUTPOST_CONTENT_DIR) {}

AssetDatabase::AssetDatabase(const AssetTypeRegistry& registry, std::filesystem::path contentRoot)
    : _registry(registry), _root(std::move(contentRoot))
{
}

AssetDatabase::~AssetDatabase() = default;

// The name used in messages: it leaves out the root and keeps forward slashes, so "heroes/soldier"
// reads "assets/heroes/soldier.json" on every machine.
std::string AssetDatabase::AssetFileName(std::string_view path)
{
    return "assets/" + std::string(path) + ".json";
}

bool AssetDatabase::IsLoaded(std::string_view path) const
{
    // Looks at finished loads only; an asset still waiting in _pending answers false.
    return _assets.contains(std::string(path));
}

// The entry point of one load. A null `document` means the JSON comes from the asset's file;
// otherwise the given JSON stands in for it. Nested loads only collect their errors, and they are
// logged here when the load ends.
AssetResult<Asset> AssetDatabase::LoadDocument(std::string_view pathView, const Json* document)
{
    assert(!_loading && "an asset load started while another one is in progress");
    const std::string path(pathView);
    if (!IsContentPath(path))
    {
        AssetResult<Asset> result{nullptr, {"\"" + path + "\": not an asset path (expected e.g. \"heroes/soldier\")"}};
        LogErrors(result.errors);
        return result;
    }
    if (Asset* loaded = TryGetKnown(path))
    {
        // Asking for a loaded asset again gives the same instance, but new JSON for it is refused,
        // since others may already point to that instance.
        if (document == nullptr)
        {
            return {loaded, {}};
        }
        AssetResult<Asset> result{nullptr, {AssetFileName(path) + ": already loaded"}};
        LogErrors(result.errors);
        return result;
    }

    // One load is all or nothing: every asset first read during it is kept only if the requested one
    // (and so everything it reaches) loaded cleanly.
    _loading = true;
    AssetResult<Asset> result;
    result.asset = LoadNested(path, document, result.errors);
    if (result.asset != nullptr && result.errors.empty())
    {
        for (auto& [pendingPath, asset] : _pending)
        {
            // Only the owning pointer moves, not the asset, so references taken between assets
            // during the load stay valid.
            _assets.emplace(pendingPath, std::move(asset));
        }
    }
    else
    {
        result.asset = nullptr;
    }
    // After a failure this destroys every instance the load created, even those that read without
    // errors, because they may point to a broken one. Clearing _failed lets a later call try the
    // same files again.
    _pending.clear();
    _failed.clear();
    _loading = false;
    LogErrors(result.errors);
    return result;
}

Asset* AssetDatabase::LoadNested(const std::string& path, const Json* document, std::vector<std::string>& errors)
{
    // Must come before the TryGetKnown lookup: an asset whose read failed is still in _pending and
    // would be found there as if it were good.
    if (_failed.contains(path))
    {
        return nullptr;
    }
    if (Asset* known = TryGetKnown(path))
    {
        // Either loaded before or still being read further up this load (a cycle): the instance is
        // complete by the time anyone uses it.
        return known;
    }
    // Declared at this level because `document` may point to it until ReadAsset returns.
    Json fileDocument;
    if (document == nullptr)
    {
        if (!ReadFile(path, fileDocument, errors))
        {
            _failed.insert(path);
            return nullptr;
        }
        document = &fileDocument;
    }
    Asset* asset = ReadAsset(path, *document, errors);
    if (asset == nullptr)
    {
        _failed.insert(path);
    }
    return asset;
}

// Fills `document` only on success; on failure it adds one error and returns false.
bool AssetDatabase::ReadFile(const std::string& path, Json& document, std::vector<std::string>& errors) const
{
    const File::LoadResult text = File::LoadText(AssetFilePath(_root, path));
    if (!text.text)
    {
        errors.push_back(AssetFileName(path) + ": " + text.error);
        return false;
    }
    std::string error;
    std::optional<Json> parsed = ParseJson(*text.text, error);
    if (!parsed)
    {
        errors.push_back(AssetFileName(path) + ": not valid JSON: " + error);
        return false;
    }
    document = std::move(*parsed);
    return true;
}

Asset* AssetDatabase::ReadAsset(const std::string& path, const Json& document, std::vector<std::string>& errors)
{
    // The error list is shared by the whole load, so a growing count also catches errors from
    // nested assets. If "a" refers to "b" and "b" adds 2 errors, the count for "a" goes from 0 to
    // at least 2 and "a" fails too.
    const size_t errorsBefore = errors.size();
    ReadContext context(AssetFileName(path), errors, this);
    if (!document.is_object())
    {
        context.Fail("a JSON object with a \"type\" key", &document);
        return nullptr;
    }
    const auto typeKey = document.find("type");
    const Json* typeValue = typeKey != document.end() ? &*typeKey : nullptr;
    // A missing key, a value that is not a string and an unregistered name all end as a null type
    // and share the error below.
    const AssetType* type = typeValue != nullptr && typeValue->is_string()
                                ? _registry.TryGet(typeValue->get_ref<const std::string&>())
                                : nullptr;
    if (type == nullptr)
    {
        FieldScope scope(context, "type");
        context.Fail("a registered asset type (" + RegisteredTypeList() + ")", typeValue);
        return nullptr;
    }

    // The instance is known before its fields are read, so a reference back to it resolves.
    std::unique_ptr<Asset> created = type->create();
    Asset* asset = created.get();
    asset->name = path;
    asset->_typeName = type->name;
    _pending.emplace(path, std::move(created));
    if (!type->read(*asset, document, context) || errors.size() != errorsBefore)
    {
        return nullptr;
    }
    return asset;
}

// Turns a path found in a field into an instance, or adds an error at that field and returns null.
// During a load the instance may be only partly read, so a reader should store the pointer and not
// use the fields behind it yet.
Asset* AssetDatabase::ResolveReference(const std::string& path, const Json& source, ReadContext& context)
{
    if (Asset* known = TryGetKnown(path); known != nullptr && !_failed.contains(path))
    {
        return known;
    }
    const std::string fileName = AssetFileName(path);
    std::error_code error;
    // A missing file is reported at the reference itself and does not enter _failed, so each field
    // naming it gets its own message. The error_code overload keeps file system errors from
    // throwing; they count as a missing file.
    if (!_failed.contains(path) && !std::filesystem::is_regular_file(AssetFilePath(_root, path), error))
    {
        context.Fail("a reference to an existing asset", &source, " (no file " + fileName + ")");
        return nullptr;
    }
    Asset* asset = nullptr;
    if (_loading)
    {
        // Joins the load in progress: new instances go to the same _pending, and errors to the
        // list of the asset being read.
        asset = LoadNested(path, nullptr, context._errors);
    }
    else
    {
        // A reader outside any load (fields read straight from JSON) starts a load of its own.
        AssetResult<Asset> result = LoadDocument(path, nullptr);
        context._errors.insert(context._errors.end(), result.errors.begin(), result.errors.end());
        asset = result.asset;
    }
    if (asset == nullptr)
    {
        context.Fail("a reference to an asset that loads", &source, " (" + fileName + " has errors)");
    }
    return asset;
}

// Checks only that the file is there; the template is not opened or parsed.
bool AssetDatabase::CheckTemplateExists(const std::string& path, const Json& source, ReadContext& context) const
{
    std::error_code error;
    if (std::filesystem::is_regular_file(_root / "templates" / (path + ".json"), error))
    {
        return true;
    }
    context.Fail("a reference to an existing template", &source, " (no file templates/" + path + ".json)");
    return false;
}

// Searches finished assets first, then those of the current load. The latter may be half read or
// already failed, so callers that care check _failed as well.
Asset* AssetDatabase::TryGetKnown(const std::string& path) const
{
    if (const auto loaded = _assets.find(path); loaded != _assets.end())
    {
        return loaded->second.get();
    }
    if (const auto pending = _pending.find(path); pending != _pending.end())
    {
        return pending->second.get();
    }
    return nullptr;
}

// Loads every asset file under the root and gathers the distinct errors. A content root without an
// assets folder gives an empty result, not an error.
ContentCheck AssetDatabase::LoadAll()
{
    ContentCheck check;
    const std::filesystem::path assetsRoot = _root / "assets";
    std::error_code error;
    if (!std::filesystem::is_directory(assetsRoot, error))
    {
        return check;
    }
    std::vector<std::string> paths;
    for (auto entry = std::filesystem::recursive_directory_iterator(assetsRoot, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error))
    {
        if (entry->is_regular_file(error) && entry->path().extension() == ".json")
        {
            // Turns a file path back into an asset path: "<root>/assets/heroes/soldier.json"
            // becomes "heroes/soldier", with forward slashes on every platform.
            std::filesystem::path relative = entry->path().lexically_relative(assetsRoot);
            relative.replace_extension();
            paths.push_back(relative.generic_string());
        }
    }
    if (error)
    {
        // A folder that cannot be walked must not pass the check as if it held nothing bad.
        check.errors.push_back("assets/: cannot list the asset files: " + error.message());
        Log::Error(check.errors.back());
    }
    // Directory order is unspecified; sorting keeps the load order and the error order the same
    // from run to run.
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths)
    {
        // Each path is a load of its own, so one broken asset does not stop the rest. A path
        // already loaded through an earlier reference returns at once.
        AssetResult<Asset> result = LoadDocument(path, nullptr);
        check.loaded += result ? 1 : 0;
        // A broken asset shows up again in every asset that refers to it: report each message once.
        for (std::string& error : result.errors)
        {
            // If "a" refers to a broken "b", loading "a" reports the errors of "b", and loading
            // "b" afterwards reads the file again and repeats them; the repeats are dropped here.
            if (std::find(check.errors.begin(), check.errors.end(), error) == check.errors.end())
            {
                check.errors.push_back(std::move(error));
            }
        }
    }
    return check;
}

std::string AssetDatabase::WrongTypeError(const Asset& asset, std::type_index expected) const
{
    const std::string error = AssetFileName(asset.name) + ": expected an asset of type " + TypeName(expected) +
                              ", got one of type " + asset.TypeName();
    Log::Error(error);
    return error;
}

std::string AssetDatabase::TypeName(std::type_index type) const
{
    // The base class is named here, without asking the registry.
    if (type == std::type_index(typeid(Asset)))
    {
        return "Asset";
    }
    const AssetType* registered = _registry.TryGet(type);
    return registered != nullptr ? registered->name : std::string("(unregistered type)");
}

std::string AssetDatabase::RegisteredTypeList() const
{
    std::string list;
    for (const std::string& name : _registry.Names())
    {
        list += list.empty() ? "" : ", ";
        list += name;
    }
    return list;
}

} // namespace Engine
