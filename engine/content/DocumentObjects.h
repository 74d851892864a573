#pragma once

#include "engine/content/Json.h"

#include <string>
#include <string_view>
#include <typeindex>

namespace Engine
{

class GameObject;
class ReadContext;

// What a scene or template document that is being built offers the readers of its fields. The builder
// creates every object and component of the document before any field is read, so a reference to an
// object ("#Canvas/Fill") resolves at once, whatever its place in the file. Asset files are read without
// one (ReadContext::Document() is nullptr there).
class DocumentObjects
{
public:
    // The object at `path` below the document's root ("Canvas/Fill"; "" is the root itself), or nullptr.
    virtual GameObject* FindObject(std::string_view path) const = 0;
    // Loads (and so validates) the template at `path` under templates/; reports at the context's field
    // and returns false when it is missing or has errors.
    virtual bool LoadTemplate(const std::string& path, const Json& source, ReadContext& context) = 0;
    // The registered name of a component type, for messages ("CharacterAuthoring").
    virtual std::string ComponentTypeName(std::type_index type) const = 0;

protected:
    ~DocumentObjects() = default;
};

} // namespace Engine
