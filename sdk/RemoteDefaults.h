#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Sdk
{

using RemoteDefaultTable = std::map<std::string, int, std::less<>>;

// The suite's own table of default remote values, used for a key that has no remote value. It ships as
// config/remote_defaults.json (a JSON object of key → integer) and is read on first use.
class RemoteDefaults
{
public:
    // The default of a key, none when the table has no entry for it.
    static std::optional<int> Find(std::string_view key);

    // Reads a table file. An unreadable or malformed file is logged and gives an empty table; an entry that is
    // not an integer is logged and left out.
    static RemoteDefaultTable Read(const std::filesystem::path& path);
    static std::filesystem::path ShippedPath();

    // Replaces the table (tests); `Reload` goes back to reading the shipped file on the next lookup.
    static void Set(RemoteDefaultTable table);
    static void Reload();
};

} // namespace Sdk
