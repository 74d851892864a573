/*
 * Runs layered state machines that share one set of parameters. Rebind turns the authored
 * parameters, states and transitions into bound copies that refer to each other by index, and logs
 * and drops what does not fit, so the per-frame code needs no name lookups. LateUpdate then
 * advances each layer, and a layer that is not fading takes the first transition that holds.
 * Transitions and calls from code both go through Start, which cuts to a state or opens a fade to
 * it. Edits to the authored lists count only after another Rebind.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/SmoothDamp.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine
{

namespace
{

const char* TypeName(AnimatorParameterType type)
{
    switch (type)
    {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

// The parameter kind a condition mode reads.
AnimatorParameterType ConditionType(AnimatorConditionMode mode)
{
    switch (mode)
    {
    case AnimatorConditionMode::IsTrue:
    case AnimatorConditionMode::IsFalse:
        return AnimatorParameterType::Bool;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
        return AnimatorParameterType::Float;
    case AnimatorConditionMode::Trigger:
        return AnimatorParameterType::Trigger;
    }
    return AnimatorParameterType::Float;
}

// One lasting empty list, so that LayerMask can return a reference even for a layer that does not
// exist.
const std::vector<std::string>& NoMask()
{
    static const std::vector<std::string> kNone;
    return kNone;
}

} // namespace

float AnimatorStateInfo::Phase() const
{
    if (!loop)
    {
        // The time of a state that does not loop keeps growing past its end, so it is held at 1
        // here.
        return std::clamp(normalizedTime, 0.0f, 1.0f);
    }
    // Keeps the fraction of the current pass: 2.25 gives 0.25. With floor, a state played
    // backwards works too, and -0.25 gives 0.75.
    return normalizedTime - std::floor(normalizedTime);
}

int Animator::StringToHash(std::string_view name)
{
    // 32-bit FNV-1a: stable across runs and builds, so ids may be computed once and kept.
    uint32_t hash = 2166136261u;
    for (char c : name)
    {
        // The cast matters because plain char is signed on some platforms, where bytes above 127
        // would otherwise give other ids.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

// ---- binding ----

void Animator::Awake()
{
    Rebind();
}

void Animator::Rebind()
{
    // Forgets what was reported, so a parameter that is still wrong is logged once more after a
    // rebind.
    _reportedParameters.clear();
    // Parameters come before layers, because states and conditions look up their parameter indices
    // while binding. Values, layer weights and playback all go back to their authored start.
    BindParameters();
    _layers.clear();
    for (size_t i = 0; i < layers.size(); ++i)
    {
        _layers.push_back(BindLayer(layers[i], static_cast<int>(i)));
    }
}

void Animator::BindParameters()
{
    _parameters.clear();
    for (const AnimatorParameter& definition : parameters)
    {
        if (FindParameter(definition.name) >= 0)
        {
            Log::Error(Format("{0}: parameter \"{1}\" is declared twice; the second is dropped",
                              {Describe(), definition.name}));
            continue;
        }
        Parameter parameter;
        parameter.name = definition.name;
        parameter.hash = StringToHash(definition.name);
        parameter.type = definition.type;
        parameter.floatValue = definition.defaultFloat;
        // A trigger starts unset, whatever its authored default says.
        parameter.boolValue = definition.type == AnimatorParameterType::Bool && definition.defaultBool;
        _parameters.push_back(std::move(parameter));
    }
}

Animator::Layer Animator::BindLayer(const AnimatorLayer& definition, int index)
{
    Layer layer;
    layer.name = definition.name;
    layer.weight = std::clamp(definition.weight, 0.0f, 1.0f);
    layer.mask = definition.mask;
    const std::string where = Format("{0}: layer {1}", {Describe(), std::to_string(index)});
    for (const AnimatorState& stateDefinition : definition.states)
    {
        const bool duplicate =
            std::ranges::any_of(layer.states, [&](const State& s) { return s.name == stateDefinition.name; });
        // An assigned clip decides length and looping; the state's own values count only without
        // one.
        const float length = stateDefinition.clip ? stateDefinition.clip->length : stateDefinition.length;
        // The negated test refuses NaN too. Holds and Info divide by the length, so no state
        // without a positive one may get in.
        if (duplicate || !(length > 0.0f))
        {
            Log::Error(
                Format("{0}: state \"{1}\" {2}; it is dropped",
                       {where, stateDefinition.name, duplicate ? "is declared twice" : "has no positive length"}));
            continue;
        }
        State state;
        state.name = stateDefinition.name;
        state.hash = StringToHash(state.name);
        state.length = length;
        state.loop = stateDefinition.clip ? stateDefinition.clip->loop : stateDefinition.loop;
        state.speed = stateDefinition.speed;
        if (!stateDefinition.speedParameter.empty())
        {
            state.speedParameter = FindParameter(stateDefinition.speedParameter);
            if (state.speedParameter < 0 || _parameters[state.speedParameter].type != AnimatorParameterType::Float)
            {
                Log::Error(Format("{0}: state \"{1}\": speed parameter \"{2}\" is not a float parameter; it is ignored",
                                  {where, state.name, stateDefinition.speedParameter}));
                // With -1, StateSpeed uses a multiplier of 1, so the state still runs at its own
                // speed.
                state.speedParameter = -1;
            }
        }
        layer.states.push_back(std::move(state));
    }
    // Any-state transitions are checked first, so they keep their relative order at the front.
    for (bool anyState : {true, false})
    {
        // The list is walked twice, first for any-state transitions, then for the rest. Authored
        // as A to B, any to C, A to D, it becomes any to C, A to B, A to D, and TakeTransition
        // tries them in that order.
        for (const AnimatorTransition& transitionDefinition : definition.transitions)
        {
            Transition transition;
            if ((transitionDefinition.from == AnimatorTransition::kAnyState) == anyState &&
                BindTransition(transitionDefinition, layer, where, transition))
            {
                layer.transitions.push_back(std::move(transition));
            }
        }
    }
    // An empty layer gets -1, and LateUpdate passes over it.
    int defaultState = layer.states.empty() ? -1 : 0;
    if (!definition.defaultState.empty())
    {
        // Searches the bound states, so a default that was dropped above counts as missing too.
        const auto found = std::ranges::find(layer.states, definition.defaultState, &State::name);
        if (found == layer.states.end())
        {
            Log::Error(Format("{0}: default state \"{1}\" does not exist; the layer starts in its first state",
                              {where, definition.defaultState}));
        }
        else
        {
            defaultState = static_cast<int>(found - layer.states.begin());
        }
    }
    layer.current = {defaultState, 0.0f};
    return layer;
}

bool Animator::BindTransition(const AnimatorTransition& definition, const Layer& layer, const std::string& where,
                              Transition& out)
{
    const std::string what = Format("{0}: transition \"{1}\" -> \"{2}\"", {where, definition.from, definition.to});
    const auto stateIndex = [&](const std::string& name)
    {
        const auto found = std::ranges::find(layer.states, name, &State::name);
        return found == layer.states.end() ? -1 : static_cast<int>(found - layer.states.begin());
    };
    // Here -1 stands both for any state and for a name not found, so the check below looks at the
    // authored name again to tell them apart.
    out.from = definition.from == AnimatorTransition::kAnyState ? -1 : stateIndex(definition.from);
    out.to = stateIndex(definition.to);
    if ((out.from < 0 && definition.from != AnimatorTransition::kAnyState) || out.to < 0)
    {
        Log::Error(Format("{0} names a state the layer does not have; it is dropped", {what}));
        return false;
    }
    if (definition.conditions.empty() && !definition.hasExitTime)
    {
        Log::Error(
            Format("{0} has neither conditions nor an exit time and would fire every frame; it is dropped", {what}));
        return false;
    }
    for (const AnimatorCondition& condition : definition.conditions)
    {
        Condition bound;
        // One bad condition drops the whole transition; without that condition it would fire more
        // readily than authored.
        if (!BindCondition(condition, what, bound))
        {
            return false;
        }
        out.conditions.push_back(bound);
    }
    out.hasExitTime = definition.hasExitTime;
    out.exitTime = definition.exitTime;
    // A negative duration becomes 0, which Start takes as a cut.
    out.duration = std::max(0.0f, definition.duration);
    return true;
}

bool Animator::BindCondition(const AnimatorCondition& definition, const std::string& where, Condition& out)
{
    const AnimatorParameterType expected = ConditionType(definition.mode);
    out = {definition.mode, FindParameter(definition.parameter), definition.threshold};
    // The type has to match, because Holds reads the float or the bool value by the mode alone.
    if (out.parameter < 0 || _parameters[out.parameter].type != expected)
    {
        Log::Error(Format("{0}: condition on \"{1}\" needs a {2} parameter of that name; the transition is dropped",
                          {where, definition.parameter, TypeName(expected)}));
        return false;
    }
    return true;
}

// ---- running ----

void Animator::LateUpdate()
{
    FrameProfile::Scope measured(FramePart::AnimationAndPose);
    // The animator's speed scales fades as well as states: at speed 2 a fade of 0.5 s is over in
    // 0.25 s.
    const float deltaTime = Time::deltaTime() * speed;
    for (Layer& layer : _layers)
    {
        if (layer.current.state < 0)
        {
            continue;
        }
        Advance(layer, deltaTime);
        // Tested after Advance, so a fade that ends this frame lets a new transition start in the
        // same frame. While a fade runs no transition is tried; only Play and CrossFade can break
        // in.
        if (layer.next.state < 0)
        {
            TakeTransition(layer);
        }
    }
}

void Animator::Advance(Layer& layer, float deltaTime)
{
    // Time is not wrapped or held at the state's length, since exit times and normalized time
    // count whole passes.
    layer.current.time += deltaTime * StateSpeed(layer.states[layer.current.state]);
    if (layer.next.state < 0)
    {
        return;
    }
    layer.next.time += deltaTime * StateSpeed(layer.states[layer.next.state]);
    // The fade runs on the animator's time and ignores the speeds of both states.
    layer.fadeElapsed += deltaTime;
    if (layer.fadeElapsed >= layer.fadeDuration)
    {
        // The new state takes its time along, so it goes on from where the fade brought it.
        layer.current = layer.next;
        layer.next = {};
    }
}

void Animator::TakeTransition(Layer& layer)
{
    for (const Transition& transition : layer.transitions)
    {
        if (!Holds(transition, layer))
        {
            continue;
        }
        // Only the triggers of the transition taken are used up; others stay set until something
        // takes or resets them. Parameters are shared, so a trigger used by one layer is already
        // gone for the layers after it in the same frame.
        for (const Condition& condition : transition.conditions)
        {
            if (condition.mode == AnimatorConditionMode::Trigger)
            {
                _parameters[condition.parameter].boolValue = false;
            }
        }
        Start(layer, transition.to, 0.0f, transition.duration);
        return;
    }
}

bool Animator::Holds(const Transition& transition, const Layer& layer) const
{
    const Playback& current = layer.current;
    // A negative source means any state and passes this test.
    if (transition.from >= 0 && transition.from != current.state)
    {
        return false;
    }
    // An any-state transition never restarts the state it leads to.
    if (transition.from < 0 && transition.to == current.state)
    {
        return false;
    }
    // The quotient counts passes. With a length of 2 s and an exit time of 0.9 this holds from 1.8
    // s on, and stays true in later passes of a loop.
    if (transition.hasExitTime && current.time / layer.states[current.state].length < transition.exitTime)
    {
        return false;
    }
    // An empty list counts as fulfilled, so a transition with only an exit time fires once that is
    // reached.
    return std::ranges::all_of(transition.conditions,
                               [&](const Condition& condition)
                               {
                                   const Parameter& p = _parameters[condition.parameter];
                                   switch (condition.mode)
                                   {
                                   case AnimatorConditionMode::IsTrue:
                                   case AnimatorConditionMode::Trigger:
                                       return p.boolValue;
                                   case AnimatorConditionMode::IsFalse:
                                       return !p.boolValue;
                                   case AnimatorConditionMode::Greater:
                                       return p.floatValue > condition.threshold;
                                   case AnimatorConditionMode::Less:
                                       return p.floatValue < condition.threshold;
                                   }
                                   return false;
                               });
}

void Animator::Start(Layer& layer, int state, float normalizedTime, float fadeSeconds)
{
    // Turns the normalized start into seconds: 0.5 of a 2 s state is 1 s.
    const Playback target{state, normalizedTime * layer.states[state].length};
    // Without a duration, or with no state to fade from, the target shows at once and a running
    // fade is dropped.
    if (fadeSeconds <= 0.0f || layer.current.state < 0)
    {
        layer.current = target;
        layer.next = {};
        return;
    }
    // Mid-fade, the state that already shows more becomes the one faded from.
    if (layer.next.state >= 0 && layer.fadeElapsed >= 0.5f * layer.fadeDuration)
    {
        layer.current = layer.next;
    }
    layer.next = target;
    layer.fadeElapsed = 0.0f;
    layer.fadeDuration = fadeSeconds;
}

float Animator::StateSpeed(const State& state) const
{
    const float multiplier = state.speedParameter >= 0 ? _parameters[state.speedParameter].floatValue : 1.0f;
    return state.speed * multiplier;
}

// ---- parameters ----

int Animator::FindParameter(std::string_view name) const
{
    const int hash = StringToHash(name);
    for (size_t i = 0; i < _parameters.size(); ++i)
    {
        // The hash sorts out most names cheaply; comparing the name settles two that share a hash.
        if (_parameters[i].hash == hash && _parameters[i].name == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const Animator::Parameter* Animator::Find(int hash, AnimatorParameterType type, std::string_view name,
                                          bool triggerReadsAsBool) const
{
    // Goes by hash alone, since callers with an id have no name to compare.
    const auto found = std::ranges::find(_parameters, hash, &Parameter::hash);
    // The bool getters may also read a trigger.
    const bool matches = found != _parameters.end() &&
                         (found->type == type || (triggerReadsAsBool && type == AnimatorParameterType::Bool &&
                                                  found->type == AnimatorParameterType::Trigger));
    if (matches)
    {
        return &*found;
    }
    // The insert succeeds only the first time, so a bad id used every frame is logged once until
    // the next Rebind.
    if (_reportedParameters.insert(hash).second)
    {
        const std::string shown = name.empty() ? "#" + std::to_string(hash) : "\"" + std::string(name) + "\"";
        const std::string problem =
            found == _parameters.end()
                ? "no parameter " + shown
                : "parameter " + shown + " is a " + TypeName(found->type) + ", not a " + TypeName(type);
        Log::Error(Format("{0}: {1}; ignored", {Describe(), problem}));
    }
    return nullptr;
}

Animator::Parameter* Animator::Find(int hash, AnimatorParameterType type, std::string_view name)
{
    // Passes false, so the setters need the exact type: SetBool on a trigger is logged and changes
    // nothing. The cast only gives back write access to this object's own parameter.
    return const_cast<Parameter*>(static_cast<const Animator*>(this)->Find(hash, type, name, false));
}

// The text overloads pass their name along for the message about a bad one.

void Animator::SetFloat(std::string_view name, float value)
{
    SetFloatValue(StringToHash(name), name, value, 0.0f, 0.0f);
}

void Animator::SetFloat(int id, float value)
{
    SetFloatValue(id, {}, value, 0.0f, 0.0f);
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime)
{
    SetFloatValue(StringToHash(name), name, value, dampTime, deltaTime);
}

void Animator::SetFloat(int id, float value, float dampTime, float deltaTime)
{
    SetFloatValue(id, {}, value, dampTime, deltaTime);
}

void Animator::SetFloatValue(int hash, std::string_view name, float value, float dampTime, float deltaTime)
{
    Parameter* p = Find(hash, AnimatorParameterType::Float, name);
    if (p == nullptr)
    {
        return;
    }
    if (dampTime > 0.0f)
    {
        // The velocity is kept in the parameter between calls, so damping needs one call per frame
        // with that frame's time.
        p->floatValue = SmoothDamp(p->floatValue, value, p->velocity, dampTime, deltaTime);
        return;
    }
    p->floatValue = value;
    // A direct set clears the velocity, so a later damped set starts from rest.
    p->velocity = 0.0f;
}

float Animator::GetFloat(std::string_view name) const
{
    const Parameter* p = Find(StringToHash(name), AnimatorParameterType::Float, name, false);
    return p != nullptr ? p->floatValue : 0.0f;
}

float Animator::GetFloat(int id) const
{
    const Parameter* p = Find(id, AnimatorParameterType::Float, {}, false);
    return p != nullptr ? p->floatValue : 0.0f;
}

void Animator::SetFlag(int hash, std::string_view name, AnimatorParameterType type, bool value)
{
    if (Parameter* p = Find(hash, type, name))
    {
        // Bools and triggers share this field; what sets a trigger apart is that TakeTransition
        // clears it.
        p->boolValue = value;
    }
}

void Animator::SetBool(std::string_view name, bool value)
{
    SetFlag(StringToHash(name), name, AnimatorParameterType::Bool, value);
}

void Animator::SetBool(int id, bool value)
{
    SetFlag(id, {}, AnimatorParameterType::Bool, value);
}

bool Animator::GetBool(std::string_view name) const
{
    const Parameter* p = Find(StringToHash(name), AnimatorParameterType::Bool, name, true);
    return p != nullptr && p->boolValue;
}

bool Animator::GetBool(int id) const
{
    const Parameter* p = Find(id, AnimatorParameterType::Bool, {}, true);
    return p != nullptr && p->boolValue;
}

void Animator::SetTrigger(std::string_view name)
{
    SetFlag(StringToHash(name), name, AnimatorParameterType::Trigger, true);
}

void Animator::SetTrigger(int id)
{
    SetFlag(id, {}, AnimatorParameterType::Trigger, true);
}

void Animator::ResetTrigger(std::string_view name)
{
    SetFlag(StringToHash(name), name, AnimatorParameterType::Trigger, false);
}

void Animator::ResetTrigger(int id)
{
    SetFlag(id, {}, AnimatorParameterType::Trigger, false);
}

// ---- layers and states ----

int Animator::GetLayerIndex(std::string_view name) const
{
    const auto found = std::ranges::find(_layers, name, &Layer::name);
    return found == _layers.end() ? -1 : static_cast<int>(found - _layers.begin());
}

const Animator::Layer* Animator::LayerAt(int layer, const char* operation) const
{
    if (layer < 0 || layer >= layerCount())
    {
        Log::Error(Format("{0}: {1} of layer {2}, but it has {3} layers; ignored",
                          {Describe(), operation, std::to_string(layer), std::to_string(layerCount())}));
        return nullptr;
    }
    return &_layers[layer];
}

void Animator::SetLayerWeight(int layer, float weight)
{
    if (LayerAt(layer, "SetLayerWeight") != nullptr)
    {
        _layers[layer].weight = std::clamp(weight, 0.0f, 1.0f);
    }
}

float Animator::GetLayerWeight(int layer) const
{
    const Layer* found = LayerAt(layer, "GetLayerWeight");
    return found != nullptr ? found->weight : 0.0f;
}

bool Animator::FindState(std::string_view stateName, int& layer, int& state) const
{
    // A negative layer searches them all, and the first layer with the state wins. A layer past
    // the end leaves the loop without a pass and is reported as a missing state.
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? layerCount() - 1 : layer;
    for (int l = first; l <= last && l < layerCount(); ++l)
    {
        const auto& states = _layers[l].states;
        const auto found = std::ranges::find(states, stateName, &State::name);
        if (found != states.end())
        {
            layer = l;
            state = static_cast<int>(found - states.begin());
            return true;
        }
    }
    Log::Error(Format("{0}: no state \"{1}\" in {2}; nothing changes",
                      {Describe(), stateName, layer < 0 ? "any layer" : "layer " + std::to_string(layer)}));
    return false;
}

bool Animator::Play(std::string_view stateName, int layer, float normalizedTime)
{
    // A fade of 0 s makes Start cut to the state.
    return CrossFade(stateName, 0.0f, layer, normalizedTime);
}

bool Animator::CrossFade(std::string_view stateName, float seconds, int layer, float normalizedTime)
{
    int state = -1;
    if (!FindState(stateName, layer, state))
    {
        return false;
    }
    // FindState has replaced a negative layer with the one it found, so the index is in range
    // here.
    Start(_layers[layer], state, normalizedTime, seconds);
    return true;
}

AnimatorStateInfo Animator::Info(const Layer& layer, const Playback& playback) const
{
    // There is no state in an empty layer, nor in the next slot while nothing fades; both give
    // empty info.
    if (playback.state < 0)
    {
        return {};
    }
    const State& state = layer.states[playback.state];
    // Normalized time is handed out unwrapped: 3 s into a 2 s state is 1.5, which Phase turns into
    // 0.5 for a loop.
    return {state.name, state.hash, playback.time / state.length, state.length, StateSpeed(state), state.loop};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const
{
    const Layer* found = LayerAt(layer, "GetCurrentAnimatorStateInfo");
    return found != nullptr ? Info(*found, found->current) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const
{
    const Layer* found = LayerAt(layer, "GetNextAnimatorStateInfo");
    return found != nullptr ? Info(*found, found->next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const
{
    const Layer* found = LayerAt(layer, "IsInTransition");
    return found != nullptr && found->next.state >= 0;
}

float Animator::TransitionProgress(int layer) const
{
    const Layer* found = LayerAt(layer, "TransitionProgress");
    if (found == nullptr || found->next.state < 0)
    {
        return 0.0f;
    }
    // Start fills the next slot only for a fade longer than 0, so the divisor is positive whenever
    // this is reached.
    return std::clamp(found->fadeElapsed / found->fadeDuration, 0.0f, 1.0f);
}

const std::vector<std::string>& Animator::LayerMask(int layer) const
{
    const Layer* found = LayerAt(layer, "LayerMask");
    return found != nullptr ? found->mask : NoMask();
}

std::string Animator::Describe() const
{
    return "Animator on \"" + gameObject().name() + "\"";
}

} // namespace Engine
