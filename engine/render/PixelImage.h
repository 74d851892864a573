#pragma once

#include <glm/vec4.hpp>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Engine
{

// Pixels read back from a frame: 8-bit RGBA, rows from the top.
struct PixelImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // The pixel at column x, row y from the top; requires 0 <= x < width and 0 <= y < height.
    glm::u8vec4 Pixel(int x, int y) const;
    // Writes a PNG file. Returns false, with a logged error naming the path, when it cannot be written or the
    // image is empty.
    bool SavePng(const std::filesystem::path& path) const;
};

} // namespace Engine
