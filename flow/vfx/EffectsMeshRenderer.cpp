/*
 * Gives an object a generated mesh and a new material built from authored settings, then tints
 * that material by its silhouette properties. Awake does the building; LateUpdate recomputes the
 * base colour from `color` and the current strength, so a change of strength alone shows up as a
 * tint.
 */
#include "flow/vfx/EffectsMeshRenderer.h"

#include "engine/render/Material.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/GameObject.h"

#include <glm/common.hpp>

#include <algorithm>

namespace VFX
{

namespace
{

std::shared_ptr<Engine::Mesh> MakeMesh(EffectsMeshShape shape, glm::vec3 size)
{
    namespace Shapes = Engine::PrimitiveMeshes;
    // size.x is the diameter of the round shapes: size (1, 2, 1) gives a cylinder of radius 0.5
    // and height 2.
    const float radius = size.x * 0.5f;
    switch (shape)
    {
    case EffectsMeshShape::None:
        return nullptr;
    case EffectsMeshShape::Box:
        return Shapes::Box(size);
    case EffectsMeshShape::Plane:
        return Shapes::Plane(size.x, size.z);
    case EffectsMeshShape::Sphere:
        return Shapes::Sphere(radius);
    case EffectsMeshShape::Cylinder:
        return Shapes::Cylinder(radius, size.y);
    case EffectsMeshShape::Cone:
        return Shapes::Cone(radius, size.y);
    case EffectsMeshShape::Capsule:
        // The height is kept at least the diameter: size.x 2 with size.y 1 gives radius 1 and
        // height 2.
        return Shapes::Capsule(radius, std::max(size.y, size.x));
    }
    return nullptr;
}

Engine::ShaderKind ShaderOf(EffectsMaterialShader shader)
{
    switch (shader)
    {
    case EffectsMaterialShader::Lit:
        return Engine::ShaderKind::Lit;
    case EffectsMaterialShader::Unlit:
        return Engine::ShaderKind::Unlit;
    case EffectsMaterialShader::UnlitTransparent:
        return Engine::ShaderKind::UnlitTransparent;
    }
    return Engine::ShaderKind::Lit;
}

} // namespace

void EffectsMeshRenderer::Awake()
{
    // With None the renderer's mesh is left as it is, not replaced by a null one.
    if (shape != EffectsMeshShape::None)
    {
        SetMesh(MakeMesh(shape, size));
    }
    auto material = std::make_shared<Engine::Material>(ShaderOf(shader), color, gameObject().name());
    material->SetDoubleSided(doubleSided);
    for (const EffectsFloatProperty& property : floatProperties)
    {
        material->SetFloat(property.name, property.value);
    }
    for (const EffectsColorProperty& property : colorProperties)
    {
        material->SetColor(property.name, property.value);
    }
    SetSharedMaterial(std::move(material));
}

void EffectsMeshRenderer::LateUpdate()
{
    const std::shared_ptr<Engine::Material>& material = drawnMaterial();
    if (!showSilhouette || !material || !material->HasProperty(kSilhouetteStrength) ||
        !material->HasProperty(kSilhouetteColor))
    {
        return;
    }
    const float strength = std::clamp(material->GetFloat(kSilhouetteStrength), 0.0f, 1.0f);
    // Mixing from `color`, not from the material's current colour, keeps the tint from building up
    // frame by frame; strength 0 brings back `color`.
    material->SetColor(glm::mix(color, material->GetColor(kSilhouetteColor), strength));
}

} // namespace VFX
