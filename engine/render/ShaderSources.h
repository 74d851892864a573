#pragma once

// The built-in shaders, in GLSL ES 3.00: desktop core contexts compile it as well, and it keeps every shader
// inside what a phone's OpenGL ES 3.0 offers.
//
// Attribute locations shared by every mesh and quad buffer: 0 position, 1 normal, 2 texture coordinate,
// 3 colour.
namespace Engine::Detail::ShaderSources
{

// Meshes: object to world by uModel, normals by uNormalMatrix.
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main()
{
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// One directional light plus ambient light; back faces of double-sided materials are lit as their front.
inline constexpr const char* kLitFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientColor;
out vec4 fragColor;
void main()
{
    vec3 normal = normalize(gl_FrontFacing ? vNormal : -vNormal);
    float diffuse = max(dot(normal, -uLightDirection), 0.0);
    fragColor = vec4(uColor.rgb * (uAmbientColor + uLightColor * diffuse), uColor.a);
}
)";

inline constexpr const char* kUnlitFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 fragColor;
void main()
{
    fragColor = uColor;
}
)";

// Quads whose corners are already placed (in world space, or in pixels for screen text).
inline constexpr const char* kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUV;
out vec4 vColor;
void main()
{
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A soft round dot filling the quad.
inline constexpr const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main()
{
    float radius = length(vUV * 2.0 - 1.0);
    float alpha = vColor.a * (1.0 - smoothstep(0.5, 1.0, radius));
    if (alpha <= 0.0)
    {
        discard;
    }
    fragColor = vec4(vColor.rgb, alpha);
}
)";

// Glyph coverage from the font atlas's single channel.
inline constexpr const char* kTextFragment = R"(#version 300 es
precision mediump float;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main()
{
    float alpha = vColor.a * texture(uAtlas, vUV).r;
    if (alpha <= 0.0)
    {
        discard;
    }
    fragColor = vec4(vColor.rgb, alpha);
}
)";

} // namespace Engine::Detail::ShaderSources
