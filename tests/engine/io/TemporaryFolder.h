#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

// A fresh empty folder under the system's temporary folder, removed with everything in it at the end of
// the test.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "outpost-test-XXXXXX").string();
        const char* created = ::mkdtemp(pattern.data());
        EXPECT_NE(created, nullptr) << "cannot create a temporary folder from " << pattern;
        _path = pattern;
    }

    ~TemporaryFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }

    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    // Writes a file inside the folder with plain streams, independent of the engine's own file code.
    void Write(const std::string& name, std::string_view bytes) const
    {
        std::ofstream out(_path / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        EXPECT_TRUE(out.good()) << "cannot write " << (_path / name).string();
    }

    // The bytes of a file inside the folder ("" when it is missing; check Entries() to tell).
    std::string Read(const std::string& name) const
    {
        std::ifstream in(_path / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The names of everything directly inside the folder, hidden temporary files included.
    std::set<std::string> Entries() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_path))
        {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

private:
    std::filesystem::path _path;
};
