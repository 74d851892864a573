/*
 * Waking builds the template's copy under this object and keeps its root.
 */
#include "engine/content/TemplateInstance.h"

#include "engine/content/Instantiate.h"

namespace Engine
{

void TemplateInstance::Awake()
{
    _instance = Ref<GameObject>(Instantiate(_template, &transform()));
}

} // namespace Engine
