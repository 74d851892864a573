#pragma once

#include <filesystem>

namespace Engine
{

// The app's persistent data folder: saves, logs and other per-user files live here.
class DataFolder
{
public:
    // The folder, created when missing: the override when one is set, else $XDG_DATA_HOME/outpost, else
    // ~/.local/share/outpost. A folder that cannot be created is logged and still returned, so the caller's
    // own file operation fails and reports the path.
    static std::filesystem::path Get();

    // Points the data folder somewhere else (tests use a temporary folder). An empty path clears it.
    static void SetOverride(const std::filesystem::path& path);
    static void ClearOverride();
};

} // namespace Engine
