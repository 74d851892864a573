#pragma once

#include "engine/scene/Behaviour.h"

#include <memory>
#include <vector>

namespace Engine
{

class Material;
class Mesh;

// Draws a mesh with a material at its object's transform, while it is enabled and its object active.
//
// The shared material is the one assigned, usually shared by many renderers: changing it changes them all.
// material() gives this renderer its own copy, made on the first call from the shared material; from then on
// the renderer draws its copy and later changes to the shared material no longer reach it (until a new shared
// material is assigned, which drops the copy).
class MeshRenderer : public Behaviour
{
public:
    const std::shared_ptr<Mesh>& mesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

    const std::shared_ptr<Material>& sharedMaterial() const { return _sharedMaterial; }
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // This renderer's own copy of its material, made on demand (named "<shared name> (Instance)"). Without a
    // shared material the copy starts as a default lit white material.
    const std::shared_ptr<Material>& material();
    // What the renderer draws with: its own copy when it has one, else the shared material (may be null:
    // nothing is drawn).
    const std::shared_ptr<Material>& drawnMaterial() const { return _instance ? _instance : _sharedMaterial; }

    // The renderers that draw this frame, in the order they were enabled.
    static const std::vector<MeshRenderer*>& ActiveRenderers();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Mesh> _mesh;
    std::shared_ptr<Material> _sharedMaterial;
    std::shared_ptr<Material> _instance;
};

} // namespace Engine
