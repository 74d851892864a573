/*
 * Runs argument lists through CommandLine::Parse and compares the outcome with a table. A row that
 * carries an error text must give no command and exactly that text; a row without one must give a
 * command whose fields match the row.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace
{

struct ParseCase
{
    const char* name = "";
    std::vector<std::string_view> arguments = {};
    // Expected outcome: either a command, or the error text.
    bool headless = false;
    // Empty means that no frame count was given, which is not the same as 0: "--frames 0" has to
    // come back as a real count of zero.
    std::optional<int> frames = std::nullopt;
    int scene = 0;
    std::string error = {};
};

TEST(CommandLine, ParsesTheRunModesAndRefusesEverythingElse)
{
    const std::vector<ParseCase> cases{
        {.name = "no arguments: windowed, endless, the loader", .arguments = {}},
        {.name = "a counted headless run",
         .arguments = {"--headless", "--frames", "120"},
         .headless = true,
         .frames = 120},
        {.name = "frames before headless", .arguments = {"--frames", "0", "--headless"}, .headless = true, .frames = 0},
        {.name = "a scene opened directly", .arguments = {"--scene", "2"}, .scene = 2},
        {.name = "an unknown argument", .arguments = {"--fast"}, .error = "unknown argument \"--fast\""},
        {.name = "a stray value", .arguments = {"--headless", "120"}, .error = "unknown argument \"120\""},
        {.name = "frames without a value",
         .arguments = {"--headless", "--frames"},
         .error = "--frames needs a whole number >= 0"},
        {.name = "frames not a number",
         .arguments = {"--frames", "12x"},
         .error = "--frames needs a whole number >= 0"},
        {.name = "a negative scene", .arguments = {"--scene", "-1"}, .error = "--scene needs a whole number >= 0"},
    };
    for (const ParseCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        std::string error;
        const std::optional<CommandLine> command = CommandLine::Parse(row.arguments, error);
        // The error text also decides which kind of row this is, so a failing case has to spell
        // its text out. The command is not looked at afterwards, since it holds no value.
        if (!row.error.empty())
        {
            EXPECT_FALSE(command.has_value());
            EXPECT_EQ(error, row.error);
            continue;
        }
        // This has to stop the test, because the lines below read through the optional.
        ASSERT_TRUE(command.has_value()) << error;
        EXPECT_EQ(command->headless, row.headless);
        EXPECT_EQ(command->frames, row.frames);
        EXPECT_EQ(command->scene, row.scene);
        EXPECT_FALSE(command->help);
    }
}

} // namespace
