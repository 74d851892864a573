#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/core/EnumNames.h"

#include <string>
#include <vector>

// The authored description of an animator's state machine: its parameters and its layers, each a set of
// states joined by transitions. Written in content inside an Animator component block, or built in code;
// the Animator checks it as a whole when it binds (names that refer to nothing, conditions on the wrong
// kind of parameter) and logs what it had to drop.

namespace Engine
{

enum class AnimatorParameterType
{
    Float,
    Bool,
    // A bool that a transition clears when it fires on it.
    Trigger,
};

// What a condition asks of its parameter.
enum class AnimatorConditionMode
{
    IsTrue,  // a bool is true
    IsFalse, // a bool is false
    Greater, // a float is strictly above the threshold
    Less,    // a float is strictly below the threshold
    Trigger, // a trigger is set (the transition clears it)
};

} // namespace Engine

OUTPOST_ENUM_NAMES(Engine::AnimatorParameterType, "Float", "Bool", "Trigger");
OUTPOST_ENUM_NAMES(Engine::AnimatorConditionMode, "IsTrue", "IsFalse", "Greater", "Less", "Trigger");

namespace Engine
{

struct AnimatorParameter
{
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    bool defaultBool = false; // for bools; triggers always start clear

    OUTPOST_FIELDS(AnimatorParameter, OUTPOST_FIELD(name, NonEmpty()), OUTPOST_FIELD(type), OUTPOST_FIELD(defaultFloat),
                   OUTPOST_FIELD(defaultBool));
};

struct AnimatorCondition
{
    AnimatorConditionMode mode = AnimatorConditionMode::Trigger;
    std::string parameter;
    float threshold = 0.0f; // for Greater and Less

    OUTPOST_FIELDS(AnimatorCondition, OUTPOST_FIELD(mode), OUTPOST_FIELD(parameter, NonEmpty()),
                   OUTPOST_FIELD(threshold));
};

// A way from one state to another. It fires when every condition holds and, with hasExitTime, once the
// source state's normalized time has reached exitTime; a transition with neither would fire every frame and
// is refused. The new state then fades in over `duration` seconds (0 switches at once).
struct AnimatorTransition
{
    // Written as `from` to leave from whatever state plays (never to the state it is already in).
    static constexpr const char* kAnyState = "*";

    std::string from{};
    std::string to{};
    std::vector<AnimatorCondition> conditions{};
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalized time of the source state (1: the end of its first pass)
    float duration = 0.25f; // seconds of cross-fade

    OUTPOST_FIELDS(AnimatorTransition, OUTPOST_FIELD(from, NonEmpty()), OUTPOST_FIELD(to, NonEmpty()),
                   OUTPOST_FIELD(conditions), OUTPOST_FIELD(hasExitTime), OUTPOST_FIELD(exitTime, AtLeast(0)),
                   OUTPOST_FIELD(duration, AtLeast(0)));
};

// A state plays one clip: its length and looping come from `clip` when one is given, else from `length` and
// `loop`. It runs at `speed`, times the float parameter `speedParameter` when one is named.
struct AnimatorState
{
    std::string name{};
    AssetRef<AnimationClip> clip{};
    float length = 1.0f; // seconds
    bool loop = true;
    float speed = 1.0f;
    std::string speedParameter{};

    OUTPOST_FIELDS(AnimatorState, OUTPOST_FIELD(name, NonEmpty()), OUTPOST_FIELD(clip), OUTPOST_FIELD(length, Above(0)),
                   OUTPOST_FIELD(loop), OUTPOST_FIELD(speed), OUTPOST_FIELD(speedParameter));
};

// One layer of the machine: its own current state and transitions. Layers above the first blend over it by
// their weight; `mask` names the model parts a layer moves (empty: all of them), so an arm layer can raise
// an arm while the base layer runs.
struct AnimatorLayer
{
    std::string name;
    float weight = 1.0f;
    std::string defaultState; // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<std::string> mask;

    OUTPOST_FIELDS(AnimatorLayer, OUTPOST_FIELD(name), OUTPOST_FIELD(weight, Between(0, 1)),
                   OUTPOST_FIELD(defaultState), OUTPOST_FIELD(states), OUTPOST_FIELD(transitions), OUTPOST_FIELD(mask));
};

} // namespace Engine
