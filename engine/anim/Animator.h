#pragma once

#include "engine/anim/AnimatorDefinition.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Engine
{

// Where a layer's state stands: what the pose reads and gameplay asks about.
struct AnimatorStateInfo
{
    std::string name; // empty when the layer has no state
    int nameHash = 0;
    // Passes of the clip played so far: 0.5 half-way through the first, 2.25 a quarter into the third. It keeps
    // growing past 1 for clips that do not loop too (they hold their last frame there).
    float normalizedTime = 0.0f;
    float length = 0.0f; // seconds of the state's clip
    float speed = 0.0f;  // the state's speed times its speed parameter, without the animator's speed
    bool loop = false;

    bool IsName(std::string_view stateName) const { return name == stateName; }
    // How far into the current pass, in [0, 1]: the fraction of a loop, or of a clip that ends (held at 1).
    float Phase() const;
};

// A state machine over clip states, driven by parameters that gameplay sets: floats (optionally smoothed),
// bools and triggers. Each layer plays one state at a time and moves to another when one of its transitions
// fires, cross-fading between the two. Nothing is skinned: what a state looks like is left to whoever reads
// the state and its time (ProceduralPose).
//
// Every frame, in LateUpdate (so what gameplay set during the frame's updates and entity systems counts in
// that frame), each layer:
//  1. advances its state's time by the frame time (scaled) × `speed` × the state's speed, and a running
//     cross-fade with it; a fade that has run its duration leaves the new state current;
//  2. unless a cross-fade is running, takes the first transition that holds, any-state transitions first,
//     then those from the current state, in the order written; the triggers it asked for are cleared.
// One transition per layer per frame. A trigger stays set until a transition uses it or ResetTrigger.
//
// The definition (parameters, layers) is read when the animator wakes; change it in code and call Rebind().
// A mistake in it (a transition to a state that does not exist, a condition on a missing or wrong kind of
// parameter) is logged naming the object and the part dropped. Setting or reading an unknown parameter, or
// one of another kind, is logged once per name and ignored (reads give 0 or false).
//
// Parameters may be named by text or by StringToHash(name), which callers can compute once.
class Animator : public Behaviour
{
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    // Playback speed of every layer (0 freezes them).
    float speed = 1.0f;

    OUTPOST_FIELDS(Animator, OUTPOST_FIELD(parameters), OUTPOST_FIELD(layers), OUTPOST_FIELD(speed, AtLeast(0)));

    static int StringToHash(std::string_view name);

    // Rebuilds the machine from the definition: parameters to their defaults, each layer in its default state
    // at time 0, authored layer weights.
    void Rebind();

    // ---- parameters ----
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    // Moves the parameter towards `value` as a critically damped spring that takes about `dampTime` seconds,
    // by one step of `deltaTime` (call it once per frame with the frame time).
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    // Bools, and triggers (whether one is set).
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);

    // ---- layers ----
    int layerCount() const { return static_cast<int>(_layers.size()); }
    // -1 when no layer has that name.
    int GetLayerIndex(std::string_view name) const;
    // Clamped to [0, 1]. The base layer (0) always counts fully: its weight is kept but nothing reads it.
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    // ---- states ----
    // Jumps to a state at once, dropping any cross-fade. `layer` -1 takes the first layer that has the state.
    // False, logged, for a state no layer has.
    bool Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    // Fades from what plays to the state over `seconds` (0 plays it at once). Called during a cross-fade, the
    // state with the larger share becomes the one faded from.
    bool CrossFade(std::string_view stateName, float seconds, int layer = -1, float normalizedTime = 0.0f);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being faded to; an empty info when no cross-fade runs.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // How far a cross-fade has got, 0 to 1 (the share of the next state); 0 without one.
    float TransitionProgress(int layer) const;
    // The parts the layer moves (empty: all).
    const std::vector<std::string>& LayerMask(int layer) const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Parameter
    {
        std::string name;
        int hash = 0;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float floatValue = 0.0f;
        bool boolValue = false;
        float velocity = 0.0f; // of the damped float
    };
    struct Condition
    {
        AnimatorConditionMode mode;
        int parameter;
        float threshold;
    };
    struct Transition
    {
        int from; // -1: any state
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime;
        float duration;
    };
    struct State
    {
        std::string name;
        int hash = 0;
        float length = 1.0f;
        bool loop = true;
        float speed = 1.0f;
        int speedParameter = -1;
    };
    struct Playback
    {
        int state = -1;
        float time = 0.0f; // seconds into the clip
    };
    struct Layer
    {
        std::string name;
        float weight = 1.0f;
        std::vector<State> states;
        std::vector<Transition> transitions; // any-state ones first
        std::vector<std::string> mask;
        Playback current;
        Playback next; // state -1: no cross-fade
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
    };

    // Building from the definition (Animator.cpp keeps the checks).
    void BindParameters();
    Layer BindLayer(const AnimatorLayer& definition, int index);
    bool BindTransition(const AnimatorTransition& definition, const Layer& layer, const std::string& where,
                        Transition& out);
    bool BindCondition(const AnimatorCondition& definition, const std::string& where, Condition& out);

    // Running.
    void Advance(Layer& layer, float deltaTime);
    void TakeTransition(Layer& layer);
    bool Holds(const Transition& transition, const Layer& layer) const;
    void Start(Layer& layer, int state, float normalizedTime, float fadeSeconds);
    float StateSpeed(const State& state) const;
    AnimatorStateInfo Info(const Layer& layer, const Playback& playback) const;

    // Lookups that log a bad name or kind once (the first const one reads a trigger as a bool).
    Parameter* Find(int hash, AnimatorParameterType type, std::string_view name);
    const Parameter* Find(int hash, AnimatorParameterType type, std::string_view name, bool triggerReadsAsBool) const;
    int FindParameter(std::string_view name) const;
    void SetFloatValue(int hash, std::string_view name, float value, float dampTime, float deltaTime);
    void SetFlag(int hash, std::string_view name, AnimatorParameterType type, bool value);
    bool FindState(std::string_view stateName, int& layer, int& state) const;
    const Layer* LayerAt(int layer, const char* operation) const;
    std::string Describe() const;

    std::vector<Parameter> _parameters;
    std::vector<Layer> _layers;
    mutable std::unordered_set<int> _reportedParameters;
};

} // namespace Engine
