#include "engine/io/DeviceId.h"

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/File.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>

namespace Engine
{

namespace
{

struct CachedId
{
    std::filesystem::path file;
    std::string id;
};

// The id handed out last, with the file it belongs to: asking again in the same run gives the same id even
// when the file could not be written. A different data folder (tests) reads its own file.
std::optional<CachedId>& Cache()
{
    static std::optional<CachedId> cache;
    return cache;
}

bool IsWellFormed(std::string_view text)
{
    return text.size() == DeviceId::kLength &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string NewId()
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device source;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id(DeviceId::kLength, '0');
    for (char& c : id)
    {
        c = kDigits[digit(source)];
    }
    return id;
}

// The id in the file, or none (with the reason logged when the file exists but is unusable).
std::optional<std::string> ReadId(const std::filesystem::path& file)
{
    if (!File::Exists(file))
    {
        return std::nullopt;
    }
    File::LoadResult loaded = File::LoadText(file);
    if (!loaded.text)
    {
        Log::Error(Format("Device id: {0}; making a new id", {loaded.error}));
        return std::nullopt;
    }
    if (!IsWellFormed(*loaded.text))
    {
        Log::Error(Format("Device id: {0}: expected {1} lower-case hexadecimal digits, got a text of {2} "
                          "characters; making a new id",
                          {file.string(), std::to_string(DeviceId::kLength), std::to_string(loaded.text->size())}));
        return std::nullopt;
    }
    return std::move(*loaded.text);
}

} // namespace

std::string DeviceId::Get()
{
    const std::filesystem::path file = DataFolder::Get() / kFileName;
    if (Cache() && Cache()->file == file)
    {
        return Cache()->id;
    }
    std::optional<std::string> id = ReadId(file);
    if (!id)
    {
        id = NewId();
        // A failed write is logged by File with the path and the reason.
        File::SaveTextAtomic(file, *id);
    }
    Cache() = CachedId{file, *id};
    return *id;
}

} // namespace Engine
