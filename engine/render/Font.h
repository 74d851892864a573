#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

// One glyph of laid-out text: a rectangle in output units (x right, y down, from the top-left corner of the
// line) and its rectangle in the font's atlas (texture coordinates, v down).
struct GlyphQuad
{
    glm::vec2 min;
    glm::vec2 max;
    glm::vec2 uvMin;
    glm::vec2 uvMax;
};

// A TrueType font rasterised once into a single-channel atlas, for the printable ASCII range (other
// characters show as '?'). Sizes are line heights: text of size s is s units tall from the highest ascender
// to the lowest descender, whatever the units (screen pixels, metres in the world).
//
// The font lives on the CPU; the renderer uploads its atlas the first time it draws with it.
class Font
{
public:
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Reads and rasterises a .ttf file at `pixelHeight` (the atlas resolution; larger is sharper when text is
    // drawn big). Returns nullptr, with a logged error naming the path, when the file cannot be read or is not
    // a font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& path, float pixelHeight = 48.0f);
    // The game's text font (DejaVu Sans from the system, package fonts-dejavu-core), loaded on first use and
    // kept. nullptr, logged once, when it is not installed.
    static std::shared_ptr<Font> Default();

    const std::string& name() const { return _name; }

    // Width and height of a single line of `text` at `size`.
    glm::vec2 Measure(std::string_view text, float size) const;
    // The glyph rectangles of a single line of `text` at `size`; spaces advance but add no rectangle.
    std::vector<GlyphQuad> Layout(std::string_view text, float size) const;

    // The atlas: one byte of coverage per pixel, rows from the top.
    int atlasWidth() const { return kAtlasSize; }
    int atlasHeight() const { return kAtlasSize; }
    const std::vector<uint8_t>& atlas() const { return _atlas; }

private:
    // Where a glyph sits in the atlas and how it is placed on the line, in atlas pixels.
    struct Glyph
    {
        glm::vec2 atlasMin;
        glm::vec2 atlasMax;
        glm::vec2 offset; // from the pen on the baseline to the glyph's top-left corner
        float advance;
    };

    static constexpr int kAtlasSize = 512;
    static constexpr int kFirstChar = 32;
    static constexpr int kCharCount = 95;

    Font() = default;
    // The glyph index for the next character of UTF-8 text at `at`, which it advances past the character.
    static int NextGlyph(std::string_view text, size_t& at);

    std::string _name;
    float _pixelHeight = 0.0f;
    float _ascent = 0.0f; // baseline below the top of the line, at the atlas's pixel height
    std::vector<uint8_t> _atlas;
    std::vector<Glyph> _glyphs;
};

} // namespace Engine
