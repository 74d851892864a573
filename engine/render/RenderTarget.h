#pragma once

#include "engine/render/PixelImage.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>

namespace Engine
{

// An offscreen framebuffer (8-bit RGBA colour and a depth buffer) the renderer can draw into instead of the
// window: tests, thumbnails. Requires the window's GL context to be current while it lives.
class RenderTarget
{
public:
    // nullptr, with a logged error, for a size below 1 pixel or when the driver refuses the framebuffer.
    static std::unique_ptr<RenderTarget> Create(int width, int height);
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    glm::ivec2 size() const { return _size; }
    // What was last drawn into it.
    PixelImage ReadPixels() const;

    // The GL framebuffer name, for the renderer.
    uint32_t framebuffer() const { return _framebuffer; }

private:
    explicit RenderTarget(glm::ivec2 size) : _size(size) {}

    glm::ivec2 _size;
    uint32_t _framebuffer = 0;
    uint32_t _color = 0;
    uint32_t _depth = 0;
};

namespace Detail
{
// Reads the colour of a framebuffer (0: the window's) of the given size, rows turned to run from the top.
PixelImage ReadFramebuffer(uint32_t framebuffer, glm::ivec2 size);
} // namespace Detail

} // namespace Engine
