/*
 * Turns a state or clip name into one of six motions, and a motion plus a phase into a pose of
 * offsets and rotations. PoseMotionFor picks the motion and EvaluateMotion limits the phase to
 * 0..1, then lets one motion function fill a fresh rest pose, so parts that function leaves alone
 * stay at rest. The motions are built from two shapes: a sine for cyclic movement and smooth ramps
 * for movement that happens once per pass. Blend mixes two finished poses. Nothing is remembered
 * between calls, so equal input gives an equal pose.
 */
#include "engine/anim/ProceduralMotion.h"

#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <string>

namespace Engine
{

namespace
{

constexpr float kTau = 6.2831853f;

struct MotionKeyword
{
    std::string_view keyword;
    PoseMotion motion;
};

// Checked in this order: a "death_run" clip is a death, not a run.
constexpr MotionKeyword kMotionTable[] = {
    {"death", PoseMotion::Die},     {"die", PoseMotion::Die},      {"dead", PoseMotion::Die},
    {"attack", PoseMotion::Attack}, {"melee", PoseMotion::Attack}, {"build", PoseMotion::Attack},
    {"shoot", PoseMotion::Shoot},   {"fire", PoseMotion::Shoot},   {"aim", PoseMotion::Shoot},
    {"jump", PoseMotion::Jump},     {"run", PoseMotion::Run},      {"walk", PoseMotion::Run},
    {"move", PoseMotion::Run},
};

// Zero at phase 0, 0.5 and 1, so a looping motion joins its next pass without a jump.
float Wave(float phase)
{
    return std::sin(kTau * phase);
}

// `from` and `to` must differ, since their distance is the divisor. Outside the range the result
// holds at 0 or 1.
float SmoothStep(float from, float to, float x)
{
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// 0 at the start and end of the pass, 1 at `moment`.
float Peak(float phase, float moment)
{
    // Keeps both ramps at least 0.05 of a pass wide: a moment of 0 or 1 would otherwise give one
    // of them zero width and a division by zero.
    const float m = std::clamp(moment, 0.05f, 0.95f);
    return phase < m ? SmoothStep(0.0f, m, phase) : 1.0f - SmoothStep(m, 1.0f, phase);
}

// About the model's right axis: positive tips the top of a part forward (+Z), negative swings a hanging limb
// forward.
glm::quat Pitch(float degrees)
{
    return glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f));
}

// About the forward axis: positive lifts a left arm away from the body.
glm::quat Roll(float degrees)
{
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

// Body, head and arms move together when the upper body bobs or lunges.
void MoveUpperBody(Pose& pose, glm::vec3 offset)
{
    for (PosePart part : {PosePart::Body, PosePart::Head, PosePart::LeftArm, PosePart::RightArm})
    {
        // Adds to the offset instead of setting it. The legs are left out, so the feet stay
        // planted while the rest moves.
        pose[part].offset += offset;
    }
}

void Idle(Pose& pose, float phase)
{
    MoveUpperBody(pose, {0.0f, 0.02f * Wave(phase), 0.0f});
    pose[PosePart::LeftArm].rotation = Roll(3.0f * Wave(phase));
    pose[PosePart::RightArm].rotation = Roll(-3.0f * Wave(phase));
}

void Run(Pose& pose, float phase, float intensity)
{
    // At phase 0.25 and full intensity swing is 40: left arm and right leg go back 40 degrees,
    // right arm and left leg forward. At intensity 0 every term here vanishes and the pose is the
    // rest pose.
    const float swing = 40.0f * intensity * Wave(phase);
    // Two steps per pass: the body rises on each.
    MoveUpperBody(pose, {0.0f, 0.06f * intensity * std::abs(Wave(phase)), 0.0f});
    pose[PosePart::Body].rotation = Pitch(8.0f * intensity);
    pose[PosePart::LeftArm].rotation = Pitch(swing);
    pose[PosePart::RightArm].rotation = Pitch(-swing);
    pose[PosePart::LeftLeg].rotation = Pitch(-swing);
    pose[PosePart::RightLeg].rotation = Pitch(swing);
}

void Attack(Pose& pose, float phase, float moment)
{
    // With a moment of 0.5, phase 0.25 gives a strike of 0.5 and a right arm 55 degrees forward;
    // at phase 0.5 it reaches the full 110.
    const float strike = Peak(phase, moment);
    MoveUpperBody(pose, {0.0f, 0.0f, 0.15f * strike});
    pose[PosePart::Body].rotation = Pitch(12.0f * strike);
    pose[PosePart::RightArm].rotation = Pitch(-110.0f * strike);
    pose[PosePart::LeftArm].rotation = Pitch(-30.0f * strike);
}

void Shoot(Pose& pose, float phase)
{
    // Strongest at phase 0, half gone at 0.15 and over by 0.3. The right arm thus starts at -95
    // degrees and settles at -85.
    const float recoil = 1.0f - SmoothStep(0.0f, 0.3f, phase);
    MoveUpperBody(pose, {0.0f, 0.0f, -0.04f * recoil});
    pose[PosePart::LeftArm].rotation = Pitch(-85.0f);
    pose[PosePart::RightArm].rotation = Pitch(-85.0f - 10.0f * recoil);
}

void Jump(Pose& pose, float phase)
{
    // The ramps overlap so that one stage hands over to the next: crouch fades exactly as rise
    // grows. At phase 0.35 both crouch and stretch are 0.5, which puts the arms at 15 - 80 = -65
    // degrees.
    const float rise = SmoothStep(0.25f, 0.45f, phase);
    const float land = SmoothStep(0.8f, 1.0f, phase);
    const float crouch = SmoothStep(0.0f, 0.25f, phase) * (1.0f - rise);
    const float stretch = rise * (1.0f - land);
    // Moves the whole model, legs included, unlike the upper-body bob of the other motions.
    pose.offset.y = -0.15f * crouch + 0.05f * stretch;
    pose[PosePart::Body].rotation = Pitch(15.0f * crouch);
    pose[PosePart::LeftArm].rotation = Pitch(30.0f * crouch - 160.0f * stretch);
    pose[PosePart::RightArm].rotation = Pitch(30.0f * crouch - 160.0f * stretch);
    pose[PosePart::LeftLeg].rotation = Pitch(-25.0f * crouch);
    pose[PosePart::RightLeg].rotation = Pitch(-25.0f * crouch);
}

void Die(Pose& pose, float phase)
{
    // The fall ends at phase 0.5 and the sinking starts at 0.6, so the body lies still in between.
    // At phase 1 it stays tipped and half a unit down.
    const float fall = SmoothStep(0.0f, 0.5f, phase);
    const float sink = SmoothStep(0.6f, 1.0f, phase);
    pose.tilt = Pitch(-90.0f * fall);
    pose.offset.y = -0.5f * sink;
    pose[PosePart::LeftArm].rotation = Roll(25.0f * fall);
    pose[PosePart::RightArm].rotation = Roll(-25.0f * fall);
}

} // namespace

std::string_view PosePartName(PosePart part)
{
    // The order must match PosePart, whose value is the index; a new part needs its name at the
    // same position.
    static constexpr std::string_view kNames[kPosePartCount] = {"Body",     "Head",    "LeftArm",
                                                                "RightArm", "LeftLeg", "RightLeg"};
    return kNames[static_cast<size_t>(part)];
}

PoseMotion PoseMotionFor(std::string_view stateName)
{
    std::string lower(stateName);
    // The keywords are lower case, so the name is lowered in a copy. The unsigned char parameter
    // matters because std::tolower is undefined for negative char values.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Table order decides, not the position in the name: "walk_fire" gives Shoot, because "fire"
    // is listed before "walk".
    for (const MotionKeyword& entry : kMotionTable)
    {
        if (lower.find(entry.keyword) != std::string::npos)
        {
            return entry.motion;
        }
    }
    return PoseMotion::Idle;
}

Pose EvaluateMotion(const MotionSample& sample)
{
    Pose pose;
    // Clamps and does not wrap: a phase of 1.25 shows the end of the pass. Callers with looping
    // clips must wrap the phase first.
    const float phase = std::clamp(sample.phase, 0.0f, 1.0f);
    switch (sample.motion)
    {
    case PoseMotion::Idle:
        Idle(pose, phase);
        break;
    case PoseMotion::Run:
        Run(pose, phase, std::clamp(sample.intensity, 0.0f, 1.0f));
        break;
    case PoseMotion::Attack:
        Attack(pose, phase, sample.attackMoment);
        break;
    case PoseMotion::Shoot:
        Shoot(pose, phase);
        break;
    case PoseMotion::Jump:
        Jump(pose, phase);
        break;
    case PoseMotion::Die:
        Die(pose, phase);
        break;
    }
    return pose;
}

PartOffset Blend(const PartOffset& a, const PartOffset& b, float t)
{
    // `t` is not clamped here, so callers keep it within 0 to 1.
    return {glm::mix(a.offset, b.offset, t), Math::Slerp(a.rotation, b.rotation, t)};
}

Pose Blend(const Pose& a, const Pose& b, float t)
{
    Pose blended;
    for (size_t i = 0; i < kPosePartCount; ++i)
    {
        blended.parts[i] = Blend(a.parts[i], b.parts[i], t);
    }
    // Tilt and offset blend along with the parts, so a fade into a death tips the model over
    // gradually instead of snapping it.
    blended.tilt = Math::Slerp(a.tilt, b.tilt, t);
    blended.offset = glm::mix(a.offset, b.offset, t);
    return blended;
}

} // namespace Engine
