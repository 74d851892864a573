/*
 * Samples a curve at even steps and turns the samples into a flat-shaded strip of quads.
 * GetSlashEffectMesh takes the checked detail count once and hands it to each generation step,
 * because positions, indices and texture coordinates must agree on the number of sections.
 * ShowDebugMesh goes through the same path to fill a renderer.
 */
#include "flow/vfx/SwordSlashEffectMeshGenerator.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

#include <string>
#include <utility>

namespace VFX
{

std::shared_ptr<Engine::Mesh> SwordSlashEffectMeshGenerator::GetSlashEffectMesh()
{
    const int detailCount = DetailCount();
    const float width = Engine::GlobalRandom::Range(minMaxWidth.x, minMaxWidth.y);
    auto mesh = std::make_shared<Engine::Mesh>(kMeshName);
    std::vector<glm::vec3> positions = GeneratePositions(detailCount, width);
    // Read before the move below, which takes the vector's contents; the normals need the same
    // count.
    const size_t vertexCount = positions.size();
    mesh->SetPositions(std::move(positions));
    mesh->SetIndices(GenerateTriangles(detailCount));
    mesh->SetUVs(GenerateUVs(detailCount));
    mesh->SetNormals(GenerateNormals(vertexCount));
    return mesh;
}

void SwordSlashEffectMeshGenerator::ShowDebugMesh()
{
    // The points must be redrawn before the mesh is built, as the mesh samples the curve only
    // once.
    if (bezierCurveRandomizer)
    {
        bezierCurveRandomizer->TryRandomizePoints();
    }
    if (debugMeshFilter)
    {
        debugMeshFilter->SetMesh(GetSlashEffectMesh());
    }
    if (debugMeshRenderer)
    {
        debugMeshRenderer->SetEnabled(true);
    }
}

void SwordSlashEffectMeshGenerator::HideDebugMesh()
{
    if (debugMeshFilter)
    {
        debugMeshFilter->SetMesh(nullptr);
    }
    if (debugMeshRenderer)
    {
        debugMeshRenderer->SetEnabled(false);
    }
}

std::vector<glm::vec3> SwordSlashEffectMeshGenerator::GeneratePositions(int detailCount, float width)
{
    std::vector<glm::vec3> positions;
    const int segments = detailCount + 1;
    positions.reserve(static_cast<size_t>(2 * (segments + 1)));
    // The loop includes both ends: with 1 detail there are 2 segments, so t is 0, 0.5 and 1,
    // giving 6 vertices.
    for (int i = 0; i <= segments; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const BezierCurveSample sample =
            bezierCurve ? bezierCurve->GetLocalPositionAndWidthDirectionAt(t) : BezierCurveSample{};
        // A zero direction puts both edges on the same point. The section still adds its two
        // vertices, so the indices stay valid.
        const glm::vec3 halfWidth = sample.widthDirection * (width * 0.5f);
        positions.push_back(sample.position - halfWidth);
        positions.push_back(sample.position + halfWidth);
    }
    return positions;
}

std::vector<uint32_t> SwordSlashEffectMeshGenerator::GenerateTriangles(int detailCount)
{
    std::vector<uint32_t> indices;
    const int segments = detailCount + 1;
    indices.reserve(static_cast<size_t>(6 * segments));
    for (int i = 0; i < segments; ++i)
    {
        // Neighbouring quads share a section's two vertices. Segment 1 has k = 2 and yields the
        // triangles 2, 3, 5 and 2, 5, 4.
        const auto k = static_cast<uint32_t>(2 * i);
        indices.insert(indices.end(), {k, k + 1, k + 3, k, k + 3, k + 2});
    }
    return indices;
}

std::vector<glm::vec2> SwordSlashEffectMeshGenerator::GenerateUVs(int detailCount)
{
    std::vector<glm::vec2> uvs;
    const int segments = detailCount + 1;
    uvs.reserve(static_cast<size_t>(2 * (segments + 1)));
    for (int i = 0; i <= segments; ++i)
    {
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        uvs.emplace_back(u, 0.0f);
        uvs.emplace_back(u, 1.0f);
    }
    return uvs;
}

std::vector<glm::vec3> SwordSlashEffectMeshGenerator::GenerateNormals(size_t vertexCount)
{
    return std::vector<glm::vec3>(vertexCount, glm::vec3(0.0f, 1.0f, 0.0f));
}

int SwordSlashEffectMeshGenerator::DetailCount()
{
    if (details >= 0)
    {
        return details;
    }
    // The exchange sets the flag and returns its old value, so only the first negative reading
    // logs.
    if (!std::exchange(_reportedDetails, true))
    {
        Engine::Log::Error(Engine::Format("SwordSlashEffectMeshGenerator on \"{0}\": details {1} is negative; "
                                          "the slash is built with 0",
                                          {gameObject().name(), std::to_string(details)}));
    }
    return 0;
}

} // namespace VFX
