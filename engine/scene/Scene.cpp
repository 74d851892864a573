/*
 * Owns a scene's objects and moves them between scenes. Each object remembers its index in
 * _objects, which Adopt assigns and Release keeps right, so removal needs no search.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Log.h"

namespace Engine
{

Scene::~Scene()
{
    // Normally empty: SceneManager destroys the objects (with their callbacks) before dropping a scene. What
    // is left at process exit is freed without callbacks.
    _roots.clear();
    // _roots points at transforms inside these objects, so it is emptied first.
    _objects.clear();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent)
{
    if (parent != nullptr && parent->gameObject()._destroying)
    {
        Log::Error(Format("Cannot create \"{0}\" under \"{1}\": that object is being destroyed",
                          {name, parent->gameObject().name()}));
        return nullptr;
    }
    // A parent decides the scene, so the object may end up in another scene than this one.
    Scene& home = parent != nullptr ? parent->gameObject().scene() : *this;
    std::unique_ptr<GameObject> object(new GameObject(std::move(name), home));
    GameObject* created = object.get();
    home.Adopt(std::move(object));
    created->transform().AttachTo(parent);
    return created;
}

std::vector<GameObject*> Scene::rootObjects() const
{
    std::vector<GameObject*> roots;
    roots.reserve(_roots.size());
    for (const Transform* root : _roots)
    {
        roots.push_back(&root->gameObject());
    }
    return roots;
}

void Scene::Adopt(std::unique_ptr<GameObject> object)
{
    object->_scene = this;
    object->_sceneSlot = _objects.size();
    _objects.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object)
{
    const size_t slot = object._sceneSlot;
    std::unique_ptr<GameObject> released = std::move(_objects[slot]);
    // The last object fills the gap: releasing slot 1 of 5 moves slot 4 there. Releasing the last
    // slot skips this, as its pointer is already null.
    if (slot + 1 != _objects.size())
    {
        _objects[slot] = std::move(_objects.back());
        _objects[slot]->_sceneSlot = slot;
    }
    _objects.pop_back();
    return released;
}

void Scene::MoveHierarchy(GameObject& root, Scene& to)
{
    Scene& from = root.scene();
    if (&from == &to)
    {
        return;
    }
    to.Adopt(from.Release(root));
    for (int i = 0; i < root.transform().childCount(); ++i)
    {
        MoveHierarchy(root.transform().GetChild(i)->gameObject(), to);
    }
}

void Scene::MoveRoot(GameObject& root, Scene& to)
{
    // Detach runs while scene() still gives the old scene, AttachTo once it gives the new one.
    root.transform().Detach();
    MoveHierarchy(root, to);
    root.transform().AttachTo(nullptr);
}

} // namespace Engine
