/*
 * Turns a mine's live flag into an explosion or a rise from the ground. The model's own active
 * state tells which flag was shown last, so repeated calls with the same flag start nothing new.
 * Rest pose and tweens sit in a shared Motion, which the completion callback can still reach after
 * SetActive has returned.
 */
#include "building/MineBuildModels.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "simulation/BulletTriggerDamageSystem.h"
#include "simulation/EntityCommandBufferExt.h"

namespace
{

// The rise: up by this over this long, then back to rest.
constexpr float kRiseHeight = 1.0f;
constexpr float kRiseSeconds = 1.0f;
constexpr float kSettleSeconds = 0.5f;
// The bounce of the scale while it settles: there and back, twice as a loop.
constexpr float kBounceScale = 1.2f;
// Two loops of 0.25 seconds take 0.5, so the bounce ends together with the settling.
constexpr float kBounceSeconds = 0.25f;

// Writes only y, leaving x and z as they are. The lambdas hold a raw pointer, so the tween is tied
// to the game object's destroy token.
Engine::Tween MoveHeight(Engine::Transform& transform, float height, float seconds)
{
    Engine::Transform* target = &transform;
    return Engine::Tween::To([target] { return target->localPosition().y; },
                             [target](float y)
                             {
                                 glm::vec3 position = target->localPosition();
                                 position.y = y;
                                 target->SetLocalPosition(position);
                             },
                             height, seconds)
        .SetOwner(transform.gameObject().DestroyCancellationToken());
}

} // namespace

void MineBuildModels::SetActive(Engine::EntityCommandBuffer& ecb, bool live, glm::vec3 position) const
{
    Engine::GameObject* model = Model.Get();
    if (model != nullptr && model->activeSelf() && !live)
    {
        model->SetActive(false);
        SharedECS::Systems::BulletTriggerDamageSystem::SpawnEffectSingleThread(
            Effect, position + glm::vec3(0.0f, 0.5f, 0.0f), ecb);
    }
    else if (model != nullptr && !model->activeSelf() && live)
    {
        Motion& state = *motion;
        Engine::Transform& transform = model->transform();
        // A zero scale means the rest pose is not yet taken. Taking it once, before any tween
        // moves the model, keeps a rise cut short from shifting the resting height.
        if (state.initialScale == glm::vec3(0.0f))
        {
            state.initialYPos = transform.localPosition().y;
            state.initialScale = transform.localScale();
        }
        model->SetActive(true);
        if (state.scaleTween.IsActive())
        {
            state.scaleTween.Kill();
        }
        transform.SetLocalScale(state.initialScale);
        glm::vec3 below = transform.localPosition();
        // With a resting height of 2, the model starts at 1, rises to 3 and settles at 2.
        below.y = state.initialYPos - kRiseHeight;
        transform.SetLocalPosition(below);
        if (state.moveTween.IsActive())
        {
            state.moveTween.Kill();
        }
        std::shared_ptr<Motion> shared = motion;
        Engine::Transform* target = &transform;
        state.moveTween =
            MoveHeight(transform, state.initialYPos + kRiseHeight, kRiseSeconds)
                .OnComplete(
                    [shared, target]
                    {
                        // Storing the settling tween in moveTween lets a later rise kill whichever
                        // of the two is running.
                        shared->moveTween = MoveHeight(*target, shared->initialYPos, kSettleSeconds);
                        shared->scaleTween =
                            Engine::Tween::Scale(*target, shared->initialScale * kBounceScale, kBounceSeconds)
                                .SetEase(Engine::Ease::InOutQuad)
                                .SetLoops(2, Engine::LoopType::Yoyo)
                                .SetOwner(target->gameObject().DestroyCancellationToken());
                    });
    }
    // Runs on each call, even when the model is gone or already matches.
    EntityCommandBufferExt::SetEntityEnabled(ecb, Entity, live);
}
