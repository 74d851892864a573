/*
 * Turns a JSON document into a tree of scene objects in two passes. The first walks the document
 * from the root down, creating objects and default-valued components and recording each component
 * beside its JSON block; the second reads those blocks into the components, so a reference may
 * point at an object written later in the document. Problems go to the caller's error list and
 * mostly cost only the part concerned, so one build reports as many as it can. The builder also
 * hands itself to the read context as the current document, and its lookups answer from the state
 * of the running build.
 */
#include "engine/content/HierarchyBuilder.h"

#include "engine/content/ComponentTypeRegistry.h"
#include "engine/content/Fields.h"
#include "engine/content/ReadContext.h"
#include "engine/content/Template.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace Engine
{

namespace
{

// An array inside the document, kept by address: the builder walks it after the object's own keys are
// checked. The document outlives the build.
struct JsonArray
{
    // Stays null when the key is missing, which the creation steps take as an empty list.
    const Json* value = nullptr;
};

} // namespace

// Checks only that the value is an array; its elements are checked one by one when the builder
// walks them.
template <>
struct FieldCodec<JsonArray>
{
    static std::string Expected() { return "an array"; }
    static bool Read(const Json& json, JsonArray& out, ReadContext& context)
    {
        if (!json.is_array())
        {
            context.Fail(Expected(), &json);
            return false;
        }
        out.value = &json;
        return true;
    }
};

namespace
{

// The keys of one object of a document.
struct ObjectHeader
{
    std::string name;
    bool active = true;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 scale{1.0f};
    JsonArray components;
    JsonArray children;

    // ReadFields refuses keys outside this list, so a new object key has to be added here as well
    // as above.
    OUTPOST_FIELDS(ObjectHeader, OUTPOST_FIELD(name, Required(), NonEmpty()), OUTPOST_FIELD(active),
                   OUTPOST_FIELD(position), OUTPOST_FIELD(rotation), OUTPOST_FIELD(scale), OUTPOST_FIELD(components),
                   OUTPOST_FIELD(children));
};

// Degrees about z first, then x, then y: the order in which a level designer thinks of yaw, pitch and roll.
glm::quat FromEulerDegrees(glm::vec3 degrees)
{
    const glm::vec3 radians = glm::radians(degrees);
    // The rightmost factor turns a vector first. With [90, 90, 0], +z goes to -y about x and then
    // stays there about y; the reverse product would send it to +x instead.
    return glm::angleAxis(radians.y, glm::vec3(0.0f, 1.0f, 0.0f)) *
           glm::angleAxis(radians.x, glm::vec3(1.0f, 0.0f, 0.0f)) *
           glm::angleAxis(radians.z, glm::vec3(0.0f, 0.0f, 1.0f));
}

// The name an object goes by in messages, read before its keys are checked.
std::string DisplayName(const Json& json)
{
    const auto name = json.find("name");
    if (name != json.end() && name->is_string() && !name->get_ref<const std::string&>().empty())
    {
        return name->get<std::string>();
    }
    return "(unnamed)";
}

std::string RegisteredList(const ComponentTypeRegistry& registry)
{
    std::string list;
    for (const std::string& name : registry.Names())
    {
        list += list.empty() ? "" : ", ";
        list += name;
    }
    return list;
}

// Pushes a message scope ("object "Zombie/Body"") for the lifetime of the guard.
class Scope
{
public:
    Scope(ReadContext& context, std::string scope) : _context(context) { _context.PushScope(std::move(scope)); }
    ~Scope() { _context.PopScope(); }
    // A copy would pop the same scope a second time, so the guard can't be copied.
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    ReadContext& _context;
};

std::string ObjectScope(const std::string& path)
{
    return "object \"" + path + "\"";
}

} // namespace

GameObject* HierarchyBuilder::Build(const Template& document, Scene& scene, Transform* parent,
                                    std::vector<std::string>& errors)
{
    // A builder can be used again: what the previous build left is dropped first.
    _root = nullptr;
    _objects.clear();
    _references.clear();
    _errors = &errors;
    ReadContext context(document.File(), errors, &_library.Assets());
    context.SetDocument(this);
    if (!document.Root().is_object())
    {
        context.Fail("an object (the document's root object)", &document.Root());
        return nullptr;
    }

    // 1. Every object and component, default-valued.
    CreateObject(document.Root(), scene, parent, "", 1, context);

    // 2. Every component's fields: references to objects and components find them all in place.
    for (const BuiltObject& built : _objects)
    {
        ReadComponents(built, context);
    }
    _errors = nullptr;
    // The root is returned even when errors were reported, so a non-null result alone doesn't mean
    // the document was good.
    return _root;
}

void HierarchyBuilder::CreateObject(const Json& json, Scene& scene, Transform* parent, const std::string& parentPath,
                                    int depth, ReadContext& context)
{
    // Paths grow from the root: "Zombie", then "Zombie/Body" for its child.
    const std::string path = parentPath.empty() ? DisplayName(json) : parentPath + "/" + DisplayName(json);
    ObjectHeader header;
    GameObject* object = nullptr;
    BuiltObject built{path, {}};
    {
        Scope scope(context, ObjectScope(path));
        // The result is ignored on purpose of the flow below: the object is still created from
        // whatever could be read, so errors in its components and children are reported too.
        ReadFields(header, json, context);
        object = scene.CreateGameObject(header.name, parent);
        if (object == nullptr)
        {
            context.Error("cannot create the object (its parent is being destroyed)");
            return;
        }
        // Parents are created before their children, so the first object made is the root and
        // later ones leave it alone.
        _root = _root != nullptr ? _root : object;
        object->SetActive(header.active);
        Transform& transform = object->transform();
        transform.SetLocalPosition(header.position);
        transform.SetLocalRotation(FromEulerDegrees(header.rotation));
        transform.SetLocalScale(header.scale);
        CreateComponents(*object, header.components.value, built, context);
    }
    // Stored before the children are visited, which keeps parents ahead of children in the second
    // pass. The message scope has closed by now, so a child's messages carry its own full path and
    // aren't nested in its parent's.
    _objects.push_back(std::move(built));
    CreateChildren(*object, header.children.value, path, depth, context);
}

void HierarchyBuilder::CreateComponents(GameObject& object, const Json* components, BuiltObject& built,
                                        ReadContext& context)
{
    if (components == nullptr)
    {
        return;
    }
    const ComponentTypeRegistry& registry = _library.Components();
    for (size_t i = 0; i < components->size(); ++i)
    {
        const Json& block = (*components)[i];
        FieldScope element(context, "components");
        FieldScope index(context, i);
        if (!block.is_object())
        {
            context.Fail("a component block {\"type\": \"<class name>\", ...}", &block);
            continue;
        }
        // A missing key, a non-string value and an unregistered name all end in the same message;
        // the block is skipped and the next one is tried.
        const auto typeKey = block.find("type");
        const Json* typeValue = typeKey != block.end() ? &*typeKey : nullptr;
        const ComponentType* type = typeValue != nullptr && typeValue->is_string()
                                        ? registry.TryGet(typeValue->get_ref<const std::string&>())
                                        : nullptr;
        if (type == nullptr)
        {
            FieldScope typeScope(context, "type");
            context.Fail("a registered component type (" + RegisteredList(registry) + ")", typeValue);
            continue;
        }
        Behaviour* component = type->add(object);
        if (component != nullptr)
        {
            // Only the block's address is kept, so the document must stay unchanged until the
            // second pass has read it.
            built.components.push_back({type, Ref<Behaviour>(component), &block});
        }
    }
}

void HierarchyBuilder::CreateChildren(GameObject& object, const Json* children, const std::string& path, int depth,
                                      ReadContext& context)
{
    if (children == nullptr || children->empty())
    {
        return;
    }
    // The root has depth 1, so an object at kMaxDepth is still built and only its children are
    // dropped, with one error for them all.
    if (depth >= kMaxDepth)
    {
        Scope scope(context, ObjectScope(path));
        FieldScope element(context, "children");
        context.Error("objects nest at most " + std::to_string(kMaxDepth) +
                      " deep; the children of this object are not built");
        return;
    }
    for (size_t i = 0; i < children->size(); ++i)
    {
        const Json& child = (*children)[i];
        // Such a child has no name to go by, so it is reported under its parent as an element of
        // "children"; its siblings are still built.
        if (!child.is_object())
        {
            Scope scope(context, ObjectScope(path));
            FieldScope element(context, "children");
            FieldScope index(context, i);
            context.Fail("an object", &child);
            continue;
        }
        CreateObject(child, object.scene(), &object.transform(), path, depth + 1, context);
    }
}

void HierarchyBuilder::ReadComponents(const BuiltObject& built, ReadContext& context) const
{
    Scope objectScope(context, ObjectScope(built.path));
    for (const BuiltComponent& entry : built.components)
    {
        Behaviour* component = entry.component.Get();
        // The reference is resolved afresh in this pass, and a component that no longer exists is
        // skipped.
        if (component == nullptr)
        {
            continue;
        }
        Scope componentScope(context, "component \"" + entry.type->name + "\"");
        entry.type->read(*component, *entry.block, context);
    }
}

// The search starts at the root's transform, and an empty path means the root itself. Objects can
// be missing from the answer until the first pass is done.
GameObject* HierarchyBuilder::FindObject(std::string_view path) const
{
    if (_root == nullptr)
    {
        return nullptr;
    }
    if (path.empty())
    {
        return _root;
    }
    Transform* found = _root->transform().Find(path);
    return found != nullptr ? &found->gameObject() : nullptr;
}

bool HierarchyBuilder::LoadTemplate(const std::string& path, const Json& source, ReadContext& context)
{
    // Each path is listed once, in order of first use, and before loading, so a template that
    // fails to load is listed too. The library is still asked on every call. This needs a running
    // build, since the error list is set only by Build.
    if (std::find(_references.begin(), _references.end(), path) == _references.end())
    {
        _references.push_back(path);
    }
    // The referenced template's own errors join this document's list, as they would have been reported
    // had it been loaded first.
    return _library.LoadReferenced(path, source, context, *_errors);
}

std::string HierarchyBuilder::ComponentTypeName(std::type_index type) const
{
    return _library.Components().NameOf(type);
}

} // namespace Engine
