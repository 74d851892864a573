#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine
{

// Standard Base64: the common alphabet (A-Z a-z 0-9 + /), "=" padding, no line breaks.
class Base64
{
public:
    // Encodes any bytes; the result's length is always a multiple of 4.
    static std::string Encode(std::string_view bytes);

    // Decodes strictly: the text must be exactly what Encode produces for some bytes. A character outside
    // the alphabet, whitespace, a length that is not a multiple of 4, "=" anywhere but in the last one or two
    // places, or padding bits that are not zero all give nullopt. The one leniency is a single trailing
    // "\n", which editors like to add when a file is saved by hand; "\r\n" or two newlines still fail.
    static std::optional<std::string> Decode(std::string_view text);
};

} // namespace Engine
