/*
 * Builds materials from the shader kinds, sets properties by name and reads them back. Bad reads
 * and writes do not throw: they log an error, which the fixture collects for the tests to count,
 * and leave stored values as they were.
 */
#include "engine/scene/SceneFixture.h"

#include "engine/render/Material.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{

class Materials : public SceneFixture
{
};

TEST_F(Materials, ShadersBringTheirPropertiesWithDefaults)
{
    struct Row
    {
        const char* name;
        ShaderKind shader;
        bool hasAlpha;
    };
    for (const Row& row : {Row{"lit", ShaderKind::Lit, false}, Row{"unlit", ShaderKind::Unlit, false},
                           Row{"unlit transparent", ShaderKind::UnlitTransparent, true}})
    {
        SCOPED_TRACE(row.name);
        const Material material(row.shader);
        EXPECT_EQ(material.color(), glm::vec4(1.0f));
        EXPECT_TRUE(material.HasProperty("_Color"));
        EXPECT_EQ(material.HasProperty("_Alpha"), row.hasAlpha);
        // Read only where the property exists, because asking for a missing float logs an error.
        if (row.hasAlpha)
        {
            EXPECT_EQ(material.GetFloat("_Alpha"), 1.0f);
        }
    }

    Material switched(ShaderKind::Lit, {1.0f, 0.0f, 0.0f, 1.0f});
    // The lit shader has no `_Alpha`, so the switch must add it at its default of 1 while the red
    // already set survives.
    switched.SetShader(ShaderKind::UnlitTransparent);
    EXPECT_EQ(switched.GetFloat("_Alpha"), 1.0f);
    EXPECT_EQ(switched.color(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f)) << "switching keeps the values set";
}

TEST_F(Materials, NamedPropertiesKeepWhatIsSet)
{
    Material material(ShaderKind::UnlitTransparent);
    material.SetFloat("_Alpha", 0.25f);
    material.SetFloat("_Pulse", 3.0f);
    material.SetColor("_EdgeColor", {0.0f, 1.0f, 0.0f, 0.5f});
    // Without a name the colour goes to `_Color`, as the read by name below confirms.
    material.SetColor({0.1f, 0.2f, 0.3f, 1.0f});

    EXPECT_EQ(material.GetFloat("_Alpha"), 0.25f);
    EXPECT_EQ(material.GetFloat("_Pulse"), 3.0f);
    EXPECT_EQ(material.GetColor("_EdgeColor"), glm::vec4(0.0f, 1.0f, 0.0f, 0.5f));
    EXPECT_EQ(material.GetColor("_Color"), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_TRUE(material.HasProperty("_Pulse"));
    EXPECT_FALSE(material.HasProperty("_pulse")) << "names are exact";
    EXPECT_TRUE(errors.empty());
}

TEST_F(Materials, MissingOrMismatchedPropertiesAreLoggedAndLoseNothing)
{
    Material material(ShaderKind::Lit, glm::vec4(1.0f), "Cone");
    material.SetFloat("_Glow", 2.0f);

    // A failed read yields zero, both for a missing name and for a property of the other type.
    EXPECT_EQ(material.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(material.GetColor("_Glow"), glm::vec4(0.0f));
    // A write of the wrong type is refused, not converted: `_Glow` stays 2 and `_Color` stays
    // white, as checked at the end.
    material.SetColor("_Glow", glm::vec4(1.0f));
    material.SetFloat("_Color", 0.5f);

    EXPECT_EQ(ErrorsContaining("Material \"Cone\" has no float property \"_Missing\""), 1);
    EXPECT_EQ(ErrorsContaining("Material \"Cone\" has no colour property \"_Glow\""), 1);
    EXPECT_EQ(ErrorsContaining("\"_Glow\" is a float property, not set as a colour"), 1);
    EXPECT_EQ(ErrorsContaining("\"_Color\" is a colour property, not set as a float"), 1);
    EXPECT_EQ(material.GetFloat("_Glow"), 2.0f);
    EXPECT_EQ(material.color(), glm::vec4(1.0f));
}

} // namespace
