/*
 * Builds a renderer's mesh and material from its authored settings and lists the renderer for
 * drawing while it is enabled. Two materials tie the methods together: the shared one and the copy
 * made from it on demand. The silhouette blend in LateUpdate writes to the copy when there is one,
 * while conversion hands the shared material to the entity.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/conversion/GameObjectConversionSystem.h"
#include "engine/ecs/EntityManager.h"
#include "engine/render/ActiveList.h"
#include "engine/render/RenderMesh.h"
#include "engine/scene/GameObject.h"

#include <glm/common.hpp>

#include <algorithm>

namespace Engine
{

void MeshRenderer::OnFieldsRead()
{
    if (shape != PrimitiveShape::None)
    {
        SetMesh(PrimitiveMeshes::OfShape(shape, size));
    }
    auto authored = std::make_shared<Material>(shader, color, gameObject().name());
    authored->SetDoubleSided(doubleSided);
    for (const MaterialFloatProperty& property : floatProperties)
    {
        authored->SetFloat(property.name, property.value);
    }
    for (const MaterialColorProperty& property : colorProperties)
    {
        authored->SetColor(property.name, property.value);
    }
    SetSharedMaterial(std::move(authored));
    // The constructor switched LateUpdate off and reading the field does not switch it on, so the
    // setter must run for an authored silhouette to be blended.
    SetShowSilhouette(_silhouette.showSilhouette);
}

void MeshRenderer::SetShowSilhouette(bool show)
{
    _silhouette.showSilhouette = show;
    SetLateUpdateWanted(show);
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    _sharedMaterial = std::move(material);
    _instance.reset();
}

// The reference is to the member itself, which SetSharedMaterial empties, so copy the pointer to
// hold on to the material.
const std::shared_ptr<Material>& MeshRenderer::material()
{
    if (!_instance)
    {
        _instance = _sharedMaterial ? std::make_shared<Material>(*_sharedMaterial) : std::make_shared<Material>();
        _instance->SetName(_instance->name() + " (Instance)");
    }
    return _instance;
}

const std::vector<MeshRenderer*>& MeshRenderer::ActiveRenderers()
{
    return Detail::ActiveList<MeshRenderer>::Items();
}

void MeshRenderer::Convert(Entity entity, EntityManager& dstManager, GameObjectConversionSystem& conversionSystem)
{
    if (conversionSystem.InjectsGameObjects() || !_mesh)
    {
        return;
    }
    dstManager.Add(entity, RenderMesh{_mesh, _sharedMaterial});
}

void MeshRenderer::OnEnable()
{
    Detail::ActiveList<MeshRenderer>::Add(this);
}

void MeshRenderer::OnDisable()
{
    Detail::ActiveList<MeshRenderer>::Remove(this);
}

void MeshRenderer::LateUpdate()
{
    const std::shared_ptr<Material>& drawn = drawnMaterial();
    if (!_silhouette.showSilhouette || !drawn || !drawn->HasProperty(kSilhouetteStrength) ||
        !drawn->HasProperty(kSilhouetteColor))
    {
        return;
    }
    const float strength = std::clamp(drawn->GetFloat(kSilhouetteStrength), 0.0f, 1.0f);
    // Starting from the color setting rather than the material's current colour keeps frames from
    // adding up: a channel going from 1 towards 0 at strength 0.5 stays at 0.5 instead of sinking
    // to 0.25.
    drawn->SetColor(glm::mix(color, drawn->GetColor(kSilhouetteColor), strength));
}

} // namespace Engine
