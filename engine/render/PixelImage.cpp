/*
 * Reads single pixels from tightly packed RGBA bytes and writes the whole buffer out as a PNG.
 */
#include "engine/render/PixelImage.h"

#include "engine/core/Log.h"

#include <stb_image_write.h>

#include <cassert>

namespace Engine
{

glm::u8vec4 PixelImage::Pixel(int x, int y) const
{
    assert(x >= 0 && x < width && y >= 0 && y < height && "PixelImage::Pixel: outside the image");
    // Widening before multiplying avoids int overflow on large images. At width 10, pixel (3, 2)
    // starts at byte (2 * 10 + 3) * 4 = 92.
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

bool PixelImage::SavePng(const std::filesystem::path& path) const
{
    if (width <= 0 || height <= 0)
    {
        Log::Error(Format("PixelImage: nothing to write to {0}: the image is empty", {path.string()}));
        return false;
    }
    // The last argument is the row stride in bytes; zero returned means failure.
    if (stbi_write_png(path.string().c_str(), width, height, 4, rgba.data(), width * 4) == 0)
    {
        Log::Error(Format("PixelImage: cannot write {0}", {path.string()}));
        return false;
    }
    return true;
}

} // namespace Engine
