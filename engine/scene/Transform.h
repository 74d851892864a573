#pragma once

#include "engine/async/CancellationToken.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>
#include <vector>

namespace Engine
{

class GameObject;
class Scene;

namespace Detail
{
class DestroyQueue;
}

// The pose of a GameObject and its place in the hierarchy. Local values are relative to the parent; world
// values are computed from the chain of parents on every read (nothing is cached, so a parent's change is seen
// at once). Conventions: +Z forward, +Y up, +X right; rotations are glm::quat.
class Transform
{
public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *_gameObject; }
    CancellationToken DestroyCancellationToken() const;

    // ---- hierarchy ----
    Transform* parent() const { return _parent; }
    // The top of this hierarchy (itself when it has no parent).
    Transform& root();
    int childCount() const { return static_cast<int>(_children.size()); }
    // The child at `index` in sibling order, or nullptr when the index is out of range.
    Transform* GetChild(int index) const;
    // The descendant at a path of child names separated by '/' ("Canvas/Fill"), inactive ones included;
    // nullptr when any step is missing. The first child of a name wins.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    // Moves this object under `parent` (nullptr: a root of its scene), as the last child. With
    // worldPositionStays the world position, rotation and scale are kept (exactly for uniform scales, as near
    // as a local scale can get otherwise); without it the local values are kept. Parenting under itself or
    // one of its own descendants is logged and ignored. An object parented under an object of another scene
    // moves to that scene. Activation follows the new parent at once (OnEnable/OnDisable as needed).
    void SetParent(Transform* parent, bool worldPositionStays = true);

    // Position among its siblings (the scene's roots for a root object).
    int GetSiblingIndex() const;
    // Moves it to `index` among its siblings, clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // ---- local pose ----
    glm::vec3 localPosition() const { return _localPosition; }
    void SetLocalPosition(glm::vec3 position) { _localPosition = position; }
    glm::quat localRotation() const { return _localRotation; }
    void SetLocalRotation(glm::quat rotation) { _localRotation = rotation; }
    glm::vec3 localScale() const { return _localScale; }
    void SetLocalScale(glm::vec3 scale) { _localScale = scale; }

    // ---- world pose ----
    glm::vec3 position() const;
    void SetPosition(glm::vec3 position);
    glm::quat rotation() const;
    void SetRotation(glm::quat rotation);
    // The world scale as the product of the local scales up the chain (rotation ignored).
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
    glm::vec3 up() const { return rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }
    glm::vec3 right() const { return rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    // A point in this transform's local space to world space, and back.
    glm::vec3 TransformPoint(glm::vec3 point) const;
    glm::vec3 InverseTransformPoint(glm::vec3 point) const;

private:
    friend class GameObject;
    friend class Scene;
    friend class Detail::DestroyQueue;

    // Only a GameObject makes its Transform.
    explicit Transform(GameObject& owner) : _gameObject(&owner) {}

    std::vector<Transform*>& Siblings();
    void Detach();
    void AttachTo(Transform* parent);

    GameObject* _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
};

} // namespace Engine
