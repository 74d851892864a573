/*
 * Turns the .json files directly in the scenes folder into SceneManager registrations. Registering
 * reads a file only for its display name; the library loads the document later, when the
 * registered callback runs for a new scene. A bad file name or a taken index is logged and
 * skipped, so the other files still register.
 */
#include "engine/content/ContentScenes.h"

#include "engine/content/Json.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Engine
{

namespace
{

// The root object's name, read without validating the rest (that happens when the scene loads).
std::string SceneName(const std::filesystem::path& file, int buildIndex)
{
    const File::LoadResult text = File::LoadText(file);
    std::string error;
    // An unreadable or malformed file becomes a null document here, which falls through to the
    // file name; the parse error is not reported at this point.
    const Json document = text.text ? ParseJson(*text.text, error).value_or(Json()) : Json();
    if (document.is_object() && document.contains("name") && document["name"].is_string())
    {
        return document["name"].get<std::string>();
    }
    return TemplateLibrary::SceneFileName(buildIndex);
}

void BuildContentScene(TemplateLibrary& library, int buildIndex, Scene& scene)
{
    const TemplateResult document = library.LoadScene(buildIndex);
    if (!document)
    {
        Log::Error(Format("Scene {0} ({1}) has errors and stays empty",
                          {std::to_string(buildIndex), TemplateLibrary::SceneFileName(buildIndex)}));
        return;
    }
    library.Build(*document.loaded, scene, nullptr);
}

} // namespace

int RegisterContentScenes(TemplateLibrary& library)
{
    const std::filesystem::path folder = library.ContentRoot() / "scenes";
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // With a missing folder the iterator starts with an error set, so the loop is skipped and the
    // function returns 0.
    for (auto entry = std::filesystem::directory_iterator(folder, error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error))
    {
        if (entry->is_regular_file(error) && entry->path().extension() == ".json")
        {
            files.push_back(entry->path());
        }
    }
    // Directory order is unspecified, so sorting keeps registration and log order stable. It
    // compares text: 10.json comes before 2.json.
    std::sort(files.begin(), files.end());
    int registered = 0;
    for (const std::filesystem::path& file : files)
    {
        const std::optional<int> index = TemplateLibrary::SceneBuildIndex(file.stem().string());
        if (!index)
        {
            Log::Error("scenes/" + file.filename().string() +
                       ": a scene file is named after its build index (scenes/1.json); not registered");
            continue;
        }
        if (SceneManager::IsRegistered(*index))
        {
            Log::Error(Format("{0}: scene {1} is already registered; the file is not used",
                              {TemplateLibrary::SceneFileName(*index), std::to_string(*index)}));
            continue;
        }
        const int buildIndex = *index;
        // The callback outlives this loop pass, so it copies buildIndex but holds the library by
        // reference.
        SceneManager::Register(buildIndex, SceneName(file, buildIndex),
                               [&library, buildIndex](Scene& scene) { BuildContentScene(library, buildIndex, scene); });
        ++registered;
    }
    return registered;
}

} // namespace Engine
