/*
 * Builds an offscreen framebuffer from two renderbuffers, and copies a framebuffer's colour back
 * to the CPU. Create hands out a target only once the driver reports it complete; the target owns
 * its three GL names and deletes them in its destructor. ReadFramebuffer is separate from the
 * class so that the window's framebuffer, name 0, can be read the same way.
 */
#include "engine/render/RenderTarget.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

#include <algorithm>

namespace Engine
{

std::unique_ptr<RenderTarget> RenderTarget::Create(int width, int height)
{
    if (width < 1 || height < 1)
    {
        Log::Error(
            Format("RenderTarget: {0}x{1} is not a drawable size", {std::to_string(width), std::to_string(height)}));
        return nullptr;
    }
    // The object owns the names from here on, so the early return below frees them through the
    // destructor. The private constructor rules out make_unique.
    std::unique_ptr<RenderTarget> target(new RenderTarget({width, height}));
    Gl::glGenFramebuffers(1, &target->_framebuffer);
    Gl::glGenRenderbuffers(1, &target->_color);
    Gl::glGenRenderbuffers(1, &target->_depth);
    Gl::glBindRenderbuffer(GL_RENDERBUFFER, target->_color);
    Gl::glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    Gl::glBindRenderbuffer(GL_RENDERBUFFER, target->_depth);
    Gl::glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    Gl::glBindFramebuffer(GL_FRAMEBUFFER, target->_framebuffer);
    Gl::glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target->_color);
    Gl::glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target->_depth);
    const GLenum status = Gl::glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Unbound before the status is examined, so both outcomes leave the window's framebuffer
    // bound.
    Gl::glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE)
    {
        Log::Error(Format("RenderTarget: the driver refuses a {0}x{1} framebuffer (status {2})",
                          {std::to_string(width), std::to_string(height), Gl::Hex(status)}));
        return nullptr;
    }
    return target;
}

RenderTarget::~RenderTarget()
{
    Gl::glDeleteFramebuffers(1, &_framebuffer);
    Gl::glDeleteRenderbuffers(1, &_color);
    Gl::glDeleteRenderbuffers(1, &_depth);
}

PixelImage RenderTarget::ReadPixels() const
{
    return Detail::ReadFramebuffer(_framebuffer, _size);
}

PixelImage Detail::ReadFramebuffer(uint32_t framebuffer, glm::ivec2 size)
{
    // The cast comes first so that the product is computed in size_t rather than int.
    PixelImage image{size.x, size.y, std::vector<uint8_t>(static_cast<size_t>(size.x) * size.y * 4)};
    Gl::glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Rows must be packed tightly to fit the buffer: with an alignment of 8, a 3-pixel row of 12
    // bytes would be padded to 16.
    Gl::glPixelStorei(GL_PACK_ALIGNMENT, 1);
    Gl::glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL's rows start at the bottom.
    const size_t row = static_cast<size_t>(size.x) * 4;
    // Swaps rows from the outside in. With 3 rows only rows 0 and 2 change places; the middle one
    // is already right.
    for (int y = 0; y < size.y / 2; ++y)
    {
        std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((size.y - 1 - y) * row));
    }
    return image;
}

} // namespace Engine
