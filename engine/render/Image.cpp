/*
 * Reads single pixels from an RGBA image, four bytes each in rows without padding, and writes the
 * image out as a PNG file.
 */
#include "engine/render/Image.h"

#include "engine/core/Log.h"

#include <stb_image_write.h>

#include <cassert>

namespace Engine
{

glm::u8vec4 Image::Pixel(int x, int y) const
{
    assert(x >= 0 && x < width && y >= 0 && y < height && "Image::Pixel: outside the image");
    // For width 4, pixel (2, 1) starts at byte (1 * 4 + 2) * 4 = 24. Widening before multiplying
    // avoids int overflow.
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

bool Image::SavePng(const std::filesystem::path& path) const
{
    if (width <= 0 || height <= 0)
    {
        Log::Error(Format("Image: nothing to write to {0}: the image is empty", {path.string()}));
        return false;
    }
    if (stbi_write_png(path.string().c_str(), width, height, 4, rgba.data(), width * 4) == 0)
    {
        Log::Error(Format("Image: cannot write {0}", {path.string()}));
        return false;
    }
    return true;
}

} // namespace Engine
