#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// What the outpost command was asked to do.
struct CommandLine
{
    // No window: frames of a fixed 1/60 s.
    bool headless = false;
    // Stop after this many frames; without it the game runs until it is quit.
    std::optional<int> frames;
    // The scene opened after start-up; 0 is the loader, which goes on into the game scene.
    int scene = 0;
    // Print the usage and exit.
    bool help = false;

    // Reads the arguments after the program name. Nothing, with the reason in `error`, for an unknown
    // argument, a missing value or a value that is not a whole number >= 0.
    static std::optional<CommandLine> Parse(std::span<const std::string_view> arguments, std::string& error);
    static std::string Usage();
};
