#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/render/FollowCamera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Managers
{

// The game scene's camera rig: points the follow camera at the hero once the hero stands in the level.
class CameraManager : public Engine::Behaviour
{
public:
    // The game scene's camera manager, set when it wakes; empty once it is destroyed.
    static inline Engine::Ref<CameraManager> instance;

    OUTPOST_FIELDS(CameraManager, OUTPOST_FIELD(_playerFollow));

    // The follow camera follows and looks at `target`, and its object is shown (it may be authored hidden so
    // the scene's own camera pose holds until there is a hero to follow).
    void SetPlayerFollow(Engine::Transform* target);

    Engine::FollowCamera* playerFollow() const { return _playerFollow.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::FollowCamera> _playerFollow;
};

} // namespace Managers
