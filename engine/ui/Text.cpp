#include "engine/ui/Text.h"

namespace Engine
{

namespace
{

// Continuation bytes of a UTF-8 sequence look like 10xxxxxx; every other byte starts a character.
bool StartsCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0u) != 0x80u;
}

} // namespace

int Text::CountCharacters(const std::string& utf8)
{
    int count = 0;
    for (char byte : utf8)
    {
        count += StartsCharacter(byte) ? 1 : 0;
    }
    return count;
}

std::string Text::VisibleText() const
{
    if (_visibleCharacters == kAllCharacters)
    {
        return _text;
    }
    int started = 0;
    for (size_t i = 0; i < _text.size(); ++i)
    {
        if (StartsCharacter(_text[i]) && started++ == _visibleCharacters)
        {
            return _text.substr(0, i);
        }
    }
    return _text;
}

} // namespace Engine
