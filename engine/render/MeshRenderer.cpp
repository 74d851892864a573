/*
 * Manages a renderer's choice between shared and private material, and keeps it in the active list
 * from OnEnable until OnDisable.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/ActiveList.h"
#include "engine/render/Material.h"

namespace Engine
{

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    _sharedMaterial = std::move(material);
    // Otherwise drawnMaterial() would keep preferring the copy of the previous material.
    _instance.reset();
}

const std::shared_ptr<Material>& MeshRenderer::material()
{
    if (!_instance)
    {
        // Copying the object, not the pointer, keeps the rename below off the shared material.
        _instance = _sharedMaterial ? std::make_shared<Material>(*_sharedMaterial) : std::make_shared<Material>();
        _instance->SetName(_instance->name() + " (Instance)");
    }
    return _instance;
}

const std::vector<MeshRenderer*>& MeshRenderer::ActiveRenderers()
{
    return Detail::ActiveList<MeshRenderer>::Items();
}

void MeshRenderer::OnEnable()
{
    Detail::ActiveList<MeshRenderer>::Add(this);
}

void MeshRenderer::OnDisable()
{
    Detail::ActiveList<MeshRenderer>::Remove(this);
}

} // namespace Engine
