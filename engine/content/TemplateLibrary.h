#pragma once

#include "engine/content/AssetDatabase.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Template.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine
{

class ComponentTypeRegistry;
class GameObject;
class ReadContext;
class Scene;
class Transform;

// The outcome of loading one template or scene document: the template, or nullptr and every error found.
struct TemplateResult
{
    const Template* loaded = nullptr;
    std::vector<std::string> errors;

    explicit operator bool() const { return loaded != nullptr; }
};

// Loads templates (content/templates/<path>.json) and scenes (content/scenes/<N>.json), validates them and
// keeps them for its lifetime, and builds scene objects from them. Each file is loaded once. Loading
// validates by building the document once under a StagingArea (nothing wakes), so every field, asset
// reference, object reference and referenced template is checked exactly as an Instantiate would read it.
// A document loads only when it and every template it refers to are valid; otherwise nothing of that load
// is kept, the errors are returned and logged, and a later load tries again. Main thread only.
class TemplateLibrary
{
public:
    // Reads from the asset database's content root. The registry and the database must outlive the library.
    TemplateLibrary(const ComponentTypeRegistry& components, AssetDatabase& assets);
    ~TemplateLibrary();
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    // The library the free Instantiate functions (Instantiate.h) use; nullptr until one is set.
    // The caller keeps it alive while it is set.
    static TemplateLibrary* Main();
    static void SetMain(TemplateLibrary* library);

    // ---- loading ----
    // The template at templates/<path>.json ("enemies/zombie").
    TemplateResult Load(std::string_view path);
    // The template a reference names; a null reference fails with an error.
    TemplateResult Load(const TemplateRef& reference);
    // The scene at scenes/<buildIndex>.json.
    TemplateResult LoadScene(int buildIndex);
    // Loads every template and scene under the content root, in path order, and gathers the errors: the
    // check that all shipped content is valid. Beyond what each load checks, no template may contain itself
    // through its template references (a -> b -> a): a game that instantiates what it refers to would
    // build it without end.
    ContentCheck LoadAll();

    // ---- building ----
    // New live objects from a template, woken per the scene life cycle once they are complete (inside the
    // caller's WakeBatch, when one is open). The copy's internal references point at its own objects.
    //  - Without a pose the root keeps the template's pose, relative to `parent` (or to the world).
    //  - With one, the root is placed at that world position and rotation.
    // `parent` nullptr makes the root a root of the active scene. Returns the root, or nullptr (with a
    // logged error) when the build fails or the root destroyed itself while waking.
    GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& original, glm::vec3 position, glm::quat rotation,
                            Transform* parent = nullptr);
    // The same for the template a reference names, loaded on first use.
    GameObject* Instantiate(const TemplateRef& original, Transform* parent = nullptr);
    GameObject* Instantiate(const TemplateRef& original, glm::vec3 position, glm::quat rotation,
                            Transform* parent = nullptr);

    // Builds `document` under `parent` (nullptr: as a root of `scene`) without any wake batch of its own:
    // the caller holds one, or builds under an inactive parent. On errors the objects built are destroyed
    // before they can wake, the errors are logged, and nullptr is returned.
    GameObject* Build(const Template& document, Scene& scene, Transform* parent);

    // ---- for the builder ----
    // Loads a template referenced from a field, reporting a missing file or a failed load at the field;
    // the template's own errors go to `errors` (the referring document's list).
    bool LoadReferenced(const std::string& path, const Json& source, ReadContext& context,
                        std::vector<std::string>& errors);

    const ComponentTypeRegistry& Components() const { return _components; }
    AssetDatabase& Assets() const { return _assets; }
    const std::filesystem::path& ContentRoot() const { return _assets.ContentRoot(); }

    // "templates/enemies/zombie.json", "scenes/1.json": how messages name the files.
    static std::string TemplateFileName(std::string_view path);
    static std::string SceneFileName(int buildIndex);
    // The build index a scene file's name stands for ("12" -> 12), or nothing for any other name.
    static std::optional<int> SceneBuildIndex(std::string_view fileStem);

private:
    // One error for each loop of template references among the loaded templates.
    std::vector<std::string> FindTemplatesThatContainThemselves() const;
    TemplateResult LoadFile(const std::string& file, const std::string& path);
    // Loads one document inside the current load; nullptr after adding its errors to `errors`.
    const Template* LoadNested(const std::string& file, const std::string& path, std::vector<std::string>& errors);
    bool ReadFile(const std::string& file, Json& document, std::vector<std::string>& errors) const;
    // The document loaded, or being loaded in this load, under `file`; nullptr when neither.
    const Template* TryGetKnown(const std::string& file) const;
    GameObject* InstantiateAt(const Template& original, Transform* parent, const glm::vec3* position,
                              const glm::quat* rotation);

    const ComponentTypeRegistry& _components;
    AssetDatabase& _assets;
    std::unordered_map<std::string, std::unique_ptr<Template>> _loaded;
    // Read during the load in progress, kept only if the whole load succeeds.
    std::unordered_map<std::string, std::unique_ptr<Template>> _pending;
    std::unordered_set<std::string> _failed;
    int _loadDepth = 0;
};

} // namespace Engine
