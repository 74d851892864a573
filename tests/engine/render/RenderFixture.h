#pragma once

#include "engine/scene/SceneFixture.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelImage.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

// Pixels print as numbers in failure messages (found by argument-dependent lookup, so inside glm).
namespace glm
{
inline std::ostream& operator<<(std::ostream& out, u8vec4 pixel)
{
    return out << "(" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b) << ", " << int(pixel.a) << ")";
}
} // namespace glm

// Draws real frames offscreen: one window (its GL context), renderer and portrait 90x160 target per test
// suite, and a fresh scene per test. Without a GL driver every test is skipped with the reason.
class RenderFixture : public SceneFixture
{
protected:
    static constexpr int kWidth = 90;
    static constexpr int kHeight = 160;
    // Exactly representable in 8 bits, so the cleared pixels compare equal.
    static constexpr glm::vec4 kClearColor{0.0f, 0.2f, 0.4f, 1.0f};
    static constexpr glm::u8vec4 kClearPixel{0, 51, 102, 255};

    static void SetUpTestSuite()
    {
        PrepareEnvironment();
        failure.clear();
        Engine::Log::SetSink([](Engine::LogLevel level, std::string_view message)
                             { failure += level == Engine::LogLevel::Error ? std::string(message) + "; " : ""; });
        window = Engine::Window::Create();
        renderer = window ? Engine::Renderer::Create(*window) : nullptr;
        target = renderer ? Engine::RenderTarget::Create(kWidth, kHeight) : nullptr;
        Engine::Log::SetSink(nullptr);
    }

    static void TearDownTestSuite()
    {
        target.reset();
        renderer.reset();
        window.reset();
    }

    void SetUp() override
    {
        SceneFixture::SetUp();
        if (!target)
        {
            GTEST_SKIP() << "no OpenGL context for render tests: " << failure;
        }
        renderer->lighting = Engine::Lighting{};
    }

    // An offscreen test needs SDL's offscreen video driver (ctest sets it) and a runtime folder for the
    // Wayland probe; either is supplied when missing, without overriding a given one.
    static void PrepareEnvironment()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (std::getenv("XDG_RUNTIME_DIR") == nullptr)
        {
            static char folder[] = "/tmp/outpost-runtime-XXXXXX";
            if (mkdtemp(folder) != nullptr)
            {
                setenv("XDG_RUNTIME_DIR", folder, 0);
            }
        }
    }

    static Engine::Scene& scene() { return Engine::SceneManager::activeScene(); }

    // The main camera at `position`, looking along +Z unless turned.
    static Engine::Camera* MakeCamera(glm::vec3 position = {0.0f, 0.0f, -5.0f},
                                      glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
    {
        Engine::GameObject* object = scene().CreateGameObject("Camera");
        object->transform().SetPosition(position);
        object->transform().SetRotation(rotation);
        auto* camera = object->AddComponent<Engine::Camera>();
        camera->clearColor = kClearColor;
        return camera;
    }

    static Engine::MeshRenderer* MakeBox(glm::vec3 position, std::shared_ptr<Engine::Material> material,
                                         const std::string& name = "Box")
    {
        Engine::GameObject* object = scene().CreateGameObject(name);
        object->transform().SetPosition(position);
        auto* renderer = object->AddComponent<Engine::MeshRenderer>();
        renderer->SetMesh(Engine::PrimitiveMeshes::Box());
        renderer->SetSharedMaterial(std::move(material));
        return renderer;
    }

    static std::shared_ptr<Engine::Material> Unlit(glm::vec4 color)
    {
        return std::make_shared<Engine::Material>(Engine::ShaderKind::Unlit, color);
    }

    // Renders one frame into the offscreen target and reads it back.
    static Engine::PixelImage DrawFrame()
    {
        renderer->Render(*target);
        return target->ReadPixels();
    }

    static glm::u8vec4 Centre(const Engine::PixelImage& image)
    {
        return image.Pixel(image.width / 2, image.height / 2);
    }

    static inline std::unique_ptr<Engine::Window> window;
    static inline std::unique_ptr<Engine::Renderer> renderer;
    static inline std::unique_ptr<Engine::RenderTarget> target;
    static inline std::string failure;
};
