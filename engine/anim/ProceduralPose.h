#pragma once

#include "engine/anim/ProceduralMotion.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <array>
#include <string>
#include <vector>

namespace Engine
{

class Animator;
class AnimationPlayer;
class Transform;

// Makes a primitive character model move with its animation: every frame, after the animators have run, it
// reads the Animator (or, without one, the AnimationPlayer) on its own object and poses the model's parts,
// which are direct children named "Body", "Head", "LeftArm", "RightArm", "LeftLeg" and "RightLeg" (any may
// be missing). The motion comes from each state's or clip's name by the table of PoseMotionFor (Run, Attack,
// Death, Jump, Idle, Shoot, ...) and from how far the clip has played; cross-fades blend the two motions.
//
// With an Animator, layers above the base blend over it by their weight, on the parts their mask names (all
// parts, and the whole model's tilt, when the mask is empty). The run grows with the length of the float
// parameters named in `speedParameters` (limited to 1; full without any). An attack peaks at the clip's first
// event when the AnimationPlayer has one, at `attackMoment` (a fraction of the clip) otherwise.
//
// The parts' local poses when the behaviour starts are their rest pose; disabling it puts them back there.
// Rebind() finds the parts again and takes their present pose as the new rest.
//
// A pose only changes how the model looks: where nobody can see the model (Visibility: no camera shows it,
// or the game runs without a window) it is not computed, and the parts keep the last pose they were given. The clips,
// animators and their events run on all the same.
class ProceduralPose : public Behaviour
{
public:
    // After the animators' LateUpdate (default order), so it shows this frame's state.
    static constexpr int kExecutionOrder = 20000;

    std::vector<std::string> speedParameters;
    float attackMoment = 0.5f;

    OUTPOST_FIELDS(ProceduralPose, OUTPOST_FIELD(speedParameters), OUTPOST_FIELD(attackMoment, Between(0, 1)));

    int ExecutionOrder() const override { return kExecutionOrder; }

    void Rebind();
    // The part found for a slot, or nullptr.
    Transform* part(PosePart slot) const;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Part
    {
        Ref<Transform> transform;
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    Pose FromAnimator(const Animator& animator) const;
    Pose FromLayer(const Animator& animator, int layer) const;
    Pose FromPlayer(const AnimationPlayer& player) const;
    float RunIntensity(const Animator& animator) const;
    void Apply(const Pose& pose);

    std::array<Part, kPosePartCount> _parts;
    bool _bound = false;
    bool _reportedNoSource = false;
};

} // namespace Engine
