#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstddef>
#include <string_view>

// The motions a primitive character model shows for its animation states, as offsets of its parts from their
// rest pose. Pure functions of the state and its time; ProceduralPose applies them to a model.

namespace Engine
{

// What a state looks like. The state or clip name picks it (PoseMotionFor).
enum class PoseMotion
{
    Idle,   // a slight breathing bob
    Run,    // bob, arms and legs swinging in opposition; larger with the run intensity
    Attack, // lunge and a right-arm swing that peak at the attack moment
    Shoot,  // both arms held forward, a small recoil at the start of each pass
    Jump,   // crouch, then rise with the arms up, then a soft landing
    Die,    // falls over backwards, then sinks into the ground
};

// The parts a model may have, found as children of these names: "Body", "Head", "LeftArm", "RightArm",
// "LeftLeg", "RightLeg".
enum class PosePart
{
    Body,
    Head,
    LeftArm,
    RightArm,
    LeftLeg,
    RightLeg,
};
inline constexpr size_t kPosePartCount = 6;
std::string_view PosePartName(PosePart part);

// The motion for a state or clip name: the first keyword of this table that the name contains, ignoring case
// ("zombie_run" runs, "Death2" dies); Idle when none does.
//   "death", "die", "dead"      -> Die
//   "attack", "melee", "build"  -> Attack   (an engineer hammering swings like a blow)
//   "shoot", "fire", "aim"      -> Shoot
//   "jump"                      -> Jump
//   "run", "walk", "move"       -> Run
//   "idle", anything else       -> Idle
PoseMotion PoseMotionFor(std::string_view stateName);

// One part's displacement: an offset added to its rest position and a rotation applied before its rest
// rotation, both in the model's space.
struct PartOffset
{
    glm::vec3 offset{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// A whole pose: every part's displacement, then the whole model turned by `tilt` about its origin (its feet)
// and moved by `offset`.
struct Pose
{
    std::array<PartOffset, kPosePartCount> parts{};
    glm::quat tilt{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 offset{0.0f};

    PartOffset& operator[](PosePart part) { return parts[static_cast<size_t>(part)]; }
    const PartOffset& operator[](PosePart part) const { return parts[static_cast<size_t>(part)]; }
};

struct MotionSample
{
    PoseMotion motion = PoseMotion::Idle;
    float phase = 0.0f;        // how far into the clip's current pass, 0 to 1
    float intensity = 1.0f;    // scales the run, 0 to 1
    float attackMoment = 0.5f; // the phase at which an attack peaks
};

Pose EvaluateMotion(const MotionSample& sample);

// From a (t = 0) to b (t = 1).
PartOffset Blend(const PartOffset& a, const PartOffset& b, float t);
Pose Blend(const Pose& a, const Pose& b, float t);

} // namespace Engine
