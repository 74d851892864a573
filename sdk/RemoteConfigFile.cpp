/*
 * Turns the optional JSON file of remote values into a map of texts. Read goes through an
 * existence check, a load, a parse and a shape check, and a stage that fails ends it with an empty
 * map, so callers get no error signal beyond the log. Entries are then judged one by one, so a bad
 * one costs only its own key. Nothing is cached here: every call reads the file again.
 */
#include "sdk/RemoteConfigFile.h"

#include "engine/content/Json.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/File.h"

#include <nlohmann/json.hpp>

namespace Sdk
{

RemoteValues RemoteConfigFile::Read(const std::filesystem::path& path)
{
    // Asked before loading because absence is a normal state here, while a failed load below is
    // logged as an error.
    if (!Engine::File::Exists(path))
    {
        return {};
    }
    const Engine::File::LoadResult loaded = Engine::File::LoadText(path);
    if (!loaded.text)
    {
        Engine::Log::Error(Engine::Format("Remote values: {0}; going on without remote values", {loaded.error}));
        return {};
    }
    // The file lies in the data folder, where anything may write it: the parse is bounded.
    std::string error;
    const std::optional<nlohmann::ordered_json> parsed = Engine::ParseJson(*loaded.text, error);
    if (!parsed)
    {
        Engine::Log::Error(
            Engine::Format("Remote values {0}: {1}; going on without remote values", {path.string(), error}));
        return {};
    }
    const nlohmann::ordered_json& root = *parsed;
    if (!root.is_object())
    {
        Engine::Log::Error(
            Engine::Format("Remote values {0}: expected a JSON object of key to value, got {1}; going on "
                           "without remote values",
                           {path.string(), root.type_name()}));
        return {};
    }
    RemoteValues values;
    for (const auto& [key, value] : root.items())
    {
        if (value.is_string())
        {
            values[key] = value.get<std::string>();
        }
        else if (value.is_number())
        {
            // The JSON text keeps the number's own form: 60 becomes "60" and 1.5 becomes "1.5".
            // Booleans, null, arrays and objects fall to the error branch.
            values[key] = value.dump();
        }
        else
        {
            Engine::Log::Error(Engine::Format("Remote values {0}: key \"{1}\": expected a text or a number, got {2}; "
                                              "the key has no remote value",
                                              {path.string(), key, value.type_name()}));
        }
    }
    return values;
}

std::filesystem::path RemoteConfigFile::DefaultPath()
{
    return Engine::DataFolder::Get() / kFileName;
}

} // namespace Sdk
