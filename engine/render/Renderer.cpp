/*
 * Draws a frame in fixed steps into the window or an offscreen target: opaque meshes, blended
 * things from far to near, canvases, then queued screen texts. Both Render overloads lead to
 * RenderInto, which works on one RendererState holding the shader programs, the GPU copies, the
 * quad batch and the text queue. The opaque pass sets transparent meshes aside in a list that the
 * transparent pass completes, sorts and draws. GL state carries over from step to step and from
 * frame to frame, so the order of the passes matters.
 */
#include "engine/render/Renderer.h"

#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/render/RenderMesh.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Gl.h"
#include "engine/render/GpuCache.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/Window.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <set>
#include <variant>

namespace Engine
{

namespace Detail
{

// A line waiting between Renderer::DrawScreenText and the next frame. It owns its characters,
// because the caller's string_view may be gone by then. A null font is resolved to the default one
// at drawing time.
struct ScreenText
{
    std::string text;
    glm::vec2 topLeft;
    float size;
    glm::vec4 color;
    std::shared_ptr<Font> font;
};

// Holds a QuadBatch, so it must be created and destroyed while the GL context is current.
struct RendererState
{
    std::unique_ptr<ShaderProgram> lit;
    std::unique_ptr<ShaderProgram> unlit;
    std::unique_ptr<ShaderProgram> particles;
    std::unique_ptr<ShaderProgram> text;
    std::unique_ptr<UiRenderer> ui;
    GpuCache cache;
    // Shared by particles, world texts and screen texts. Each of them must draw what it adds
    // before the next one starts, because Draw uses a single program and atlas for the whole
    // batch.
    QuadBatch quads;
    std::vector<ScreenText> screenTexts;
    std::set<GLenum> reportedErrors; // each kind of GL error is logged once
    bool reportedNoCamera = false;
};

} // namespace Detail

namespace
{

using Detail::RendererState;

// What every draw of a frame needs to know about the camera.
struct FrameView
{
    glm::mat4 viewProjection;
    // Used only to measure distances for sorting; right and up turn particles and world texts
    // towards the camera.
    glm::vec3 position;
    glm::vec3 right;
    glm::vec3 up;
};

using TransparentDrawable = std::variant<MeshRenderer*, ParticleSystem*, WorldText*>;

// One entry of the back-to-front list. The pointers do not own anything and are used only within
// the frame that collected them.
struct TransparentItem
{
    float distanceSquared;
    TransparentDrawable drawable;
};

bool IsTransparent(const Material& material)
{
    return material.shader() == ShaderKind::UnlitTransparent;
}

// Models on the UI are lit from the upper left, from behind the player who looks at them along +Z; the sun
// of the scene would light them from behind.
constexpr glm::vec3 kUiModelLightDirection{0.35f, -0.45f, 0.8f};

// The size must be positive, which RenderInto checks first. The casts matter: 1920 by 1080 gives
// about 1.78, where integer division would give 1.
FrameView MakeView(Camera& camera, glm::ivec2 size)
{
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    const Transform& pose = camera.transform();
    return {camera.projectionMatrix(aspect) * camera.viewMatrix(), pose.position(), pose.right(), pose.up()};
}

// Opaque and transparent passes share a fixed state at their start; each pass changes only what it needs.
void BeginOpaquePass()
{
    // The previous frame ended in DrawScreenTexts with depth testing off and blending on, so both
    // are set again here. Face culling is not switched on here because DrawMesh decides it for
    // each material.
    Gl::glEnable(GL_DEPTH_TEST);
    Gl::glDepthFunc(GL_LESS);
    Gl::glDepthMask(GL_TRUE);
    Gl::glDisable(GL_BLEND);
    // Meshes are wound clockwise as seen from their front (see Mesh).
    Gl::glFrontFace(GL_CW);
    Gl::glCullFace(GL_BACK);
}

// Leaves the depth test as it finds it: on for the scene's transparent things, off for screen
// texts. Without depth writes, a blended surface cannot hide another one drawn after it.
void BeginBlendedPass()
{
    Gl::glEnable(GL_BLEND);
    // A source alpha of 0.25 gives a quarter of the new colour plus three quarters of what is
    // already there.
    Gl::glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Gl::glDepthMask(GL_FALSE);
}

void Clear(glm::vec4 color)
{
    // glClear obeys the depth mask, and the previous frame left it off. Without this line the old
    // depth values would stay and hide parts of the new frame.
    Gl::glDepthMask(GL_TRUE);
    Gl::glClearColor(color.r, color.g, color.b, color.a);
    Gl::glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void DrawMesh(RendererState& state, const std::shared_ptr<Mesh>& mesh, const Material& material, const glm::mat4& model,
              const Lighting& lighting, const FrameView& view)
{
    const Detail::GpuMesh* gpu = state.cache.Upload(mesh);
    if (gpu == nullptr)
    {
        return;
    }
    const bool lit = material.shader() == ShaderKind::Lit;
    // Unlit and UnlitTransparent share a program; they differ only in the alpha below and in the
    // blending state the caller has set.
    const Detail::ShaderProgram& program = lit ? *state.lit : *state.unlit;
    glm::vec4 color = material.color();
    if (IsTransparent(material))
    {
        // The two alphas multiply: 0.8 in the colour and 0.5 in the material's float give 0.4.
        color.a *= material.GetFloat(Material::kAlpha);
    }
    program.Use();
    program.SetViewProjection(view.viewProjection);
    program.SetModel(model);
    program.SetColor(color);
    if (lit)
    {
        // The inverse transpose keeps normals perpendicular under uneven scale: a model stretched
        // by 2 along x has the x of its normals halved. The lit shader restores their length.
        program.SetNormalMatrix(glm::transpose(glm::inverse(glm::mat3(model))));
        // The shader uses the direction as it comes. The default one is about 1.2 long, so without
        // normalising the diffuse light would be about a fifth too strong.
        program.SetLight(glm::normalize(lighting.direction), lighting.color, lighting.ambient);
    }
    // Set both ways on every draw, because the mesh, particles or glyphs drawn before may have
    // left culling in either state.
    if (material.doubleSided())
    {
        Gl::glDisable(GL_CULL_FACE);
    }
    else
    {
        Gl::glEnable(GL_CULL_FACE);
    }
    Gl::glBindVertexArray(gpu->vertexArray);
    // The null pointer is an offset of zero into the index buffer that belongs to the bound vertex
    // array.
    Gl::glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    Gl::glBindVertexArray(0);
}

void DrawMesh(RendererState& state, MeshRenderer& renderer, const Lighting& lighting, const FrameView& view)
{
    const std::shared_ptr<Material>& material = renderer.drawnMaterial();
    if (!material || !renderer.mesh())
    {
        return;
    }
    DrawMesh(state, renderer.mesh(), *material, renderer.transform().localToWorldMatrix(), lighting, view);
}

// Pure entities with a mesh (bullets, coins, hit effects), drawn with the opaque pass.
void DrawEntityMeshes(RendererState& state, EntityManager& entities, const Lighting& lighting, const FrameView& view)
{
    entities.CreateQuery<const RenderMesh, const LocalToWorld>().ForEach(
        [&](const RenderMesh& renderMesh, const LocalToWorld& localToWorld)
        {
            if (renderMesh.mesh && renderMesh.material)
            {
                DrawMesh(state, renderMesh.mesh, *renderMesh.material, localToWorld.Value, lighting, view);
            }
        });
}

// Builds a camera-facing square for each particle and draws the whole system in one call. Systems
// are sorted as units, so the particles within one blend in the order of its list.
void DrawParticles(RendererState& state, const ParticleSystem& system, const FrameView& view)
{
    for (const Particle& particle : system.particles())
    {
        // Half the size goes each way from the centre: a particle of size 0.5 reaches 0.25 to each
        // side.
        const glm::vec3 right = view.right * (particle.size * 0.5f);
        const glm::vec3 up = view.up * (particle.size * 0.5f);
        const glm::vec3& p = particle.position;
        state.quads.Add({p - right + up, p + right + up, p + right - up, p - right - up}, {0.0f, 0.0f}, {1.0f, 1.0f},
                        particle.color);
    }
    Gl::glDisable(GL_CULL_FACE);
    state.particles->Use();
    state.particles->SetViewProjection(view.viewProjection);
    state.quads.Draw();
}

// Adds one line of glyphs, placing layout coordinates (x right, y down) at origin + right·x + down·y.
void AddGlyphs(Detail::QuadBatch& quads, const Font& font, std::string_view text, float size, glm::vec3 origin,
               glm::vec3 right, glm::vec3 down, glm::vec4 color)
{
    for (const GlyphQuad& glyph : font.Layout(text, size))
    {
        // With y running down, the glyph's min is its top-left corner. A layout point (2, 1) lands
        // two steps of `right` and one step of `down` from the origin.
        const auto at = [&](float x, float y) { return origin + right * x + down * y; };
        quads.Add({at(glyph.min.x, glyph.min.y), at(glyph.max.x, glyph.min.y), at(glyph.max.x, glyph.max.y),
                   at(glyph.min.x, glyph.max.y)},
                  glyph.uvMin, glyph.uvMax, color);
    }
}

// Draws everything AddGlyphs has put in the batch, so all of it must come from this one font's
// atlas.
void DrawGlyphs(RendererState& state, const std::shared_ptr<Font>& font, const glm::mat4& viewProjection)
{
    Gl::glDisable(GL_CULL_FACE);
    // The atlas must be bound to unit 0, the unit SetAtlasUnit points the sampler at.
    Gl::glActiveTexture(GL_TEXTURE0);
    Gl::glBindTexture(GL_TEXTURE_2D, state.cache.Upload(font));
    state.text->Use();
    state.text->SetAtlasUnit();
    state.text->SetViewProjection(viewProjection);
    state.quads.Draw();
}

void DrawWorldText(RendererState& state, const WorldText& label, const FrameView& view)
{
    const std::shared_ptr<Font> font = label.font ? label.font : Font::Default();
    if (!font || label.text.empty())
    {
        return;
    }
    const float size = label.size * label.transform().lossyScale().x;
    const glm::vec2 extent = font->Measure(label.text, size);
    const glm::vec3 down = -view.up;
    // Centred on the object: half the line to the left and half of its height up.
    const glm::vec3 origin = label.transform().position() - view.right * (extent.x * 0.5f) - down * (extent.y * 0.5f);
    AddGlyphs(state.quads, *font, label.text, size, origin, view.right, down, label.color);
    DrawGlyphs(state, font, view.viewProjection);
}

// Squared distances sort in the same order as real ones and need no square root. An object is
// judged by its position alone, however large it is.
float DistanceSquared(const Transform& transform, const FrameView& view)
{
    const glm::vec3 offset = transform.position() - view.position;
    return glm::dot(offset, offset);
}

void DrawOpaque(RendererState& state, const Lighting& lighting, const FrameView& view,
                std::vector<TransparentItem>& transparent)
{
    BeginOpaquePass();
    for (MeshRenderer* renderer : MeshRenderer::ActiveRenderers())
    {
        if (Canvas::RootOf(renderer->gameObject()) != nullptr)
        {
            continue; // a model on the UI, drawn with its canvas
        }
        const std::shared_ptr<Material>& material = renderer->drawnMaterial();
        if (material && IsTransparent(*material))
        {
            // Drawing now would blend over an unfinished scene, so the mesh waits for
            // DrawTransparent. A renderer without a material goes on to DrawMesh, which skips it.
            transparent.push_back({DistanceSquared(renderer->transform(), view), renderer});
            continue;
        }
        DrawMesh(state, *renderer, lighting, view);
    }
}

// Systems without particles are left out here, while a label without text is dropped later by
// DrawWorldText.
void CollectBlended(const FrameView& view, std::vector<TransparentItem>& transparent)
{
    for (ParticleSystem* system : ParticleSystem::ActiveSystems())
    {
        if (system->particleCount() > 0)
        {
            transparent.push_back({DistanceSquared(system->transform(), view), system});
        }
    }
    for (WorldText* label : WorldText::ActiveTexts())
    {
        transparent.push_back({DistanceSquared(label->transform(), view), label});
    }
}

void DrawTransparent(RendererState& state, const Lighting& lighting, const FrameView& view,
                     std::vector<TransparentItem>& transparent)
{
    // The list already holds the transparent meshes from DrawOpaque, so at equal distance they are
    // drawn before particle systems, and those before texts. Squared distances 4, 25 and 9 are
    // drawn as 25, 9, 4.
    CollectBlended(view, transparent);
    // Farthest first, so nearer things blend over farther ones; stable keeps enable order among equals.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const TransparentItem& a, const TransparentItem& b)
                     { return a.distanceSquared > b.distanceSquared; });
    BeginBlendedPass();
    for (const TransparentItem& item : transparent)
    {
        // The last branch takes whatever is neither a mesh nor a particle system, so a new type in
        // TransparentDrawable needs its own branch before it.
        std::visit(
            [&](auto* drawable)
            {
                using Kind = std::remove_pointer_t<decltype(drawable)>;
                if constexpr (std::is_same_v<Kind, MeshRenderer>)
                {
                    DrawMesh(state, *drawable, lighting, view);
                }
                else if constexpr (std::is_same_v<Kind, ParticleSystem>)
                {
                    DrawParticles(state, *drawable, view);
                }
                else
                {
                    DrawWorldText(state, *drawable, view);
                }
            },
            item.drawable);
    }
}

void DrawScreenTexts(RendererState& state, glm::ivec2 size)
{
    // Passing the height as the bottom edge turns y downwards: at 800 by 600, (0, 0) maps to the
    // top-left corner and (800, 600) to the bottom-right.
    const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(size.x), static_cast<float>(size.y), 0.0f);
    // Depth left by the scene or by models on the UI could otherwise hide the texts.
    Gl::glDisable(GL_DEPTH_TEST);
    BeginBlendedPass();
    for (const Detail::ScreenText& line : state.screenTexts)
    {
        const std::shared_ptr<Font> font = line.font ? line.font : Font::Default();
        if (!font)
        {
            continue;
        }
        AddGlyphs(state.quads, *font, line.text, line.size, glm::vec3(line.topLeft, 0.0f), {1.0f, 0.0f, 0.0f},
                  {0.0f, 1.0f, 0.0f}, line.color);
        // Drawn line by line, because each line may use another font and so another atlas.
        DrawGlyphs(state, font, pixels);
    }
    // A queued line lasts for one frame, whether that frame goes to the window or to a target.
    // Text that should stay must be queued again each time.
    state.screenTexts.clear();
}

void ReportGlErrors(RendererState& state)
{
    // GL may hold several error flags, and each call returns and clears one, so the loop runs
    // until none is left.
    for (GLenum error = Gl::glGetError(); error != GL_NO_ERROR; error = Gl::glGetError())
    {
        if (state.reportedErrors.insert(error).second)
        {
            Log::Error(Format("Renderer: OpenGL error {0} during a frame", {Gl::Hex(error)}));
        }
    }
}

} // namespace

std::unique_ptr<Renderer> Renderer::Create(Window& window)
{
    namespace Sources = Detail::ShaderSources;
    auto state = std::make_unique<RendererState>();
    state->lit = Detail::ShaderProgram::Create("lit", Sources::kMeshVertex, Sources::kLitFragment);
    state->unlit = Detail::ShaderProgram::Create("unlit", Sources::kMeshVertex, Sources::kUnlitFragment);
    state->particles = Detail::ShaderProgram::Create("particles", Sources::kQuadVertex, Sources::kParticleFragment);
    state->text = Detail::ShaderProgram::Create("text", Sources::kQuadVertex, Sources::kTextFragment);
    state->ui = Detail::UiRenderer::Create();
    // Checked only after every program has been tried, so one run logs the errors of all the
    // shaders that fail. The parts that did build are freed with the state.
    if (!state->lit || !state->unlit || !state->particles || !state->text || !state->ui)
    {
        return nullptr;
    }
    // make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<Renderer>(new Renderer(window, std::move(state)));
}

Renderer::Renderer(Window& window, std::unique_ptr<Detail::RendererState> state)
    : _window(window), _state(std::move(state))
{
}

// Defaulted here, where RendererState is a complete type; the header only declares it, and
// unique_ptr could not delete it there.
Renderer::~Renderer() = default;

void Renderer::Render()
{
    // Framebuffer 0 is the window's own. Its size is asked for on every frame, so a resize takes
    // effect at once.
    RenderInto(0, _window.drawableSize());
}

void Renderer::Render(RenderTarget& target)
{
    RenderInto(target.framebuffer(), target.size());
}

void Renderer::DrawScreenText(std::string_view text, glm::vec2 topLeft, float size, glm::vec4 color,
                              std::shared_ptr<Font> font)
{
    _state->screenTexts.push_back({std::string(text), topLeft, size, color, std::move(font)});
}

PixelImage Renderer::ReadPixels() const
{
    return Detail::ReadFramebuffer(0, _window.drawableSize());
}

bool Renderer::Screenshot(const std::filesystem::path& path) const
{
    return ReadPixels().SavePng(path);
}

void Renderer::RenderInto(uint32_t framebuffer, glm::ivec2 size)
{
    // A minimised window has no pixels to draw.
    if (size.x <= 0 || size.y <= 0)
    {
        return;
    }
    RendererState& state = *_state;
    // 1. The target, and GPU copies of assets that are gone released.
    state.cache.ReleaseUnused();
    Gl::glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // GL keeps the last viewport, so it is set again whenever the target or its size may have
    // changed.
    Gl::glViewport(0, 0, size.x, size.y);
    // 2. The scene from the main camera, which first takes the live virtual camera's pose.
    if (Camera* camera = Camera::main())
    {
        // Must come before MakeView, which reads the camera's pose.
        camera->UpdateView();
        Clear(camera->clearColor);
        const FrameView view = MakeView(*camera, size);
        std::vector<TransparentItem> transparent;
        DrawOpaque(state, lighting, view, transparent);
        if (_entities != nullptr)
        {
            // Must run before DrawTransparent: these meshes write the depth that blended things
            // are tested against, and those blend over their colours.
            DrawEntityMeshes(state, *_entities, lighting, view);
        }
        DrawTransparent(state, lighting, view, transparent);
    }
    else
    {
        // The flag is not reset, so the warning appears once in the renderer's lifetime even if a
        // camera comes and goes.
        if (!state.reportedNoCamera)
        {
            state.reportedNoCamera = true;
            Log::Warning("Renderer: no active camera; frames show only the UI and screen texts");
        }
        Clear(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    }
    // 3. The UI canvases over the scene, with the models placed on them.
    Lighting uiLighting = lighting;
    // Changes a copy, so the scene keeps its sun; the light's colour and the ambient light are
    // shared with it.
    uiLighting.direction = kUiModelLightDirection;
    state.ui->Draw(
        state.cache, size,
        [&state, &uiLighting](const MeshRenderer& renderer, const glm::mat4& model, const glm::mat4& viewProjection)
        {
            const std::shared_ptr<Material>& material = renderer.drawnMaterial();
            if (!material || !renderer.mesh())
            {
                return;
            }
            // Culling as in the scene: meshes are wound clockwise as seen from their front.
            Gl::glFrontFace(GL_CW);
            Gl::glCullFace(GL_BACK);
            if (IsTransparent(*material))
            {
                // UiRenderer switches blending off before it calls this and restores its own state
                // afterwards, so the change lasts for this model only.
                BeginBlendedPass();
            }
            // DrawMesh reads only the matrix; the position and axes just fill the struct.
            const FrameView view{viewProjection, glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f),
                                 glm::vec3(0.0f, 1.0f, 0.0f)};
            DrawMesh(state, renderer.mesh(), *material, model, uiLighting, view);
        });
    // 4. Screen texts over everything.
    DrawScreenTexts(state, size);
    // Comes last so that it gathers the errors of every step above.
    ReportGlErrors(state);
}

} // namespace Engine
