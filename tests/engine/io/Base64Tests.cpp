/*
 * Checks the encoder and decoder against each other and against fixed texts. One table pins both
 * directions on known pairs, a round trip then covers every byte value, and a last table lists
 * texts that must decode to no value at all. Together they demand that a byte string has one
 * accepted spelling, apart from a single newline at the end.
 */
#include "engine/io/Base64.h"

#include <gtest/gtest.h>

namespace
{

TEST(Base64, EncodesAndDecodesTheStandardVectors)
{
    struct Row
    {
        const char* name;
        std::string bytes;
        std::string text;
    };
    using namespace std::string_literals;
    // The s suffix matters for the row of zero bytes: a plain literal would be read as a C string
    // and end at the first NUL, leaving an empty string. In the + and / row, fb ff bf splits into
    // the six-bit values 62, 63, 62, 63, which are the last two letters of the alphabet.
    const Row rows[] = {
        {"empty", "", ""},
        {"one byte, two pads", "f", "Zg=="},
        {"two bytes, one pad", "fo", "Zm8="},
        {"three bytes, no pad", "foo", "Zm9v"},
        {"four bytes", "foob", "Zm9vYg=="},
        {"five bytes", "fooba", "Zm9vYmE="},
        {"six bytes", "foobar", "Zm9vYmFy"},
        {"bytes that use + and /", "\xfb\xff\xbf"s, "+/+/"},
        {"zero bytes", "\0\0\0\0"s, "AAAAAA=="},
        {"UTF-8 text", "h\xc3\xa9ros", "aMOpcm9z"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Engine::Base64::Encode(row.bytes), row.text);
        EXPECT_EQ(Engine::Base64::Decode(row.text), row.bytes);
    }
}

TEST(Base64, RoundTripsEveryByteValueAtEveryAlignment)
{
    std::string bytes;
    for (int value = 0; value < 256; ++value)
    {
        bytes.push_back(static_cast<char>(value));
    }
    // Dropping 0, 1 or 2 bytes leaves 256, 255 or 254, whose remainders by 3 are 1, 0 and 2, so
    // the three padding cases all occur and the byte values shift through the positions of a
    // group.
    for (size_t skip = 0; skip < 3; ++skip)
    {
        SCOPED_TRACE("starting at byte " + std::to_string(skip));
        const std::string part = bytes.substr(skip);
        const std::string text = Engine::Base64::Encode(part);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(text.find('\n'), std::string::npos);
        EXPECT_EQ(Engine::Base64::Decode(text), part);
    }
}

TEST(Base64, RejectsAnythingButTheExactEncoding)
{
    struct Row
    {
        const char* name;
        std::string text;
    };
    using namespace std::string_literals;
    // The last two rows have correct length and padding but stray low bits. In "Zh==" the h is 33,
    // binary 100001, and its low four bits belong to no byte; only g, 32, leaves them zero. In
    // "Zm9=" the 9 is 61, whose low two bits are not zero as they are in 8, which is 60.
    const Row rows[] = {
        {"length not a multiple of 4", "Zm9vYg"},
        {"one character", "Z"},
        {"padding short of a full group", "Zm9vYg="},
        {"space inside", "Zm9v YmFy"},
        {"line break inside", "Zm9v\nYmFy"},
        {"leading newline", "\nZm9vYmFy"},
        {"two trailing newlines", "Zm9vYmFy\n\n"},
        {"trailing CR LF", "Zm9vYmFy\r\n"},
        {"trailing space", "Zm9vYmFy "},
        {"URL-safe alphabet", "-_-_"},
        {"character outside ASCII", "Zm9\xc3\xa9"s},
        {"NUL byte", "Zm9\0"s},
        {"padding in the middle", "Zg==Zm9v"},
        {"padding before data in the last group", "Zm=v"},
        {"three pads", "Z==="},
        {"only padding", "===="},
        {"data bits left in a two-pad group", "Zh=="},
        {"data bits left in a one-pad group", "Zm9="},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Engine::Base64::Decode(row.text), std::nullopt);
    }
}

// Saves are one line with no newline, but a file touched by an editor often gains one at the end.
TEST(Base64, ToleratesOneTrailingNewline)
{
    EXPECT_EQ(Engine::Base64::Decode("Zm9vYmFy\n"), "foobar");
    EXPECT_EQ(Engine::Base64::Decode("Zm8=\n"), "fo");
    // A lone newline is the empty encoding plus the tolerated newline, so it gives an empty string
    // and not nullopt.
    EXPECT_EQ(Engine::Base64::Decode("\n"), "");
}

} // namespace
