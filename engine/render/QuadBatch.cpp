/*
 * Collects quads as triangle vertices in a CPU vector, then uploads and draws them together. The
 * constructor records the attribute layout in the vertex array once, so Draw has only to bind,
 * upload and issue the triangles. Add makes no GL calls; quads stay in the vector until a Draw
 * empties it.
 */
#include "engine/render/QuadBatch.h"

#include "engine/render/Gl.h"

#include <cstddef>

namespace Engine::Detail
{

QuadBatch::QuadBatch()
{
    Gl::glGenVertexArrays(1, &_vertexArray);
    Gl::glGenBuffers(1, &_vertexBuffer);
    Gl::glBindVertexArray(_vertexArray);
    Gl::glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    Gl::FloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
    // Location 1 is skipped: it belongs to normals, which quads lack. The numbers must match the
    // layout locations in kQuadVertex.
    Gl::FloatAttribute(2, 2, sizeof(Vertex), offsetof(Vertex, uv));
    Gl::FloatAttribute(3, 4, sizeof(Vertex), offsetof(Vertex, color));
    Gl::glBindVertexArray(0);
}

QuadBatch::~QuadBatch()
{
    Gl::glDeleteVertexArrays(1, &_vertexArray);
    Gl::glDeleteBuffers(1, &_vertexBuffer);
}

void QuadBatch::Add(const std::array<glm::vec3, 4>& corners, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color)
{
    const Vertex topLeft{corners[0], uvMin, color};
    const Vertex topRight{corners[1], {uvMax.x, uvMin.y}, color};
    const Vertex bottomRight{corners[2], uvMax, color};
    const Vertex bottomLeft{corners[3], {uvMin.x, uvMax.y}, color};
    // Two triangles share the top-left to bottom-right diagonal, so 4 corners become 6 vertices
    // and 10 quads become 60.
    _vertices.insert(_vertices.end(), {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft});
}

void QuadBatch::Draw()
{
    if (_vertices.empty())
    {
        return;
    }
    Gl::glBindVertexArray(_vertexArray);
    Gl::glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // A fresh store each draw: the driver need not wait for the previous draw to finish reading the old one.
    Gl::glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                     GL_STREAM_DRAW);
    Gl::glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    Gl::glBindVertexArray(0);
    // Without this the next user of the batch would draw these quads again.
    _vertices.clear();
}

} // namespace Engine::Detail
