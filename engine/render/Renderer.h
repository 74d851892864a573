#pragma once

#include "engine/render/PixelImage.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class EntityManager;
class Font;
class RenderTarget;
class Window;

namespace Detail
{
struct RendererState;
}

// One directional light (the sun) and an even ambient light: enough for primitive shapes to read as 3D.
struct Lighting
{
    glm::vec3 direction{0.3f, -1.0f, 0.6f}; // the way the light travels; normalised when drawn
    glm::vec3 color{0.7f};
    glm::vec3 ambient{0.45f};
};

// Draws the scene from the main camera (Camera::main), each frame:
//  1. opaque meshes: every active MeshRenderer whose material is Lit or Unlit;
//  2. transparent things, farthest from the camera first: UnlitTransparent meshes, particle systems and world
//     texts, blended over what is already drawn and tested against (not written to) the depth buffer;
//  3. the UI: every active canvas's images and texts (see UiRenderer), over the scene;
//  4. the screen texts queued since the last frame, over everything.
// Without a main camera only the UI and the screen texts are drawn, over black.
//
// Requires the window's GL context to be current (it is, on the thread that made the window); the renderer
// must be destroyed before the window.
class Renderer
{
public:
    // Compiles the built-in shaders. nullptr, with the compiler's logged error, when one does not build.
    static std::unique_ptr<Renderer> Create(Window& window);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    Lighting lighting;

    // The entities whose RenderMesh components are drawn with the scene; nullptr draws scene objects only.
    void SetEntities(EntityManager* entities) { _entities = entities; }

    // Draws a frame into the window's back buffer (show it with Window::SwapBuffers).
    void Render();
    // Draws a frame into an offscreen target.
    void Render(RenderTarget& target);

    // Queues a line of text for the next frame, in the target's pixels (x right, y down from the top-left
    // corner), `size` pixels tall. nullptr draws with Font::Default().
    void DrawScreenText(std::string_view text, glm::vec2 topLeft, float size, glm::vec4 color,
                        std::shared_ptr<Font> font = nullptr);

    // The window's back buffer as last drawn; read it before SwapBuffers, after which it is undefined.
    PixelImage ReadPixels() const;
    // ReadPixels saved as a PNG file, for people checking frames. False, with a logged error, on failure.
    bool Screenshot(const std::filesystem::path& path) const;

private:
    Renderer(Window& window, std::unique_ptr<Detail::RendererState> state);
    void RenderInto(uint32_t framebuffer, glm::ivec2 size);

    Window& _window;
    EntityManager* _entities = nullptr;
    std::unique_ptr<Detail::RendererState> _state;
};

} // namespace Engine
