#pragma once

#include "engine/content/Fields.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialProperty.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <vector>

namespace Engine
{

class Mesh;

// Draws a mesh with a material at its object's transform, while it is enabled and its object active.
//
// The shared material is the one assigned, usually shared by many renderers: changing it changes them all.
// material() gives this renderer its own copy, made on the first call from the shared material; from then on
// the renderer draws its copy and later changes to the shared material no longer reach it (until a new shared
// material is assigned, which drops the copy).
//
// Authored in content (the hero's body, the base, a rock, the ground, an effect's parts), the renderer makes
// its own mesh and material once its fields are read: a primitive `shape` of `size` (see
// PrimitiveMeshes::OfShape; None leaves the mesh to code, for meshes built at run time) and a material of
// `shader` and `color`, `doubleSided`, with the authored float and colour properties. A renderer made in
// code is given its mesh and material by code (SetMesh, SetSharedMaterial); the authored settings are not
// read for it.
//
// With `showSilhouette` (authored, or SetShowSilhouette), the built-in shaders (which know no silhouette) are
// stood in for: after every frame's updates the main colour is blended from `color` towards
// "_Silhouette_Color" by "_Silhouette_Strength", so a flash tweened on those properties shows on screen.
// Without it the renderer has nothing to do in LateUpdate and is left out of that walk (a crowd of enemies
// has thousands of renderers).
//
// On a template that becomes pure entities (bullets, coins) the renderer's entity gets a RenderMesh with its
// mesh and shared material, so it is drawn from the entity; where the objects stay beside their entities,
// the object draws itself.
class MeshRenderer : public Behaviour, public IConvertGameObjectToEntity
{
public:
    static constexpr const char* kSilhouetteStrength = "_Silhouette_Strength";
    static constexpr const char* kSilhouetteColor = "_Silhouette_Color";

    PrimitiveShape shape = PrimitiveShape::Box;
    glm::vec3 size{1.0f};
    ShaderKind shader = ShaderKind::Lit;
    glm::vec4 color{1.0f};
    bool doubleSided = false;
    std::vector<MaterialFloatProperty> floatProperties;
    std::vector<MaterialColorProperty> colorProperties;

    OUTPOST_FIELDS(MeshRenderer, OUTPOST_FIELD(shape), OUTPOST_FIELD(size), OUTPOST_FIELD(shader), OUTPOST_FIELD(color),
                   OUTPOST_FIELD(doubleSided), OUTPOST_FIELD(floatProperties), OUTPOST_FIELD(colorProperties),
                   OUTPOST_NESTED_FIELD(_silhouette, showSilhouette));

    // No LateUpdate to run until a silhouette is shown.
    MeshRenderer() { SetLateUpdateWanted(false); }
    // Makes the authored mesh and material.
    void OnFieldsRead();

    bool showSilhouette() const { return _silhouette.showSilhouette; }
    // Turning it off leaves the main colour as last blended.
    void SetShowSilhouette(bool show);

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

    // Gives the entity of a pure-entity template a RenderMesh; nothing for objects kept beside their entities
    // or for a renderer without a mesh.
    void Convert(Entity entity, EntityManager& dstManager, GameObjectConversionSystem& conversionSystem) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // Changed only through SetShowSilhouette, which also tells the engine whether LateUpdate has work; held in
    // a struct so content still writes the key "showSilhouette".
    struct Silhouette
    {
        bool showSilhouette = false;
    };

    Silhouette _silhouette;
    std::shared_ptr<Mesh> _mesh;
    std::shared_ptr<Material> _sharedMaterial;
    std::shared_ptr<Material> _instance;
};

} // namespace Engine
