#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "flow/vfx/SwordSlashEffectBezierCurve.h"
#include "flow/vfx/SwordSlashEffectBezierCurveRandomizer.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace VFX
{

// Builds the ribbon mesh of a slash along its curve: `details` + 2 cross-sections from one end of the
// curve to the other, each as wide as one width drawn for the whole mesh, joined by `details` + 1 quads.
// Section i has its inner edge at vertex 2i and its outer edge at 2i + 1; texture u runs 0 to 1 along the
// curve and v from the inner (0) to the outer edge (1). ShowDebugMesh and HideDebugMesh are meant for
// debug buttons; nothing in the game calls them.
class SwordSlashEffectMeshGenerator : public Engine::Behaviour
{
public:
    static constexpr const char* kMeshName = "Sword Slash Effect";

    Engine::Ref<SwordSlashEffectBezierCurve> bezierCurve;
    Engine::Ref<SwordSlashEffectBezierCurveRandomizer> bezierCurveRandomizer;
    int details = 1; // inner samples of the curve
    glm::vec2 minMaxWidth{0.0f};
    // The engine's renderer holds its own mesh: the mesh holder is the renderer whose mesh is replaced (usually
    // the same one as debugMeshRenderer).
    Engine::Ref<Engine::MeshRenderer> debugMeshFilter;
    Engine::Ref<Engine::MeshRenderer> debugMeshRenderer;

    OUTPOST_FIELDS(SwordSlashEffectMeshGenerator, OUTPOST_FIELD(bezierCurve, Engine::NotNull()),
                   OUTPOST_FIELD(bezierCurveRandomizer), OUTPOST_FIELD(details, Engine::AtLeast(0)),
                   OUTPOST_FIELD(minMaxWidth), OUTPOST_FIELD(debugMeshFilter), OUTPOST_FIELD(debugMeshRenderer));

    // A new ribbon mesh named "Sword Slash Effect" along the curve as it is now.
    std::shared_ptr<Engine::Mesh> GetSlashEffectMesh();
    // Redraws the curve and shows a new ribbon in the debug renderer.
    void ShowDebugMesh();
    void HideDebugMesh();

    // ---- the generation steps, for sections = details + 2 ----
    std::vector<glm::vec3> GeneratePositions(int detailCount, float width);
    static std::vector<uint32_t> GenerateTriangles(int detailCount);
    static std::vector<glm::vec2> GenerateUVs(int detailCount);
    static std::vector<glm::vec3> GenerateNormals(size_t vertexCount);

private:
    // `details`, or 0 (logged once) when it is negative.
    int DetailCount();

    bool _reportedDetails = false;
};

} // namespace VFX
