#include "engine/io/DataFolder.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <system_error>

namespace Engine
{

namespace
{

std::filesystem::path& Override()
{
    static std::filesystem::path path;
    return path;
}

// An unset or empty variable counts as missing. The base-directory convention also asks to ignore a
// relative XDG_DATA_HOME, so a value like "data" cannot scatter saves relative to the working folder.
std::filesystem::path AbsoluteFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
    {
        return {};
    }
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path{};
}

std::filesystem::path DefaultFolder()
{
    const std::filesystem::path dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME");
    if (!dataHome.empty())
    {
        return dataHome / "outpost";
    }
    const std::filesystem::path home = AbsoluteFromEnvironment("HOME");
    if (!home.empty())
    {
        return home / ".local" / "share" / "outpost";
    }
    Log::Error("Neither XDG_DATA_HOME nor HOME is set: using the folder \"outpost\" in the working folder");
    return std::filesystem::current_path() / "outpost";
}

} // namespace

std::filesystem::path DataFolder::Get()
{
    const std::filesystem::path folder = Override().empty() ? DefaultFolder() : Override();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
    {
        Log::Error(Format("Cannot create the data folder {0}: {1}", {folder.string(), error.message()}));
    }
    return folder;
}

void DataFolder::SetOverride(const std::filesystem::path& path)
{
    Override() = path;
}

void DataFolder::ClearOverride()
{
    Override().clear();
}

} // namespace Engine
