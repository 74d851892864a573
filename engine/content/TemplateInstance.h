#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Engine
{

// Builds a copy of a template under its own object when it wakes, so a scene can keep a large piece of UI or
// scenery in a file of its own and name it with one object. The copy is an ordinary child: it lives and dies
// with the object. The template is validated when the document that names it loads, like any template
// reference; a copy that fails to build leaves the object empty (the build logs why).
//
// Content authors the template under `_template`.
class TemplateInstance : public Behaviour
{
public:
    OUTPOST_FIELDS(TemplateInstance, OUTPOST_FIELD(_template, NotNull()));

    // The copy's root; empty before the object wakes, when the build failed, or once the copy is destroyed.
    GameObject* instance() const { return _instance.Get(); }

protected:
    void Awake() override;

private:
    TemplateRef _template;
    Ref<GameObject> _instance;
};

} // namespace Engine
