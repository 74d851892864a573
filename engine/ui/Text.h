#pragma once

#include "engine/content/Fields.h"
#include "engine/core/EnumNames.h"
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

} // namespace Engine

OUTPOST_ENUM_NAMES(Engine::TextAlignment, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                   "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");

namespace Engine
{

// A text label. The string is UTF-8; characters are counted as code points, so a reveal never cuts one in half.
// Content authors the graphic's colour and raycast target, the text, its size and alignment; code may
// replace the text later (a format filled in at run time).
class Text : public Graphic
{
public:
    OUTPOST_DERIVED_FIELDS(Text, Graphic, OUTPOST_FIELD(_text), OUTPOST_FIELD(_fontSize, Above(0)),
                           OUTPOST_FIELD(_alignment));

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
