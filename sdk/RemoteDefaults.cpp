/*
 * Holds the table of integer defaults that answers for keys without a remote value. The lookups
 * share one lazily filled optional: the first Find fills it from the shipped file, Set puts a
 * table in directly, and Reload empties it so that the next Find reads again. Read itself leaves
 * that shared table alone and only returns what it parsed. The table has no lock, so calls must
 * not overlap across threads.
 */
#include "sdk/RemoteDefaults.h"

#include "engine/content/Json.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#ifndef OUTPOST_REMOTE_DEFAULTS_FILE
#define OUTPOST_REMOTE_DEFAULTS_FILE "config/remote_defaults.json"
#endif

namespace Sdk
{

namespace
{

// No value means not read yet; an empty map means read, with nothing usable in it. Keeping the two
// apart stops a missing or malformed file from being loaded and logged again on every lookup.
std::optional<RemoteDefaultTable>& Table()
{
    static std::optional<RemoteDefaultTable> table;
    return table;
}

bool FitsInt(const nlohmann::ordered_json& value)
{
    // Unsigned numbers are tested first and compared as unsigned: read as long long,
    // 18446744073709551615 would turn into -1 and pass. 2147483647 fits, 2147483648 does not, and
    // 5.0 is refused below because it is a floating-point number.
    if (value.is_number_unsigned())
    {
        return value.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<int>::max());
    }
    if (!value.is_number_integer())
    {
        return false;
    }
    const long long number = value.get<long long>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

} // namespace

std::optional<int> RemoteDefaults::Find(std::string_view key)
{
    if (!Table())
    {
        Table() = Read(ShippedPath());
    }
    const auto found = Table()->find(key);
    if (found == Table()->end())
    {
        return std::nullopt;
    }
    return found->second;
}

RemoteDefaultTable RemoteDefaults::Read(const std::filesystem::path& path)
{
    const Engine::File::LoadResult loaded = Engine::File::LoadText(path);
    if (!loaded.text)
    {
        Engine::Log::Error(
            Engine::Format("Remote defaults: {0}; every key without a remote value reads 0", {loaded.error}));
        return {};
    }
    std::string error;
    const std::optional<nlohmann::ordered_json> parsed = Engine::ParseJson(*loaded.text, error);
    if (!parsed)
    {
        Engine::Log::Error(Engine::Format("Remote defaults {0}: {1}; every key without a remote value reads 0",
                                          {path.string(), error}));
        return {};
    }
    const nlohmann::ordered_json& root = *parsed;
    if (!root.is_object())
    {
        Engine::Log::Error(Engine::Format("Remote defaults {0}: expected a JSON object of key to integer, got {1}; "
                                          "every key without a remote value reads 0",
                                          {path.string(), root.type_name()}));
        return {};
    }
    RemoteDefaultTable table;
    for (const auto& [key, value] : root.items())
    {
        if (!FitsInt(value))
        {
            Engine::Log::Error(Engine::Format("Remote defaults {0}: key \"{1}\": expected a 32-bit integer, got {2}; "
                                              "the key has no default",
                                              {path.string(), key, value.dump()}));
            continue;
        }
        table[key] = value.get<int>();
    }
    return table;
}

std::filesystem::path RemoteDefaults::ShippedPath()
{
    // The content folder sits beside config/ at the top of the source tree.
    return std::filesystem::path(OUTPOST_REMOTE_DEFAULTS_FILE);
}

void RemoteDefaults::Set(RemoteDefaultTable table)
{
    Table() = std::move(table);
}

void RemoteDefaults::Reload()
{
    Table().reset();
}

} // namespace Sdk
