/*
 * Turns a TrueType file into a baked glyph atlas and lays out single lines of text against it.
 * Load fills the atlas, the glyph table and the ascent once; Measure and Layout then only read
 * them. Both walk the text through NextGlyph, so they agree on which glyph each character gets,
 * and both work in atlas pixels and scale to the requested size at the end.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"
#include "engine/io/File.h"

#include <glm/common.hpp>

#include <stb_truetype.h>

namespace Engine
{

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path, float pixelHeight)
{
    const File::LoadResult file = File::LoadText(path);
    if (!file.text)
    {
        Log::Error(Format("Font: {0}", {file.error}));
        return nullptr;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.text->data());
    // The font info keeps pointing into the file's bytes, so the loaded file must stay alive until
    // the last call that uses info.
    stbtt_fontinfo info;
    const int offset = stbtt_GetFontOffsetForIndex(bytes, 0);
    if (offset < 0 || stbtt_InitFont(&info, bytes, offset) == 0)
    {
        Log::Error(Format("Font: {0} is not a TrueType font", {path.string()}));
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->_name = path.stem().string();
    font->_pixelHeight = pixelHeight;
    font->_atlas.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    std::vector<stbtt_bakedchar> baked(kCharCount);
    // A positive result is the first unused row; zero or less means not every glyph fitted.
    if (stbtt_BakeFontBitmap(bytes, offset, pixelHeight, font->_atlas.data(), kAtlasSize, kAtlasSize, kFirstChar,
                             kCharCount, baked.data()) <= 0)
    {
        Log::Error(Format("Font: {0} at {1} px does not fit a {2} px atlas",
                          {path.string(), std::to_string(pixelHeight), std::to_string(kAtlasSize)}));
        return nullptr;
    }
    // Glyphs are stored in character order from kFirstChar, which is what lets NextGlyph's result
    // index this table directly.
    for (const stbtt_bakedchar& glyph : baked)
    {
        font->_glyphs.push_back({{glyph.x0, glyph.y0}, {glyph.x1, glyph.y1}, {glyph.xoff, glyph.yoff}, glyph.xadvance});
    }
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    font->_ascent = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, pixelHeight);
    return font;
}

std::shared_ptr<Font> Font::Default()
{
    static bool tried = false;
    static std::shared_ptr<Font> font;
    if (!tried)
    {
        // Set before loading, so a failed load is remembered too and is neither retried nor logged
        // again.
        tried = true;
        font = Load(kDefaultFontPath);
    }
    return font;
}

int Font::NextGlyph(std::string_view text, size_t& at)
{
    // The caller must ensure at < text.size(). At least one byte is consumed per call, so the
    // loops over text end even on malformed UTF-8.
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80)
    {
        // 'A' (65) gives index 33; control characters and 127 fall outside the range and give the
        // index of '?', 31.
        return lead >= kFirstChar && lead < kFirstChar + kCharCount ? lead - kFirstChar : '?' - kFirstChar;
    }
    // A character outside ASCII: skip its continuation bytes and show one '?'.
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
    {
        ++at;
    }
    return '?' - kFirstChar;
}

glm::vec2 Font::Measure(std::string_view text, float size) const
{
    float width = 0.0f;
    for (size_t at = 0; at < text.size();)
    {
        width += _glyphs[NextGlyph(text, at)].advance;
    }
    return {width * size / _pixelHeight, size};
}

std::vector<GlyphQuad> Font::Layout(std::string_view text, float size) const
{
    std::vector<GlyphQuad> quads;
    const float scale = size / _pixelHeight;
    const float texel = 1.0f / static_cast<float>(kAtlasSize);
    // The pen runs along the baseline, which lies the ascent below the line's top, so resulting y
    // values count down from that top.
    glm::vec2 pen(0.0f, _ascent);
    for (size_t at = 0; at < text.size();)
    {
        const Glyph& glyph = _glyphs[NextGlyph(text, at)];
        // Corners on whole atlas pixels, so text drawn at the atlas's own size stays sharp.
        const glm::vec2 min = glm::floor(pen + glyph.offset + 0.5f);
        const glm::vec2 max = min + glyph.atlasMax - glyph.atlasMin;
        // Glyphs without area, such as the space, are skipped here but still move the pen below.
        if (max.x > min.x && max.y > min.y)
        {
            quads.push_back({min * scale, max * scale, glyph.atlasMin * texel, glyph.atlasMax * texel});
        }
        pen.x += glyph.advance;
    }
    return quads;
}

} // namespace Engine
