/*
 * Turns the playback state of an Animator or AnimationPlayer into local positions and rotations
 * for up to six model parts. On each frame the model is seen, LateUpdate evaluates one motion per
 * playing state or clip, blends them into a single Pose and hands it to Apply. Apply builds on the
 * rest pose that Rebind stored, not on the previous frame, so offsets never accumulate. Until
 * Rebind has run, Apply does nothing.
 */
#include "engine/anim/ProceduralPose.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Visibility.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

namespace
{

MotionSample SampleOf(const AnimatorStateInfo& state, float intensity, float attackMoment)
{
    return {PoseMotionFor(state.name), state.Phase(), intensity, attackMoment};
}

bool MaskHas(const std::vector<std::string>& mask, PosePart part)
{
    return mask.empty() || std::ranges::find(mask, PosePartName(part)) != mask.end();
}

} // namespace

void ProceduralPose::Start()
{
    Rebind();
}

void ProceduralPose::Rebind()
{
    for (size_t i = 0; i < kPosePartCount; ++i)
    {
        Transform* found = transform().Find(PosePartName(static_cast<PosePart>(i)));
        // A part that is not found keeps its slot with a null transform, so indices still match
        // PosePart and Apply skips it.
        _parts[i] = Part{found, found != nullptr ? found->localPosition() : glm::vec3(0.0f),
                         found != nullptr ? found->localRotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
    }
    _bound = true;
}

Transform* ProceduralPose::part(PosePart slot) const
{
    return _parts[static_cast<size_t>(slot)].transform.Get();
}

void ProceduralPose::LateUpdate()
{
    FrameProfile::Scope measured(FramePart::AnimationAndPose);
    if (!Visibility::Seen(transform()))
    {
        return;
    }
    if (const Animator* animator = gameObject().GetComponent<Animator>())
    {
        Apply(FromAnimator(*animator));
        return;
    }
    if (const AnimationPlayer* player = gameObject().GetComponent<AnimationPlayer>())
    {
        Apply(FromPlayer(*player));
        return;
    }
    // The flag is never cleared, so the warning appears once per component rather than every
    // frame.
    if (!_reportedNoSource)
    {
        _reportedNoSource = true;
        Log::Warning(Format("ProceduralPose on \"{0}\": no Animator or AnimationPlayer on the object; the model "
                            "stays at rest",
                            {gameObject().name()}));
    }
}

void ProceduralPose::OnDisable()
{
    // A default Pose has zero offsets and identity rotations, which reduces Apply's formulas to
    // the stored rest values.
    Apply(Pose{});
}

Pose ProceduralPose::FromAnimator(const Animator& animator) const
{
    if (animator.layerCount() == 0)
    {
        return {};
    }
    Pose pose = FromLayer(animator, 0);
    for (int layer = 1; layer < animator.layerCount(); ++layer)
    {
        const float weight = animator.GetLayerWeight(layer);
        // An empty state name would map to Idle and blend a breathing bob over the layers below,
        // so a layer without a state is skipped.
        if (weight <= 0.0f || animator.GetCurrentAnimatorStateInfo(layer).name.empty())
        {
            continue;
        }
        const Pose over = FromLayer(animator, layer);
        const std::vector<std::string>& mask = animator.LayerMask(layer);
        for (size_t i = 0; i < kPosePartCount; ++i)
        {
            if (MaskHas(mask, static_cast<PosePart>(i)))
            {
                // Layers blend in order over the result so far: two unmasked layers at weight 0.5
                // leave the base a share of 0.25.
                pose.parts[i] = Blend(pose.parts[i], over.parts[i], weight);
            }
        }
        // Tilt and offset move the whole model, so a layer limited to some parts must leave them
        // alone.
        if (mask.empty())
        {
            pose.tilt = Math::Slerp(pose.tilt, over.tilt, weight);
            pose.offset = glm::mix(pose.offset, over.offset, weight);
        }
    }
    return pose;
}

Pose ProceduralPose::FromLayer(const Animator& animator, int layer) const
{
    const float intensity = RunIntensity(animator);
    Pose pose = EvaluateMotion(SampleOf(animator.GetCurrentAnimatorStateInfo(layer), intensity, attackMoment));
    if (animator.IsInTransition(layer))
    {
        const Pose next = EvaluateMotion(SampleOf(animator.GetNextAnimatorStateInfo(layer), intensity, attackMoment));
        pose = Blend(pose, next, animator.TransitionProgress(layer));
    }
    return pose;
}

float ProceduralPose::RunIntensity(const Animator& animator) const
{
    if (speedParameters.empty())
    {
        return 1.0f;
    }
    float squares = 0.0f;
    for (const std::string& name : speedParameters)
    {
        const float value = animator.GetFloat(name);
        // Squaring drops the sign, so moving backwards counts as much as forwards: 0.3 and -0.4
        // give 0.5.
        squares += value * value;
    }
    return std::min(1.0f, std::sqrt(squares));
}

Pose ProceduralPose::FromPlayer(const AnimationPlayer& player) const
{
    // A running weighted mean: each clip blends in by its share of the weight seen so far.
    Pose pose;
    float total = 0.0f;
    for (const ClipSample& clip : player.Samples())
    {
        const float phase = clip.time / clip.length;
        const std::optional<float> event = player.FirstEventTime(clip.name);
        // Puts the event on the same 0 to 1 scale as the phase: 0.3 into a clip of length 1.2
        // peaks at 0.25.
        const float moment = event ? *event / clip.length : attackMoment;
        const Pose own =
            EvaluateMotion({PoseMotionFor(clip.name), clip.loop ? phase - std::floor(phase) : phase, 1.0f, moment});
        total += clip.weight;
        // Weights 0.5, 0.3 and 0.2 blend by 1, 0.375 and 0.2, which leaves each clip exactly its
        // own share.
        pose = Blend(pose, own, clip.weight / total);
    }
    return pose;
}

void ProceduralPose::Apply(const Pose& pose)
{
    if (!_bound)
    {
        return;
    }
    for (size_t i = 0; i < kPosePartCount; ++i)
    {
        Transform* target = _parts[i].transform.Get();
        if (target == nullptr)
        {
            continue;
        }
        const PartOffset& moved = pose.parts[i];
        // The part shifts in the upright model first, then turns with it about the origin, and the
        // model's offset comes last, so that offset is not tilted.
        target->SetLocalPosition(pose.tilt * (_parts[i].restPosition + moved.offset) + pose.offset);
        // Quaternions apply from right to left: rest rotation, the part's own motion, then the
        // model's tilt.
        target->SetLocalRotation(pose.tilt * moved.rotation * _parts[i].restRotation);
    }
}

} // namespace Engine
