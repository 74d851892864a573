#include "engine/conversion/ConvertToEntity.h"

#include "engine/conversion/ConversionWorld.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Engine
{

void ConvertToEntity::Awake()
{
    if (_covered || AncestorWillConvert())
    {
        return;
    }
    _attempted = true;
    ConversionWorld* target = ConversionWorld::Default();
    if (target == nullptr)
    {
        Log::Error(Format("ConvertToEntity on \"{0}\": there is no entity world to convert into "
                          "(ConversionWorld::SetDefault); the objects stay as they are",
                          {gameObject().name()}));
        return;
    }
    const bool inject = conversionMode == ConversionMode::ConvertAndInjectGameObject;
    _entity = target->Convert(gameObject(), inject);
    if (!inject)
    {
        // Queued while objects wake: the whole hierarchy is woken first, then goes.
        Destroy(&gameObject());
    }
}

bool ConvertToEntity::AncestorWillConvert() const
{
    for (Transform* parent = transform().parent(); parent != nullptr; parent = parent->parent())
    {
        if (const ConvertToEntity* enclosing = parent->gameObject().GetComponent<ConvertToEntity>())
        {
            // One that has converted (alone or as part of its own enclosing hierarchy) did so before this
            // object existed, so it does not cover it.
            if (!enclosing->_attempted && !enclosing->_covered)
            {
                return true;
            }
        }
    }
    return false;
}

} // namespace Engine
