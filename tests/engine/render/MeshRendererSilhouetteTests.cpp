#include "engine/scene/SceneFixture.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

#include <glm/vec4.hpp>
#include <gtest/gtest.h>

#include <memory>

using namespace Engine;

namespace
{

class Silhouette : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        GameObject* object = SceneManager::activeScene().CreateGameObject("Flashing");
        renderer = object->AddComponent<MeshRenderer>();
        renderer->color = kBase;
        renderer->SetSharedMaterial(std::make_shared<Material>(ShaderKind::Lit, kBase, "Body"));
        material = renderer->material().get();
        material->SetColor(MeshRenderer::kSilhouetteColor, kFlash);
        SetStrength(0.5f);
    }

    void SetStrength(float strength) { material->SetFloat(MeshRenderer::kSilhouetteStrength, strength); }

    // Values whose blends are exact in binary, so the colours compare equal.
    static constexpr glm::vec4 kBase{0.25f, 0.5f, 0.75f, 1.0f};
    static constexpr glm::vec4 kFlash{1.0f, 1.0f, 1.0f, 1.0f};
    // kBase blended halfway to kFlash.
    static constexpr glm::vec4 kHalfway{0.625f, 0.75f, 0.875f, 1.0f};

    MeshRenderer* renderer = nullptr;
    Material* material = nullptr;
};

// The silhouette blend runs in LateUpdate only while it is shown: turned off the colour stays as last blended,
// turned on again (also after the renderer was disabled in between) it follows the strength again.
TEST_F(Silhouette, BlendsTheColourOnlyWhileShownAndAgainOnceShownAgain)
{
    StepFrame(kShortFrame);
    EXPECT_EQ(material->color(), kBase) << "not shown: the colour is left alone";

    renderer->SetShowSilhouette(true);
    StepFrame(kShortFrame);
    EXPECT_EQ(material->color(), kHalfway) << "shown";

    renderer->SetShowSilhouette(false);
    SetStrength(1.0f);
    StepFrame(kShortFrame);
    EXPECT_EQ(material->color(), kHalfway) << "turned off: kept as last blended";

    renderer->SetEnabled(false);
    renderer->SetShowSilhouette(true);
    StepFrame(kShortFrame);
    EXPECT_EQ(material->color(), kHalfway) << "a disabled renderer blends nothing";

    renderer->SetEnabled(true);
    StepFrame(kShortFrame);
    EXPECT_EQ(material->color(), kFlash) << "enabled again, shown: follows the new strength";

    SetStrength(0.0f);
    StepFrame(kShortFrame);
    EXPECT_EQ(material->color(), kBase) << "and keeps following it";
}

} // namespace
