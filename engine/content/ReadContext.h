#pragma once

#include "engine/content/Json.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine
{

class Asset;
class AssetDatabase;
class DocumentObjects;

// Where a content reader is and what went wrong so far. Every reader of a content document gets one:
// it knows the file ("assets/heroes/soldier.json"), the enclosing scopes a scene or template reader
// pushes (`object "Base"`, `component "PlayerBaseAuthoring"`), and the path of the field being read
// (`jumpData.jumpClip`, `_heroes[1].settings`). Errors are collected, not thrown, so one pass reports
// every mistake in a file.
class ReadContext
{
public:
    // `errors` receives every message; it must outlive the context. Without a database, asset and
    // template references cannot be resolved and are reported as errors.
    ReadContext(std::string file, std::vector<std::string>& errors, AssetDatabase* database = nullptr);

    const std::string& File() const { return _file; }
    AssetDatabase* Database() const { return _database; }
    // The scene or template document being built, which resolves object references ("#Canvas/Fill") and
    // loads referenced templates; nullptr while reading asset files.
    DocumentObjects* Document() const { return _document; }
    void SetDocument(DocumentObjects* document) { _document = document; }
    size_t ErrorCount() const { return _errors.size(); }

    // Scopes are printed before the field, each followed by ": ".
    void PushScope(std::string scope);
    void PopScope();

    // The field path grows by a key (joined with ".") or an array index ("[2]").
    void PushField(std::string_view name);
    void PushIndex(size_t index);
    void PopField();

    // Records "<location>: expected <expected>, got <value>"; `got` is nullptr for a missing value.
    // `note` is appended as is (e.g. " (no file assets/x.json)").
    void Fail(std::string_view expected, const Json* got, std::string_view note = {});
    // Records "<location>: <text>" for messages that are not a mismatch.
    void Error(std::string_view text);

    // "file: scopes: field "path"" for the current position.
    std::string Location() const;

    // The asset at `path` (under assets/, without ".json"), loaded through the database if needed.
    // Reports a missing file or a failed load at the current field, with `source` as the bad value,
    // and returns nullptr then.
    Asset* ResolveAsset(const std::string& path, const Json& source);
    // True when templates/<path>.json exists under the content root; otherwise reports it. Inside a scene
    // or template document the referenced template is loaded too, so its errors are reported here.
    bool CheckTemplateExists(const std::string& path, const Json& source);
    // The registered name of an asset type, for messages ("PlayerSettingsSO"); "Asset" when unknown.
    std::string AssetTypeName(std::type_index type) const;

private:
    friend class AssetDatabase; // a nested load adds its errors to the referring file's list

    struct PathPart
    {
        std::string text;
        bool isIndex;
    };

    std::string _file;
    std::vector<std::string>& _errors;
    AssetDatabase* _database;
    DocumentObjects* _document = nullptr;
    std::vector<std::string> _scopes;
    std::vector<PathPart> _fieldPath;
};

// Pushes a field name or an index for the lifetime of the guard.
class FieldScope
{
public:
    FieldScope(ReadContext& context, std::string_view name) : _context(context) { _context.PushField(name); }
    FieldScope(ReadContext& context, size_t index) : _context(context) { _context.PushIndex(index); }
    ~FieldScope() { _context.PopField(); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

private:
    ReadContext& _context;
};

} // namespace Engine
