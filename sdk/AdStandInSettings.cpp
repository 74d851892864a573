/*
 * Turns an optional JSON file into settings that are usable whatever the file holds. Read starts
 * from the defaults and overwrites a field only after checking its key and type, so each early
 * return still hands back a complete value. Problems go to the error log and are not passed to the
 * caller.
 */
#include "sdk/AdStandInSettings.h"

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/File.h"

#include <nlohmann/json.hpp>

namespace Sdk
{

namespace
{

void Report(const std::filesystem::path& path, const std::string& problem)
{
    Engine::Log::Error(Engine::Format("Advertisement stand-in settings {0}: {1}", {path.string(), problem}));
}

} // namespace

AdStandInSettings AdStandInSettings::Read(const std::filesystem::path& path)
{
    AdStandInSettings settings;
    if (!Engine::File::Exists(path))
    {
        return settings;
    }
    const Engine::File::LoadResult loaded = Engine::File::LoadText(path);
    if (!loaded.text)
    {
        Engine::Log::Error(Engine::Format("Advertisement stand-in settings: {0}; using the defaults", {loaded.error}));
        return settings;
    }
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value, which the next test catches.
    const nlohmann::ordered_json root = nlohmann::ordered_json::parse(*loaded.text, nullptr, false);
    if (root.is_discarded() || !root.is_object())
    {
        Report(path, "expected a JSON object such as {\"failRequests\": true}; using the defaults");
        return settings;
    }
    for (const auto& [key, value] : root.items())
    {
        if (key != "failRequests")
        {
            Report(path, Engine::Format("unknown key \"{0}\"; ignored", {key}));
            continue;
        }
        if (!value.is_boolean())
        {
            Report(path, Engine::Format("key \"failRequests\": expected true or false, got {0}; requests do not fail",
                                        {value.type_name()}));
            // One bad entry does not end the loop, so the keys after it are still read.
            continue;
        }
        settings.failRequests = value.get<bool>();
    }
    return settings;
}

std::filesystem::path AdStandInSettings::DefaultPath()
{
    return Engine::DataFolder::Get() / kFileName;
}

} // namespace Sdk
