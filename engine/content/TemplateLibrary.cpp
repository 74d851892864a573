/*
 * Reads template and scene documents, keeps those that load cleanly and builds live objects from
 * them. Loading is recursive: validation builds a document in a staging area, and its template
 * references come back through LoadReferenced to load further documents. _pending, _failed and
 * _loadDepth describe the load in progress; its outermost call moves the new documents into
 * _loaded or drops them all. Instantiating builds the hierarchy inside a wake batch, so a copy
 * wakes with its fields and pose set. LoadAll checks the whole content root and also looks for
 * templates that contain themselves, which a single load accepts.
 */
#include "engine/content/TemplateLibrary.h"

#include "engine/content/ComponentTypeRegistry.h"
#include "engine/content/HierarchyBuilder.h"
#include "engine/content/Json.h"
#include "engine/content/ReadContext.h"
#include "engine/content/StagingArea.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/WakeBatch.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <system_error>

namespace Engine
{

namespace
{

// Not owned: SetMain stores the pointer as given, and the destructor of the library it names
// clears it.
TemplateLibrary* gMain = nullptr;

void LogErrors(const std::vector<std::string>& errors)
{
    for (const std::string& error : errors)
    {
        Log::Error(error);
    }
}

// Adds each message once: a broken template shows up again in every template that refers to it.
void AddDistinct(std::vector<std::string>& into, std::vector<std::string> errors)
{
    for (std::string& error : errors)
    {
        if (std::find(into.begin(), into.end(), error) == into.end())
        {
            into.push_back(std::move(error));
        }
    }
}

// The .json files under `folder`, as paths relative to it without the extension, sorted.
std::vector<std::string> ListDocuments(const std::filesystem::path& folder, std::vector<std::string>& errors,
                                       const std::string& folderName)
{
    std::vector<std::string> paths;
    std::error_code error;
    // A folder that does not exist gives an empty list and no error, so content without scenes or
    // without templates is fine.
    if (!std::filesystem::is_directory(folder, error))
    {
        return paths;
    }
    for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error))
    {
        if (entry->is_regular_file(error) && entry->path().extension() == ".json")
        {
            // "templates/enemies/zombie.json" becomes "enemies/zombie": the form Load expects,
            // with forward slashes on every platform.
            std::filesystem::path relative = entry->path().lexically_relative(folder);
            relative.replace_extension();
            paths.push_back(relative.generic_string());
        }
    }
    if (error)
    {
        // A folder that cannot be walked must not pass the check as if it held nothing bad.
        errors.push_back(folderName + "/: cannot list the files: " + error.message());
    }
    // Directory iteration has no fixed order; sorting keeps the order of loads and messages the
    // same from run to run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

} // namespace

TemplateLibrary::TemplateLibrary(const ComponentTypeRegistry& components, AssetDatabase& assets)
    : _components(components), _assets(assets)
{
}

TemplateLibrary::~TemplateLibrary()
{
    // Destroying a library that is not the main one must leave the main one in place.
    if (gMain == this)
    {
        gMain = nullptr;
    }
}

TemplateLibrary* TemplateLibrary::Main()
{
    return gMain;
}

void TemplateLibrary::SetMain(TemplateLibrary* library)
{
    gMain = library;
}

std::string TemplateLibrary::TemplateFileName(std::string_view path)
{
    // The result is also the key in _loaded, _pending and _failed. The folder prefix keeps
    // template "1" ("templates/1.json") apart from scene 1 ("scenes/1.json").
    return "templates/" + std::string(path) + ".json";
}

std::string TemplateLibrary::SceneFileName(int buildIndex)
{
    return "scenes/" + std::to_string(buildIndex) + ".json";
}

std::optional<int> TemplateLibrary::SceneBuildIndex(std::string_view stem)
{
    int index = -1;
    const auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), index);
    // The whole stem must be one number: "12" gives 12, while "12a" stops early, "" has no digits,
    // "-3" is negative and a value too large for int reports an error.
    if (error != std::errc() || end != stem.data() + stem.size() || index < 0)
    {
        return std::nullopt;
    }
    return index;
}

TemplateResult TemplateLibrary::Load(std::string_view pathView)
{
    const std::string path(pathView);
    // Checked before the path becomes part of a file name. This failure never reaches LoadFile, so
    // it is logged here.
    if (!IsContentPath(path))
    {
        TemplateResult result{nullptr, {"\"" + path + "\": not a template path (expected e.g. \"enemies/zombie\")"}};
        LogErrors(result.errors);
        return result;
    }
    return LoadFile(TemplateFileName(path), path);
}

TemplateResult TemplateLibrary::Load(const TemplateRef& reference)
{
    if (!reference)
    {
        TemplateResult result{nullptr, {"cannot load a template from a null template reference"}};
        LogErrors(result.errors);
        return result;
    }
    return Load(reference.Path());
}

TemplateResult TemplateLibrary::LoadScene(int buildIndex)
{
    if (buildIndex < 0)
    {
        TemplateResult result{nullptr, {"scene " + std::to_string(buildIndex) + ": a build index is >= 0"}};
        LogErrors(result.errors);
        return result;
    }
    return LoadFile(SceneFileName(buildIndex), std::to_string(buildIndex));
}

TemplateResult TemplateLibrary::LoadFile(const std::string& file, const std::string& path)
{
    // A document that loaded before is returned without touching the disk, so later changes to its
    // file are not picked up.
    if (const auto loaded = _loaded.find(file); loaded != _loaded.end())
    {
        return {loaded->second.get(), {}};
    }
    // One load is all or nothing: every document first read during it is kept only if the requested one
    // (and so everything it refers to) loaded cleanly.
    TemplateResult result;
    // While the depth is above zero, LoadReferenced goes straight to LoadNested, so all documents
    // of one load share _pending and _failed and are judged together.
    ++_loadDepth;
    result.loaded = LoadNested(file, path, result.errors);
    --_loadDepth;
    if (_loadDepth > 0)
    {
        return result; // part of an outer load, which decides
    }
    if (result.loaded != nullptr && result.errors.empty())
    {
        // Only the owning pointers move, so the Template objects stay at their addresses and
        // result.loaded remains valid after _pending is cleared.
        for (auto& [pendingFile, document] : _pending)
        {
            _loaded.emplace(pendingFile, std::move(document));
        }
    }
    else
    {
        // The documents in _pending are destroyed just below, so no pointer to one may leave. If A
        // refers to a clean B and a broken C, B is dropped too and is read again when next asked
        // for.
        result.loaded = nullptr;
    }
    _pending.clear();
    // Failures are remembered for one load only; the next request reads the file again and can
    // succeed once it has been corrected.
    _failed.clear();
    LogErrors(result.errors);
    return result;
}

const Template* TemplateLibrary::LoadNested(const std::string& file, const std::string& path,
                                            std::vector<std::string>& errors)
{
    // Must come before TryGetKnown: a document that failed validation stays in _pending until the
    // load ends and would be handed out as good. The file's own errors are already in the list, so
    // nothing is added here.
    if (_failed.contains(file))
    {
        return nullptr;
    }
    if (const Template* known = TryGetKnown(file))
    {
        // Loaded before, or still being validated further up this load (templates that refer to each
        // other): the document is complete either way.
        return known;
    }
    Json document;
    if (!ReadFile(file, document, errors))
    {
        _failed.insert(file);
        return nullptr;
    }
    auto created = std::make_unique<Template>(file, path, std::move(document));
    Template* loaded = created.get();
    // Registered before validation, because the build below may come back to this file. When A
    // refers to B and B to A, the inner request for A finds this entry instead of reading A again
    // without end.
    _pending.emplace(file, std::move(created));

    // Validation is a build nobody sees: the same reader Instantiate uses, under an inactive holder.
    const size_t errorsBefore = errors.size();
    {
        StagingArea staging;
        HierarchyBuilder builder(*this);
        // Template references met while the fields are read lead back to LoadReferenced, and so to
        // LoadNested for the next document.
        builder.Build(*loaded, staging.scene(), &staging.holder(), errors);
        loaded->SetReferences(builder.ReferencedTemplates());
    }
    if (errors.size() != errorsBefore)
    {
        _failed.insert(file);
        return nullptr;
    }
    return loaded;
}

// Sets `document` only when it returns true; a failure adds one message that starts with the file
// name.
bool TemplateLibrary::ReadFile(const std::string& file, Json& document, std::vector<std::string>& errors) const
{
    const File::LoadResult text = File::LoadText(ContentRoot() / file);
    if (!text.text)
    {
        errors.push_back(file + ": " + text.error);
        return false;
    }
    std::string error;
    std::optional<Json> parsed = ParseJson(*text.text, error);
    if (!parsed)
    {
        errors.push_back(file + ": not valid JSON: " + error);
        return false;
    }
    document = std::move(*parsed);
    return true;
}

const Template* TemplateLibrary::TryGetKnown(const std::string& file) const
{
    // Finished documents come first, then those of the load in progress, which may still be in the
    // middle of their validation.
    if (const auto loaded = _loaded.find(file); loaded != _loaded.end())
    {
        return loaded->second.get();
    }
    if (const auto pending = _pending.find(file); pending != _pending.end())
    {
        return pending->second.get();
    }
    return nullptr;
}

bool TemplateLibrary::LoadReferenced(const std::string& path, const Json& source, ReadContext& context,
                                     std::vector<std::string>& errors)
{
    const std::string file = TemplateFileName(path);
    std::error_code error;
    // Tested here so that a missing file is reported at the field that names it. The error_code
    // overload keeps a file system failure from throwing; it counts as missing.
    if (!std::filesystem::is_regular_file(ContentRoot() / file, error))
    {
        context.Fail("a reference to an existing template", &source, " (no file " + file + ")");
        return false;
    }
    const Template* loaded = nullptr;
    if (_loadDepth > 0)
    {
        loaded = LoadNested(file, path, errors);
    }
    else
    {
        // Read outside any load (a live build of a template loaded long ago): its references loaded with it.
        TemplateResult result = LoadFile(file, path);
        errors.insert(errors.end(), result.errors.begin(), result.errors.end());
        loaded = result.loaded;
    }
    if (loaded == nullptr)
    {
        // Added on top of the template's own errors, so the log also shows which field pulled the
        // broken template in. It is repeated for each field that names the template, even when
        // LoadNested returned early because of _failed.
        context.Fail("a reference to a template that loads", &source, " (" + file + " has errors)");
    }
    return loaded != nullptr;
}

ContentCheck TemplateLibrary::LoadAll()
{
    ContentCheck check;
    for (const std::string& path : ListDocuments(ContentRoot() / "templates", check.errors, "templates"))
    {
        TemplateResult result = Load(path);
        // A template that an earlier one already pulled in through a reference comes from _loaded
        // here, so it is still counted once, at its own turn.
        check.loaded += result ? 1 : 0;
        AddDistinct(check.errors, std::move(result.errors));
    }
    for (const std::string& stem : ListDocuments(ContentRoot() / "scenes", check.errors, "scenes"))
    {
        const std::optional<int> index = SceneBuildIndex(stem);
        if (!index)
        {
            check.errors.push_back("scenes/" + stem +
                                   ".json: a scene file is named after its build index "
                                   "(scenes/1.json)");
            continue;
        }
        TemplateResult result = LoadScene(*index);
        check.loaded += result ? 1 : 0;
        AddDistinct(check.errors, std::move(result.errors));
    }
    // Has to follow the loads, since it walks only what they left in _loaded. Templates in a loop
    // load without errors, because each finds the other in _pending, so this is where the loop
    // shows up.
    AddDistinct(check.errors, FindTemplatesThatContainThemselves());
    return check;
}

std::vector<std::string> TemplateLibrary::FindTemplatesThatContainThemselves() const
{
    // A depth-first walk over the references of every loaded template, in path order; a reference back
    // into the walk's own chain closes a loop, reported once, at the template where the walk entered it.
    enum class Mark
    {
        // On the chain from the walk's start to the current template; meeting it again closes a
        // loop.
        Walking,
        // All its references were followed. Another template that shares it does not walk it
        // again, so its loops are not reported twice.
        Done,
    };
    std::map<std::string, Mark> marks;
    std::vector<std::string> chain;
    std::vector<std::string> errors;
    // A std::function, because the lambda calls itself by name.
    std::function<void(const Template&)> walk = [&](const Template& document)
    {
        marks[document.Path()] = Mark::Walking;
        chain.push_back(document.Path());
        for (const std::string& reference : document.References())
        {
            const auto mark = marks.find(reference);
            if (mark != marks.end() && mark->second == Mark::Walking)
            {
                // The chain may begin with templates that only lead to the loop. With the chain X,
                // A, B and a reference from B to A, the loop starts at A and the message reads "A
                // -> B -> A".
                const auto start = std::find(chain.begin(), chain.end(), reference);
                std::string loop;
                for (auto step = start; step != chain.end(); ++step)
                {
                    loop += *step + " -> ";
                }
                errors.push_back(TemplateFileName(reference) +
                                 ": the template contains itself through its template references (" + loop + reference +
                                 "); building it would never end");
                continue;
            }
            const Template* next = TryGetKnown(TemplateFileName(reference));
            // Skips finished templates, and references whose template is not loaded.
            if (mark == marks.end() && next != nullptr)
            {
                walk(*next);
            }
        }
        chain.pop_back();
        marks[document.Path()] = Mark::Done;
    };
    std::vector<const Template*> templates;
    for (const auto& [file, document] : _loaded)
    {
        // Scenes are left out: a template reference always names a file under templates/, so none
        // can lead back to a scene. Marks are keyed by path alone, where scene 1 and a template
        // "1" would be mixed up.
        if (file.starts_with("templates/"))
        {
            templates.push_back(document.get());
        }
    }
    std::sort(templates.begin(), templates.end(),
              [](const Template* a, const Template* b) { return a->Path() < b->Path(); });
    for (const Template* document : templates)
    {
        if (!marks.contains(document->Path()))
        {
            walk(*document);
        }
    }
    return errors;
}

GameObject* TemplateLibrary::Build(const Template& document, Scene& scene, Transform* parent)
{
    std::vector<std::string> errors;
    HierarchyBuilder builder(*this);
    GameObject* root = builder.Build(document, scene, parent, errors);
    // One error anywhere refuses the whole copy; callers get a complete hierarchy or nullptr.
    if (errors.empty())
    {
        return root;
    }
    LogErrors(errors);
    Log::Error(document.File() + ": not built, because of the errors above");
    if (root != nullptr)
    {
        // Deactivated first: a destroy requested during a walk waits for its end, and the objects must
        // not wake meanwhile.
        root->SetActive(false);
        Destroy(root);
    }
    return nullptr;
}

GameObject* TemplateLibrary::Instantiate(const Template& original, Transform* parent)
{
    return InstantiateAt(original, parent, nullptr, nullptr);
}

GameObject* TemplateLibrary::Instantiate(const Template& original, glm::vec3 position, glm::quat rotation,
                                         Transform* parent)
{
    return InstantiateAt(original, parent, &position, &rotation);
}

GameObject* TemplateLibrary::Instantiate(const TemplateRef& original, Transform* parent)
{
    // A load that fails has logged its reasons, so nullptr is returned without a further message.
    const TemplateResult loaded = Load(original);
    return loaded ? Instantiate(*loaded.loaded, parent) : nullptr;
}

GameObject* TemplateLibrary::Instantiate(const TemplateRef& original, glm::vec3 position, glm::quat rotation,
                                         Transform* parent)
{
    const TemplateResult loaded = Load(original);
    return loaded ? Instantiate(*loaded.loaded, position, rotation, parent) : nullptr;
}

// `position` and `rotation` may each be nullptr, which keeps the value from the document's root
// object. Scale always comes from the document.
GameObject* TemplateLibrary::InstantiateAt(const Template& original, Transform* parent, const glm::vec3* position,
                                           const glm::quat* rotation)
{
    Ref<GameObject> created;
    {
        // The whole copy wakes together, in execution order, once every field is in.
        WakeBatch batch;
        // Without a parent the copy becomes a root object of the active scene; with one it joins
        // the parent's scene.
        Scene& scene = parent != nullptr ? parent->gameObject().scene() : SceneManager::activeScene();
        GameObject* root = Build(original, scene, parent);
        if (root == nullptr)
        {
            return nullptr;
        }
        if (position != nullptr)
        {
            // Set while the batch is still open, so the objects already have their final pose when
            // they wake.
            root->transform().SetPosition(*position);
        }
        if (rotation != nullptr)
        {
            root->transform().SetRotation(*rotation);
        }
        // Taken before the batch closes at the end of this block, because the plain pointer could
        // dangle once the objects have woken.
        created = Ref<GameObject>(root);
    }
    // Waking may have destroyed it; the Ref knows.
    return created.Get();
}

} // namespace Engine
