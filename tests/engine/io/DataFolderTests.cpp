/*
 * Checks how the data folder is chosen from an override, XDG_DATA_HOME and HOME, and that asking
 * for it creates it. The environment and the override are shared by the whole process, so each
 * test points the variables into a temporary folder and puts them back through scope guards, and
 * the override is cleared by hand.
 */
#include "engine/io/DataFolder.h"

#include "engine/io/TemporaryFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

namespace
{

// Sets or unsets an environment variable for one scope.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, std::optional<std::string> value) : _name(name)
    {
        // The old value is copied before Apply runs, because the pointer from getenv may go stale
        // once the variable is changed.
        if (const char* old = std::getenv(name))
        {
            _previous = old;
        }
        Apply(value);
    }
    // An empty _previous means the variable was not set before, so it is unset again and not left
    // as an empty string.
    ~ScopedEnvironment() { Apply(_previous); }

    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Apply(const std::optional<std::string>& value)
    {
        if (value)
        {
            ::setenv(_name, value->c_str(), 1);
        }
        else
        {
            ::unsetenv(_name);
        }
    }

    // Only the pointer is kept, so the name must outlive the guard; the tests pass string
    // literals.
    const char* _name;
    std::optional<std::string> _previous;
};

TEST(DataFolder, FollowsXdgDataHomeElseHomeAndCreatesTheFolder)
{
    struct Row
    {
        const char* name;
        std::optional<std::string> xdgDataHome; // "{tmp}" stands for the test's folder
        std::string expected;
    };
    const Row rows[] = {
        {"XDG_DATA_HOME set", "{tmp}/xdg", "{tmp}/xdg/outpost"},
        {"XDG_DATA_HOME unset", std::nullopt, "{tmp}/home/.local/share/outpost"},
        {"XDG_DATA_HOME empty", "", "{tmp}/home/.local/share/outpost"},
        {"XDG_DATA_HOME relative is ignored", "relative/data", "{tmp}/home/.local/share/outpost"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TemporaryFolder folder;
        const auto expand = [&](std::string text)
        {
            // The 5 is the length of "{tmp}". Text without the placeholder comes back unchanged,
            // which keeps "relative/data" relative.
            const size_t at = text.find("{tmp}");
            return at == std::string::npos ? text : text.replace(at, 5, folder.Path().string());
        };
        // Both guards are declared after the folder, so they are destroyed first and the variables
        // are restored before the folder they point into is removed. A new folder per row also
        // means the is_directory check cannot be met by a folder left from an earlier row.
        ScopedEnvironment home("HOME", expand("{tmp}/home"));
        ScopedEnvironment xdg("XDG_DATA_HOME",
                              row.xdgDataHome ? std::optional<std::string>(expand(*row.xdgDataHome)) : std::nullopt);

        const std::filesystem::path path = Engine::DataFolder::Get();

        EXPECT_EQ(path, std::filesystem::path(expand(row.expected)));
        EXPECT_TRUE(std::filesystem::is_directory(path));
    }
}

TEST(DataFolder, AnOverrideWinsUntilCleared)
{
    TemporaryFolder folder;
    ScopedEnvironment xdg("XDG_DATA_HOME", (folder.Path() / "xdg").string());

    Engine::DataFolder::SetOverride(folder.Path() / "override" / "nested");
    EXPECT_EQ(Engine::DataFolder::Get(), folder.Path() / "override" / "nested");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "override" / "nested"));

    Engine::DataFolder::ClearOverride();
    // XDG_DATA_HOME was set during the whole test, so this shows both that the override had hidden
    // it and that clearing brings the normal lookup back.
    EXPECT_EQ(Engine::DataFolder::Get(), folder.Path() / "xdg" / "outpost");
}

} // namespace
