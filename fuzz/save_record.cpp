// libFuzzer target: the save record. Whatever bytes the save files hold, the record loads (or starts over with
// the defaults) without a fault, and what it then writes reads back to the very same file.
//
// A first input byte 'j' makes the rest the old plain-JSON "settings.json", 'r' the raw bytes of
// "settings.data" (the Base64 decoder's input); any other input is the JSON text inside "settings.data".

#include "engine/core/Log.h"
#include "engine/io/Base64.h"
#include "engine/io/DataFolder.h"
#include "engine/io/File.h"
#include "simulation/state/SaveFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace
{

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = []
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "outpost-fuzz-save-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
        {
            std::perror("mkdtemp");
            std::abort();
        }
        return std::filesystem::path(pattern);
    }();
    return folder;
}

std::string SavedBytes()
{
    return Engine::File::LoadText(Folder() / "settings.data").text.value_or("");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
    Engine::DataFolder::SetOverride(Folder());
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const char mode = input.empty() ? '\0' : input.front();
    const std::string_view rest = mode == 'j' || mode == 'r' ? input.substr(1) : input;

    // 1. The files as a previous run (or a damaged disk) left them.
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
    {
        std::filesystem::remove_all(entry.path());
    }
    if (mode == 'j')
    {
        Engine::File::SaveTextAtomic(Folder() / "settings.json", rest);
    }
    else
    {
        Engine::File::SaveTextAtomic(Folder() / "settings.data",
                                     mode == 'r' ? std::string(rest) : Engine::Base64::Encode(rest));
    }

    // 2. Loading, then saving what was loaded.
    SaveFile::ResetInstanceForTests();
    if (!SaveFile::instance().SaveToDefaultPath())
    {
        std::abort();
    }
    const std::string once = SavedBytes();

    // 3. The round trip: what was written loads back to a record that writes the same bytes.
    SaveFile::ResetInstanceForTests();
    if (!SaveFile::instance().SaveToDefaultPath())
    {
        std::abort();
    }
    if (SavedBytes() != once)
    {
        std::fprintf(stderr, "the save does not read back to the record that wrote it\n");
        std::abort();
    }
    SaveFile::ResetInstanceForTests();
    return 0;
}
