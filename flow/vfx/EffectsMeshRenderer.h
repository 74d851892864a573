#pragma once

#include "engine/content/Fields.h"
#include "engine/core/EnumNames.h"
#include "engine/render/MeshRenderer.h"
#include "flow/vfx/EffectsMaterialProperty.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace VFX
{

// The primitive shapes authored models are built from; None leaves the mesh to code (run-time meshes).
enum class EffectsMeshShape
{
    None,
    Box,
    Plane,
    Sphere,
    Cylinder,
    Cone,
    Capsule,
};

enum class EffectsMaterialShader
{
    Lit,
    Unlit,
    UnlitTransparent,
};

// A MeshRenderer that content can place: a primitive mesh and a material of its own, made when it wakes.
// `size` is the whole extent of the shape: a box's edges; a plane's width (x) and depth (z); the diameter
// (x) of a sphere; the diameter (x) and height (y) of a cylinder, cone or capsule.
//
// With `showSilhouette`, the built-in shaders (which know no silhouette) are stood in for: after every
// frame's updates the main colour is blended from `color` towards "_Silhouette_Color" by
// "_Silhouette_Strength", so the dummy's white flash shows on screen.
class EffectsMeshRenderer : public Engine::MeshRenderer
{
public:
    static constexpr const char* kSilhouetteStrength = "_Silhouette_Strength";
    static constexpr const char* kSilhouetteColor = "_Silhouette_Color";

    EffectsMeshShape shape = EffectsMeshShape::Box;
    glm::vec3 size{1.0f};
    EffectsMaterialShader shader = EffectsMaterialShader::Lit;
    glm::vec4 color{1.0f};
    bool doubleSided = false;
    std::vector<EffectsFloatProperty> floatProperties;
    std::vector<EffectsColorProperty> colorProperties;
    bool showSilhouette = false;

    OUTPOST_FIELDS(EffectsMeshRenderer, OUTPOST_FIELD(shape), OUTPOST_FIELD(size), OUTPOST_FIELD(shader),
                   OUTPOST_FIELD(color), OUTPOST_FIELD(doubleSided), OUTPOST_FIELD(floatProperties),
                   OUTPOST_FIELD(colorProperties), OUTPOST_FIELD(showSilhouette));

protected:
    void Awake() override;
    void LateUpdate() override;
};

} // namespace VFX

OUTPOST_ENUM_NAMES(VFX::EffectsMeshShape, "None", "Box", "Plane", "Sphere", "Cylinder", "Cone", "Capsule");
OUTPOST_ENUM_NAMES(VFX::EffectsMaterialShader, "Lit", "Unlit", "UnlitTransparent");
