#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class SceneManager;

namespace Detail
{
class DestroyQueue;
}

// One loaded scene: it owns its objects. Scenes are made by SceneManager (the active scene, and the scene of
// the persistent objects); game code reaches them through SceneManager::activeScene() or an object's scene().
class Scene
{
public:
    Scene(int buildIndex, std::string name) : _buildIndex(buildIndex), _name(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // The registry index it was loaded from; -1 for the start-up scene and the persistent one.
    int buildIndex() const { return _buildIndex; }
    const std::string& name() const { return _name; }

    // Creates an empty, active object as a root of this scene, or as the last child of `parent` (in the
    // parent's scene, which may be another one). Returns nullptr, with a logged error, when the parent is
    // being destroyed.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);

    // The root objects in sibling order (a copy: safe to destroy them while going through it).
    std::vector<GameObject*> rootObjects() const;
    size_t objectCount() const { return _objects.size(); }

    // The first behaviour of type T on an object that is active in the hierarchy, in hierarchy order (roots
    // in order, parent before children), whether or not the behaviour itself is enabled; nullptr when none.
    template <typename T>
    T* FindObjectOfType() const
    {
        for (const Transform* root : _roots)
        {
            if (T* found = root->gameObject().GetComponentInChildren<T>())
            {
                return found;
            }
        }
        return nullptr;
    }

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class Detail::DestroyQueue;

    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);
    void Free(GameObject& object) { Release(object).reset(); }
    // Moves an object and its descendants to another scene's ownership (the caller fixes the sibling lists).
    static void MoveHierarchy(GameObject& root, Scene& to);
    // Moves a root object with its descendants to the end of another scene's roots.
    static void MoveRoot(GameObject& root, Scene& to);

    int _buildIndex;
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects; // unordered; GameObject::_sceneSlot indexes it
    std::vector<Transform*> _roots;                    // sibling order of the root objects
};

} // namespace Engine
