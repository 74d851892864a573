// libFuzzer target: the content loader. Whatever an asset, two templates and a scene file hold, loading
// either refuses them with errors or gives content that builds and plays a few frames without a fault.
//
// The input is up to four documents separated by lines "===": assets/fuzz/a.json, templates/fuzz/t.json,
// templates/fuzz/u.json and scenes/7.json, in that order. They sit beside a copy of the shipped content, so
// they may refer to its assets and templates (and to each other: "asset:fuzz/a", "template:fuzz/t").

#include "app/Application.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace
{

constexpr std::string_view kSeparator = "\n===\n";
const char* const kFiles[] = {"assets/fuzz/a.json", "templates/fuzz/t.json", "templates/fuzz/u.json", "scenes/7.json"};
constexpr int kFrames = 3;

std::filesystem::path MakeFolder(const char* name)
{
    std::string pattern = (std::filesystem::temp_directory_path() / name).string() + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
    {
        std::perror("mkdtemp");
        std::abort();
    }
    return pattern;
}

// A copy of the shipped content, made once, that the fuzzed files join.
const std::filesystem::path& ContentRoot()
{
    static const std::filesystem::path root = []
    {
        const std::filesystem::path folder = MakeFolder("outpost-fuzz-content");
        std::filesystem::copy(OUTPOST_CONTENT_DIR, folder, std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(folder / "assets" / "fuzz");
        std::filesystem::create_directories(folder / "templates" / "fuzz");
        return folder;
    }();
    return root;
}

const std::filesystem::path& DataFolder()
{
    static const std::filesystem::path folder = MakeFolder("outpost-fuzz-data");
    return folder;
}

std::vector<std::string_view> Split(std::string_view input)
{
    std::vector<std::string_view> documents;
    while (documents.size() + 1 < std::size(kFiles))
    {
        const size_t at = input.find(kSeparator);
        if (at == std::string_view::npos)
        {
            break;
        }
        documents.push_back(input.substr(0, at));
        input.remove_prefix(at + kSeparator.size());
    }
    documents.push_back(input);
    return documents;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
    // Both made before the clean-up is registered, so they are still there when it runs.
    ContentRoot();
    DataFolder();
    std::atexit(
        []
        {
            std::filesystem::remove_all(ContentRoot());
            std::filesystem::remove_all(DataFolder());
        });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // 1. The fuzzed files in place of the last input's.
    const std::vector<std::string_view> documents = Split({reinterpret_cast<const char*>(data), size});
    for (size_t i = 0; i < std::size(kFiles); ++i)
    {
        const std::filesystem::path path = ContentRoot() / kFiles[i];
        if (i < documents.size())
        {
            Engine::File::SaveTextAtomic(path, documents[i]);
        }
        else
        {
            std::filesystem::remove(path);
        }
    }

    // 2. A fresh game on that content (nothing cached from the last input), loading what the start-up check
    //    would: the files, what they refer to, and the rule that no template contains itself.
    Application app({.contentRoot = ContentRoot(), .firstScene = 7, .randomSeed = 1, .dataFolder = DataFolder()});
    Engine::TemplateLibrary& templates = app.runtime().templates();
    std::vector<const Engine::Template*> loaded;
    if (documents.size() > 0)
    {
        (void)app.runtime().assets().Load("fuzz/a");
    }
    for (const char* path : {"fuzz/t", "fuzz/u"})
    {
        if (const Engine::TemplateResult result = templates.Load(path))
        {
            loaded.push_back(result.loaded);
        }
    }
    if (const Engine::TemplateResult scene = templates.LoadScene(7))
    {
        loaded.push_back(scene.loaded);
    }
    if (!templates.FindTemplatesThatContainThemselves().empty())
    {
        return 0;
    }

    // 3. What loaded is built and plays a few frames.
    for (const Engine::Template* document : loaded)
    {
        Engine::Instantiate(*document);
    }
    for (int frame = 0; frame < kFrames; ++frame)
    {
        app.Step(1.0f / 60.0f);
    }
    return 0;
}
