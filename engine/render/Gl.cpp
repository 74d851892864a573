/*
 * Fills the table of OpenGL function pointers through SDL and offers small helpers over it; Load
 * must succeed, with a context current, before FloatAttribute is called.
 */
#include "engine/render/Gl.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <cstdio>

namespace Engine::Gl
{

bool Load()
{
// Expanded once per listed function; the return leaves Load itself, so names after the first
// missing one are not looked up.
#define OUTPOST_GL_LOAD(type, name)                                                                                    \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));                                                       \
    if (name == nullptr)                                                                                               \
    {                                                                                                                  \
        Log::Error(Format("OpenGL: the driver has no {0}", {#name}));                                                  \
        return false;                                                                                                  \
    }
    OUTPOST_GL_FUNCTIONS(OUTPOST_GL_LOAD)
#undef OUTPOST_GL_LOAD
    return true;
}

void FloatAttribute(GLuint location, GLint components, GLsizei stride, size_t offset)
{
    glEnableVertexAttribArray(location);
    // With an array buffer bound, OpenGL reads this pointer argument as a byte offset into that
    // buffer, hence the cast.
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

std::string Hex(GLenum value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

} // namespace Engine::Gl
