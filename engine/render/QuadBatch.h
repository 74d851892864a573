#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace Engine::Detail
{

// Quads built on the CPU each frame (particles, glyphs) and drawn in one call. Requires the GL context to be
// current while it lives.
class QuadBatch
{
public:
    struct Vertex
    {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };

    QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;
    ~QuadBatch();

    // Corners in the order top-left, top-right, bottom-right, bottom-left; uvMin is the top-left's texture
    // coordinate, uvMax the bottom-right's.
    void Add(const std::array<glm::vec3, 4>& corners, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color);
    bool empty() const { return _vertices.empty(); }
    // Draws the collected quads with the program in use and empties the batch.
    void Draw();

private:
    std::vector<Vertex> _vertices;
    uint32_t _vertexArray = 0;
    uint32_t _vertexBuffer = 0;
};

} // namespace Engine::Detail
