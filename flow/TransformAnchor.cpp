#include "flow/TransformAnchor.h"

void TransformAnchor::Awake()
{
    // Content refuses a missing anchor; one added in code without it has nothing to publish to.
    if (_anchor)
    {
        _anchor->SetValue(Engine::Ref<Engine::Transform>(transform()));
    }
}
