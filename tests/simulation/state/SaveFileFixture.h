#pragma once

#include "engine/io/Base64.h"
#include "engine/io/DataFolder.h"
#include "engine/io/LogCapture.h"
#include "engine/io/TemporaryFolder.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <ostream>

// Enumerations print by name in failure messages.
template <Engine::NamedEnum E>
void PrintTo(const E& value, std::ostream* out)
{
    *out << Engine::EnumName(value) << " (" << static_cast<int>(value) << ")";
}

// Every test gets its own data folder and a record that is created (loaded) at its first instance() call.
class SaveFileTest : public ::testing::Test
{
protected:
    using Entries = std::set<std::string>;

    void SetUp() override
    {
        Engine::DataFolder::SetOverride(folder.Path());
        SaveFile::ResetInstanceForTests();
    }

    void TearDown() override
    {
        SaveFile::ResetInstanceForTests();
        Engine::DataFolder::ClearOverride();
    }

    // Replaces every "{dir}" with the data folder.
    std::string Expand(std::string text) const
    {
        const std::string dir = folder.Path().string();
        for (size_t at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}", at + dir.size()))
        {
            text.replace(at, 5, dir);
        }
        return text;
    }

    // "settings.data" as the game writes it: Base64 of the JSON text.
    void WriteSave(std::string_view json) const { folder.Write("settings.data", Engine::Base64::Encode(json)); }

    // The decoded text of "settings.data"; fails the test when it isn't Base64.
    std::string ReadSaveText() const
    {
        const std::optional<std::string> decoded = Engine::Base64::Decode(folder.Read("settings.data"));
        EXPECT_TRUE(decoded.has_value()) << "settings.data is not Base64";
        return decoded.value_or("");
    }

    nlohmann::ordered_json ReadSave() const { return nlohmann::ordered_json::parse(ReadSaveText(), nullptr, false); }

    TemporaryFolder folder;
    LogCapture log;
};
