/*
 * Reads the arguments in one pass from left to right and holds the usage text. Flags stand alone,
 * while the text after --frames or --scene goes through ParseCount, so a missing value and a bad
 * one end in the same error. The first bad argument ends the pass, even after --help, and a
 * repeated option overwrites the earlier value.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace
{

// A whole decimal number >= 0 and nothing else ("12", not "12x", "-1" or "").
std::optional<int> ParseCount(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars reports no error for "12x": it gives 12 and leaves stop at the x, so the
    // comparison with end is what rejects it. A number too big for int fails through error.
    if (text.empty() || error != std::errc{} || stop != end || value < 0)
    {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<CommandLine> CommandLine::Parse(std::span<const std::string_view> arguments, std::string& error)
{
    CommandLine command;
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string_view argument = arguments[i];
        if (argument == "--headless")
        {
            command.headless = true;
            continue;
        }
        if (argument == "--help" || argument == "-h")
        {
            command.help = true;
            continue;
        }
        if (argument != "--frames" && argument != "--scene")
        {
            error = "unknown argument \"" + std::string(argument) + "\"";
            return std::nullopt;
        }
        const std::optional<int> value = i + 1 < arguments.size() ? ParseCount(arguments[i + 1]) : std::nullopt;
        if (!value)
        {
            error = std::string(argument) + " needs a whole number >= 0";
            return std::nullopt;
        }
        // Steps over the value, so the 5 of "--frames 5" is not read as an argument itself.
        ++i;
        if (argument == "--frames")
        {
            command.frames = *value;
        }
        else
        {
            command.scene = *value;
        }
    }
    return command;
}

std::string CommandLine::Usage()
{
    return "usage: outpost [--headless] [--frames N] [--scene N]\n"
           "  --headless   run without a window, in frames of 1/60 s\n"
           "  --frames N   stop after N frames (without it: run until quit)\n"
           "  --scene N    open scene N (content/scenes/N.json) right after start-up instead of the loader\n"
           "  --help       print this text\n";
}
