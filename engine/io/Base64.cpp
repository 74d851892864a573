/*
 * Converts bytes to Base64 text and back, three bytes to four characters at a time through a
 * 24-bit group. Decoding is strict: apart from one optional final newline, a byte string has a
 * single accepted spelling, and an error anywhere discards the whole result. The decode table is
 * built from the encoder's alphabet at compile time, so the two directions agree.
 */
#include "engine/io/Base64.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace Engine
{

namespace
{

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kNotInAlphabet = -1;

constexpr std::array<int8_t, 256> MakeDecodeTable()
{
    std::array<int8_t, 256> table{};
    // Zero would read as "A". "=" also stays marked, so padding in a wrong place fails as a bad
    // character.
    table.fill(kNotInAlphabet);
    for (size_t i = 0; i < kAlphabet.size(); ++i)
    {
        table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    }
    return table;
}

constexpr std::array<int8_t, 256> kDecodeTable = MakeDecodeTable();

int SextetOf(char c)
{
    // char may be signed; without the cast, bytes from 0x80 up could give a negative index.
    return kDecodeTable[static_cast<uint8_t>(c)];
}

// Decodes one group of four characters; only the last group may end in one or two "=". Returns false for
// bad characters, misplaced padding, or data bits left over in the padded part (a second spelling of the
// same bytes).
bool DecodeGroup(std::string_view group, bool isLast, std::string& out)
{
    const size_t padding = !isLast || group[3] != '=' ? 0 : (group[2] == '=' ? 2 : 1);
    const size_t dataChars = 4 - padding;
    uint32_t bits = 0;
    for (size_t i = 0; i < dataChars; ++i)
    {
        const int sextet = SextetOf(group[i]);
        if (sextet == kNotInAlphabet)
        {
            return false;
        }
        bits = (bits << 6) | static_cast<uint32_t>(sextet);
    }
    // Lines the data up as if the padding were zero bits: "TQ==" gives 0x4D0000, the byte 0x4D.
    // "TR==" gives 0x4D1000, whose leftover bit the mask 0xFFFF catches.
    bits <<= 6 * padding;
    const size_t bytes = 3 - padding;
    const uint32_t unusedMask = (1u << (8 * padding)) - 1u;
    if ((bits & unusedMask) != 0)
    {
        return false;
    }
    for (size_t i = 0; i < bytes; ++i)
    {
        out.push_back(static_cast<char>((bits >> (16 - 8 * i)) & 0xFFu));
    }
    return true;
}

} // namespace

std::string Base64::Encode(std::string_view bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3)
    {
        const size_t count = std::min<size_t>(3, bytes.size() - i);
        uint32_t bits = 0;
        for (size_t k = 0; k < 3; ++k)
        {
            const uint32_t byte = k < count ? static_cast<uint8_t>(bytes[i + k]) : 0u;
            bits = (bits << 8) | byte;
        }
        for (size_t k = 0; k < 4; ++k)
        {
            // `count` bytes fill count + 1 characters: one byte gives two characters and "==".
            out.push_back(k <= count ? kAlphabet[(bits >> (18 - 6 * k)) & 0x3Fu] : '=');
        }
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text)
{
    if (!text.empty() && text.back() == '\n')
    {
        text.remove_suffix(1);
    }
    if (text.size() % 4 != 0)
    {
        return std::nullopt;
    }
    std::string out;
    out.reserve(text.size() / 4 * 3);
    // Empty text skips the loop and yields an empty string, not nullopt.
    for (size_t i = 0; i < text.size(); i += 4)
    {
        if (!DecodeGroup(text.substr(i, 4), i + 4 == text.size(), out))
        {
            return std::nullopt;
        }
    }
    return out;
}

} // namespace Engine
