#pragma once

#include "engine/io/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

// A content root in a temporary folder that a test fills with its own files, removed after the test:
//   TestContent content;
//   content.Write("templates/enemies/grunt.json", R"({"name": "Grunt"})");
//   GameHarness game({.contentRoot = content.Path()});
class TestContent
{
public:
    const std::filesystem::path& Path() const { return _folder.Path(); }

    // Writes a file under the root, creating its folders ("templates/ui/bar.json").
    void Write(const std::string& relativePath, const std::string& text) const
    {
        const std::filesystem::path path = _folder.Path() / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        ASSERT_TRUE(out.good()) << "cannot write " << path;
    }

    void WriteAll(const std::map<std::string, std::string>& files) const
    {
        for (const auto& [path, text] : files)
        {
            Write(path, text);
        }
    }

private:
    TemporaryFolder _folder;
};
