/*
 * Keeps each object's pose relative to its parent and derives the world pose by recursing up the
 * parent chain on every call, so no cached matrix has to be invalidated and the cost grows with
 * depth. An object sits in one sibling list, its parent's children or its scene's roots, and
 * _parent decides which. Reparenting reads the world pose, moves the object between lists and
 * scenes, rewrites the local pose, and only then lets behaviours react.
 */
#include "engine/scene/Transform.h"

#include "engine/core/Log.h"
#include "engine/scene/BehaviourRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine
{

namespace
{

// World scale over parent scale, axis by axis; an axis the parent flattens to 0 keeps its local scale.
glm::vec3 LocalScaleFor(glm::vec3 worldScale, glm::vec3 parentScale, glm::vec3 current)
{
    // World 6 under parent 2 gives local 3; under parent 0 the division is skipped and the current
    // value stays.
    glm::vec3 result = current;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (parentScale[axis] != 0.0f)
        {
            result[axis] = worldScale[axis] / parentScale[axis];
        }
    }
    return result;
}

// translate * rotate * scale. Most objects (a model's parts, the objects that only group others) are neither
// turned nor scaled: for them the two products with an identity give back the translation matrix to the
// bit, whose column is the position plus zero (which is what the products make of a negative zero). Only
// a finite position keeps that: an infinity times the identity's zeros gives NaN.
glm::mat4 LocalMatrix(glm::vec3 position, glm::quat rotation, glm::vec3 scale)
{
    static const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);
    // The byte comparison is stricter than ==: a quaternion with a negative zero component takes
    // the full product below.
    const bool plain = std::memcmp(&rotation, &kIdentity, sizeof(glm::quat)) == 0 && scale == glm::vec3(1.0f) &&
                       std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z);
    if (plain)
    {
        glm::mat4 matrix(1.0f);
        matrix[3] = glm::vec4(position + 0.0f, 1.0f);
        return matrix;
    }
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
}

} // namespace

// Sharing the object's token makes a Ref to the Transform go empty together with its GameObject.
CancellationToken Transform::DestroyCancellationToken() const
{
    return _gameObject->DestroyCancellationToken();
}

Transform& Transform::root()
{
    Transform* top = this;
    while (top->_parent != nullptr)
    {
        top = top->_parent;
    }
    return *top;
}

Transform* Transform::GetChild(int index) const
{
    if (index < 0 || index >= childCount())
    {
        return nullptr;
    }
    return _children[static_cast<size_t>(index)];
}

// Walks down one name per segment, taking the first child that matches and never backtracking:
// with two children "Arm", "Arm/Hand" searches only the first. A trailing slash is ignored, while
// a leading one looks for a child with an empty name.
Transform* Transform::Find(std::string_view path) const
{
    if (path.empty())
    {
        return nullptr;
    }
    const Transform* current = this;
    while (!path.empty())
    {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const auto match = std::find_if(current->_children.begin(), current->_children.end(),
                                        [&](const Transform* child) { return child->gameObject().name() == name; });
        if (match == current->_children.end())
        {
            return nullptr;
        }
        current = *match;
    }
    return const_cast<Transform*>(current);
}

// Starts at this transform itself, so it is true for itself; SetParent relies on that to refuse
// self-parenting.
bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* t = this; t != nullptr; t = t->_parent)
    {
        if (t == &ancestor)
        {
            return true;
        }
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    GameObject& self = *_gameObject;
    if (parent == _parent || self._destroying)
    {
        return;
    }
    if (parent != nullptr && parent->IsChildOf(*this))
    {
        Log::Error(Format("Cannot parent \"{0}\" under \"{1}\": that is the object itself or one of its children",
                          {self.name(), parent->gameObject().name()}));
        return;
    }
    if (parent != nullptr && parent->gameObject()._destroying)
    {
        Log::Error(Format("Cannot parent \"{0}\" under \"{1}\": that object is being destroyed",
                          {self.name(), parent->gameObject().name()}));
        return;
    }
    // Read before Detach, because these values depend on the old parent chain.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    const bool wasActive = self.activeInHierarchy();

    // Detach must precede the scene move: a root is looked up in the roots of its current scene.
    // With a null parent the object stays in its scene and joins the end of its roots.
    Detach();
    if (parent != nullptr)
    {
        Scene::MoveHierarchy(self, parent->gameObject().scene());
    }
    AttachTo(parent);

    if (worldPositionStays)
    {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        _localScale = parent != nullptr ? LocalScaleFor(worldScale, parent->lossyScale(), _localScale) : worldScale;
    }
    // Comes last because the refresh can run behaviour callbacks, which should find the links and
    // pose finished.
    if (wasActive != self.activeInHierarchy())
    {
        Detail::BehaviourRunner::Instance().RefreshHierarchy(self);
    }
}

int Transform::GetSiblingIndex() const
{
    const std::vector<Transform*>& siblings = const_cast<Transform*>(this)->Siblings();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index)
{
    std::vector<Transform*>& siblings = Siblings();
    // Removing first means the index counts the remaining siblings: moving A to 2 in A, B, C
    // leaves B, C and inserts at the end.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

void Transform::SetAsLastSibling()
{
    // The size still counts this transform, so it is one too high after the removal; the clamp
    // brings it down.
    SetSiblingIndex(static_cast<int>(Siblings().size()));
}

glm::vec3 Transform::position() const
{
    if (_parent == nullptr)
    {
        return _localPosition;
    }
    return _parent->TransformPoint(_localPosition);
}

void Transform::SetPosition(glm::vec3 position)
{
    _localPosition = _parent != nullptr ? _parent->InverseTransformPoint(position) : position;
}

glm::quat Transform::rotation() const
{
    return _parent != nullptr ? _parent->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(glm::quat rotation)
{
    _localRotation = _parent != nullptr ? glm::normalize(glm::inverse(_parent->rotation()) * rotation) : rotation;
}

// A product per axis that ignores rotation: parent (2, 2, 2) with local (1, 3, 1) gives (2, 6, 2).
glm::vec3 Transform::lossyScale() const
{
    return _parent != nullptr ? _parent->lossyScale() * _localScale : _localScale;
}

glm::mat4 Transform::localToWorldMatrix() const
{
    const glm::mat4 local = LocalMatrix(_localPosition, _localRotation, _localScale);
    return _parent != nullptr ? _parent->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::TransformPoint(glm::vec3 point) const
{
    return glm::vec3(localToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 point) const
{
    return glm::vec3(worldToLocalMatrix() * glm::vec4(point, 1.0f));
}

std::vector<Transform*>& Transform::Siblings()
{
    return _parent != nullptr ? _parent->_children : _gameObject->scene()._roots;
}

void Transform::Detach()
{
    // The list must be fetched before _parent is cleared, since Siblings chooses by _parent.
    // Afterwards the transform is in no list until AttachTo.
    std::vector<Transform*>& siblings = Siblings();
    std::erase(siblings, this);
    _parent = nullptr;
}

void Transform::AttachTo(Transform* parent)
{
    _parent = parent;
    Siblings().push_back(this);
}

} // namespace Engine
