/*
 * Checks how components are looked up on one object, below an object and across a scene. Small
 * empty behaviour types form a hierarchy, so a search for a base type can be seen to accept a
 * derived one. The objects are arranged so that the first match in order differs from the one a
 * wrong rule would return. Results are compared by pointer, not by value.
 */
#include "SceneFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{

class Health : public Behaviour
{
};
class BossHealth : public Health
{
};
class Marker : public Behaviour
{
};

class ComponentLookup : public SceneFixture
{
protected:
    GameObject* Create(const char* name, GameObject* parent = nullptr)
    {
        return SceneManager::activeScene().CreateGameObject(name, parent ? &parent->transform() : nullptr);
    }
};

TEST_F(ComponentLookup, FindsTheFirstOfATypeOrDerived)
{
    GameObject* object = Create("Boss");
    Marker* marker = object->AddComponent<Marker>();
    BossHealth* boss = object->AddComponent<BossHealth>();
    Health* plain = object->AddComponent<Health>();

    EXPECT_EQ(object->GetComponent<Marker>(), marker);
    // Marker was added first but is no Health, so the search passes over it and stops at the
    // BossHealth, ahead of the plain Health.
    EXPECT_EQ(object->GetComponent<Health>(), boss) << "derived types count, first added wins";
    EXPECT_EQ(object->GetComponent<BossHealth>(), boss);
    EXPECT_EQ(object->GetComponents<Health>(), (std::vector<Health*>{boss, plain}));
    EXPECT_EQ(Create("Empty")->GetComponent<Health>(), nullptr);
}

TEST_F(ComponentLookup, ChildrenSearchesSkipInactiveObjectsUnlessAsked)
{
    GameObject* root = Create("Root");
    GameObject* hidden = Create("Hidden", root);
    // Hidden is created before Visible, so it comes first in hierarchy order: a search that
    // includes inactive objects returns its Health, while the default search goes on to the one
    // under Deep.
    hidden->SetActive(false);
    Health* hiddenHealth = hidden->AddComponent<Health>();
    GameObject* visible = Create("Visible", root);
    Health* visibleHealth = Create("Deep", visible)->AddComponent<Health>();

    EXPECT_EQ(root->GetComponentInChildren<Health>(), visibleHealth);
    EXPECT_EQ(root->GetComponentInChildren<Health>(true), hiddenHealth);
    EXPECT_EQ(root->GetComponentsInChildren<Health>(), (std::vector<Health*>{visibleHealth}));
    EXPECT_EQ(root->GetComponentsInChildren<Health>(true), (std::vector<Health*>{hiddenHealth, visibleHealth}));
}

TEST_F(ComponentLookup, FindObjectOfTypeTakesTheFirstActiveInHierarchyOrder)
{
    GameObject* asleep = Create("Asleep");
    asleep->AddComponent<Health>();
    asleep->SetActive(false);
    GameObject* first = Create("First");
    // The match sits one level down, under First, and still comes before Second, so a root's
    // children are searched before the next root.
    Health* disabled = Create("Child", first)->AddComponent<Health>();
    disabled->SetEnabled(false);
    Create("Second")->AddComponent<Health>();

    EXPECT_EQ(SceneManager::activeScene().FindObjectOfType<Health>(), disabled)
        << "an inactive object is skipped, a disabled behaviour on an active one is not";
    EXPECT_EQ(SceneManager::FindObjectOfType<Marker>(), nullptr);
}

} // namespace
