#pragma once

#include "engine/content/Asset.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

// A transform published through an asset, so objects in other scenes or templates can find it without a
// reference path. Set at run time only: nothing of it is authored, and the handle goes empty by itself
// once the transform's object is destroyed.
class TransformAnchorSO : public Engine::Asset
{
public:
    OUTPOST_FIELDS(TransformAnchorSO);

    Engine::Ref<Engine::Transform> value() const { return _t; }
    // Also records whether a transform was given.
    void SetValue(Engine::Ref<Engine::Transform> transform)
    {
        _t = transform;
        _isSet = static_cast<bool>(transform);
    }

    bool isSet() const { return _isSet; }
    void SetIsSet(bool isSet) { _isSet = isSet; }

private:
    Engine::Ref<Engine::Transform> _t;
    bool _isSet = false;
};

// Publishes its object's transform to `_anchor` when the object is created.
class TransformAnchor : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(TransformAnchor, OUTPOST_FIELD(_anchor, Engine::NotNull()));

protected:
    void Awake() override;

private:
    Engine::AssetRef<TransformAnchorSO> _anchor;
};
