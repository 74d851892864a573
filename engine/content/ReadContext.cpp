/*
 * Collects error messages, each prefixed with the reader's position, in the caller's list. Readers
 * push scopes and field parts as they descend and pop them on the way out, so Location describes
 * the position at the moment Fail or Error is called. Asset and template lookups are handed on
 * together with this context, which lets the callee report at the current field.
 */
#include "engine/content/ReadContext.h"

#include "engine/content/AssetDatabase.h"
#include "engine/content/DocumentObjects.h"

#include <cassert>

namespace Engine
{

ReadContext::ReadContext(std::string file, std::vector<std::string>& errors, AssetDatabase* database)
    : _file(std::move(file)), _errors(errors), _database(database)
{
}

void ReadContext::PushScope(std::string scope)
{
    _scopes.push_back(std::move(scope));
}

void ReadContext::PopScope()
{
    assert(!_scopes.empty() && "PopScope without PushScope");
    _scopes.pop_back();
}

void ReadContext::PushField(std::string_view name)
{
    _fieldPath.push_back({std::string(name), false});
}

void ReadContext::PushIndex(size_t index)
{
    // The brackets are part of the text, and the flag tells Location to join it without a dot.
    _fieldPath.push_back({"[" + std::to_string(index) + "]", true});
}

void ReadContext::PopField()
{
    assert(!_fieldPath.empty() && "PopField without PushField");
    _fieldPath.pop_back();
}

std::string ReadContext::Location() const
{
    std::string location = _file;
    for (const std::string& scope : _scopes)
    {
        location += ": " + scope;
    }
    // With no field pushed, the message ends its location at the innermost scope, or at the file.
    if (!_fieldPath.empty())
    {
        std::string path;
        for (const PathPart& part : _fieldPath)
        {
            // A dot goes only before a key that follows another part: "_heroes", "[1]", "settings"
            // become "_heroes[1].settings".
            path += !part.isIndex && !path.empty() ? "." : "";
            path += part.text;
        }
        location += ": field \"" + path + "\"";
    }
    return location;
}

void ReadContext::Fail(std::string_view expected, const Json* got, std::string_view note)
{
    _errors.push_back(Location() + ": expected " + std::string(expected) + ", got " + DescribeJson(got) +
                      std::string(note));
}

void ReadContext::Error(std::string_view text)
{
    _errors.push_back(Location() + ": " + std::string(text));
}

Asset* ReadContext::ResolveAsset(const std::string& path, const Json& source)
{
    if (_database == nullptr)
    {
        Fail("an asset reference resolved by an asset database", &source, " (read without one)");
        return nullptr;
    }
    return _database->ResolveReference(path, source, *this);
}

bool ReadContext::CheckTemplateExists(const std::string& path, const Json& source)
{
    // The document being built takes precedence, because it loads the template as well; the
    // database is asked only when there is no document.
    if (_document != nullptr)
    {
        return _document->LoadTemplate(path, source, *this);
    }
    if (_database == nullptr)
    {
        Fail("a template reference checked against a content folder", &source, " (read without one)");
        return false;
    }
    return _database->CheckTemplateExists(path, source, *this);
}

std::string ReadContext::AssetTypeName(std::type_index type) const
{
    return _database != nullptr ? _database->TypeName(type) : std::string("Asset");
}

} // namespace Engine
