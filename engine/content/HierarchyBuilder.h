#pragma once

#include "engine/content/DocumentObjects.h"
#include "engine/scene/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class Behaviour;
class GameObject;
class ReadContext;
class Scene;
class Template;
class TemplateLibrary;
class Transform;
struct ComponentType;

// Builds the objects of one document (see Template.h for the form) in two passes:
//  1. every object (name, active flag, pose) and every component, with default values, in file order;
//  2. every component's fields, objects in file order, components in block order.
// Because everything exists before any field is read, object references resolve in pass 2 whichever way
// they point. Errors are collected, each naming the file, the object path from the root ("Zombie/Body"),
// the component and the field; the objects built so far are left for the caller to throw away.
//
// The caller keeps the new objects from waking until their fields are in: it builds inside a WakeBatch or
// under an inactive parent (StagingArea).
//
// A document nests its objects at most kMaxDepth deep (the root is depth 1); children past that are not
// built and are reported, so validation refuses the file before anything walks a hierarchy without end.
class HierarchyBuilder final : public DocumentObjects
{
public:
    // The deepest shipped hierarchy nests five objects; every walk over a hierarchy recurses once per level.
    static constexpr int kMaxDepth = 32;

    explicit HierarchyBuilder(TemplateLibrary& library) : _library(library) {}

    // Builds `document` under `parent` (nullptr: as a root of `scene`) and returns its root object, or
    // nullptr when not even the root could be made. `errors` receives every problem found.
    GameObject* Build(const Template& document, Scene& scene, Transform* parent, std::vector<std::string>& errors);

    // The templates the document's fields referred to in the last Build, each once, in the order met.
    const std::vector<std::string>& ReferencedTemplates() const { return _references; }

    GameObject* FindObject(std::string_view path) const override;
    bool LoadTemplate(const std::string& path, const Json& source, ReadContext& context) override;
    std::string ComponentTypeName(std::type_index type) const override;

private:
    struct BuiltComponent
    {
        const ComponentType* type;
        Ref<Behaviour> component;
        const Json* block;
    };
    struct BuiltObject
    {
        std::string path;
        std::vector<BuiltComponent> components;
    };

    void CreateObject(const Json& json, Scene& scene, Transform* parent, const std::string& parentPath, int depth,
                      ReadContext& context);
    void CreateComponents(GameObject& object, const Json* components, BuiltObject& built, ReadContext& context);
    void CreateChildren(GameObject& object, const Json* children, const std::string& path, int depth,
                        ReadContext& context);
    void ReadComponents(const BuiltObject& built, ReadContext& context) const;

    TemplateLibrary& _library;
    GameObject* _root = nullptr;
    std::vector<BuiltObject> _objects;
    std::vector<std::string>* _errors = nullptr;
    std::vector<std::string> _references;
};

} // namespace Engine
