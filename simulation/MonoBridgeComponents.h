#pragma once

// Reference components: entity components that name the scene objects of a character. They hold weak
// handles, because the scene objects may be destroyed before the entity (a dead character's animation
// object removes itself some seconds after death); systems test `hasBar` / `hasWeapon` for presence and
// still find an empty handle once the object is gone.

#include "engine/scene/Ref.h"

class BaseAnimation;
class BaseHealthBarController;
class BaseWeaponModel;

namespace SharedECS::Components
{

// The entity's weapon model and health bar, and whether each was authored.
struct MonoBridgeData
{
    Engine::Ref<BaseWeaponModel> weapon;
    Engine::Ref<BaseHealthBarController> healthBar;
    bool hasBar = false;
    bool hasWeapon = false;
};

// The entity's animation controller.
struct AnimationMonoData
{
    Engine::Ref<BaseAnimation> anim;
};

} // namespace SharedECS::Components
