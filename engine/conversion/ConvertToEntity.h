#pragma once

#include "engine/content/Fields.h"
#include "engine/core/EnumNames.h"
#include "engine/ecs/Entity.h"
#include "engine/scene/Behaviour.h"

namespace Engine
{

// What happens to the scene objects once their entities exist.
enum class ConversionMode
{
    // The objects are destroyed: the entities are all that is left (obstacles, static level parts).
    ConvertAndDestroy = 0,
    // The objects stay alive next to their entities, which carry a SceneTransform naming them (the hero
    // keeps its scene-side animation, weapon models and health bar).
    ConvertAndInjectGameObject = 1,
};

} // namespace Engine

OUTPOST_ENUM_NAMES(Engine::ConversionMode, "ConvertAndDestroy", "ConvertAndInjectGameObject");

namespace Engine
{

// Put on the root of a hierarchy to turn it into entities of the default ConversionWorld when it wakes:
// every object (except subtrees under StopConvertToEntity) becomes an entity, then every authoring
// behaviour converts (see GameObjectConversionSystem). It wakes after the other behaviours woken with it
// (a late execution order), so the singletons and the behaviours of its own hierarchy have woken when
// the conversions call them; a hierarchy built in code should add it last.
//
// A ConvertToEntity on an object that an enclosing ConvertToEntity converts does nothing: the enclosing one
// covers it. On a template converted into an entity template it never wakes and does nothing either.
class ConvertToEntity final : public Behaviour
{
public:
    static constexpr int kExecutionOrder = 10000;

    ConversionMode conversionMode = ConversionMode::ConvertAndDestroy;

    OUTPOST_FIELDS(ConvertToEntity, OUTPOST_FIELD(conversionMode));

    int ExecutionOrder() const override { return kExecutionOrder; }

    // The entity made for this object; the null entity before the conversion, when it failed, or when an
    // enclosing ConvertToEntity converted the object.
    Entity entity() const { return _entity; }

protected:
    void Awake() override;

private:
    friend class GameObjectConversionSystem;

    // An enclosing ConvertToEntity that has not converted yet and will take this object with it.
    bool AncestorWillConvert() const;

    Entity _entity = Entity::Null;
    bool _attempted = false;
    bool _covered = false; // converted as part of an enclosing hierarchy
};

} // namespace Engine
