#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace VFX::TestScene
{

// The white flash of the effects preview's dummy when hit: the silhouette of the renderer's own material
// copy jumps to `flashStrength` in `flashColor` and fades out over half of `flashDuration`.
class DummyFlashController : public Engine::Behaviour
{
public:
    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    float flashDuration = 0.1f;
    float flashStrength = 1.0f;
    glm::vec4 flashColor{1.0f};

    OUTPOST_FIELDS(DummyFlashController, OUTPOST_FIELD(meshRenderer, Engine::NotNull()),
                   OUTPOST_FIELD(flashDuration, Engine::AtLeast(0)), OUTPOST_FIELD(flashStrength),
                   OUTPOST_FIELD(flashColor));

    void Flash();

    // The renderer's own material copy the flash plays on (made on first use); nullptr without a renderer.
    Engine::Material* instancedMaterial();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::string _silhouetteStrengthProperty;
    std::string _silhouetteColorProperty;
    Engine::Tween _silhouetteStrengthTween;
    std::shared_ptr<Engine::Material> _instancedMaterial;
};

} // namespace VFX::TestScene
