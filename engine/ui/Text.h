#pragma once

#include "engine/ui/Graphic.h"

#include <string>
#include <utility>

namespace Engine
{

// Where a text sits inside its rectangle.
enum class TextAlignment
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A text label. The string is UTF-8; characters are counted as code points, so a reveal never cuts one in half.
class Text : public Graphic
{
public:
    static constexpr int kAllCharacters = -1;

    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // Font size in canvas units.
    float fontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAlignment alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }

    // How many characters are drawn from the start; kAllCharacters (any negative value) draws them all.
    int visibleCharacters() const { return _visibleCharacters; }
    void SetVisibleCharacters(int count) { _visibleCharacters = count < 0 ? kAllCharacters : count; }

    // The number of characters (code points) of the text.
    int characterCount() const { return CountCharacters(_text); }
    static int CountCharacters(const std::string& utf8);
    // The text as drawn: its first visibleCharacters characters.
    std::string VisibleText() const;

private:
    std::string _text;
    float _fontSize = 36.0f;
    TextAlignment _alignment = TextAlignment::MiddleCenter;
    int _visibleCharacters = kAllCharacters;
};

} // namespace Engine
