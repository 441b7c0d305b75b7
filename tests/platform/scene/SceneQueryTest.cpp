// Tests of the scene's look-ups: by handle, by name, by component type in children, parents, the scene.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>

#include "Recorder.h"
#include "platform/scene/Scene.h"

namespace fry {
namespace {

using test::Journal;
using test::Recorder;

// Builds one small tree of named markers and checks which of them each look-up returns, and in
// what order. SetUp makes the same tree for every test; a test then disables, deactivates or
// destroys part of it and asks again. Results are turned into names by NameOf and Names, so that a
// mismatch reads as text. The look-ups treat three states differently: a disabled component, an
// object inactive by itself or through a parent, and an object destroyed but not yet flushed.
struct Marker : Component {
    explicit Marker(std::string n = {}) : name(std::move(n)) {}
    std::string name;
};
struct OtherMarker : Component {};

// Null gives "(none)", so a look-up that finds nothing shows up as a text mismatch and not as a
// crash.
std::string NameOf(const Marker* m) {
    return m ? m->name : "(none)";
}

std::vector<std::string> Names(const std::vector<Marker*>& list) {
    std::vector<std::string> out;
    for (const Marker* m : list)
        out.push_back(m->name);
    return out;
}

// Root
//   A (marker "a")
//     A1 (marker "a1")
//   B  inactive (marker "b")
//     B1 (marker "b1")
//   C (marker "c", second marker "c2")
class SceneQuery : public testing::Test {
protected:
    void SetUp() override {
        root = scene.CreateGameObject("Root");
        a = Child(root, "A");
        a1 = Child(a, "A1");
        b = Child(root, "B");
        b1 = Child(b, "B1");
        c = Child(root, "C");
        // Child already gave C the marker "c", so this makes C the one object with two of the same
        // type, in a known order.
        c->AddComponent<Marker>("c2");
        // Clears B's own flag only. B1 stays active itself and is hidden through its parent.
        b->SetActive(false);
    }
    GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* go = scene.CreateGameObject(name, &parent->transform());
        std::string lower = name;
        // The marker is named after its object in lower case, "A1" giving "a1", so the tests can
        // tell the two apart.
        for (char& ch : lower)
            ch = static_cast<char>(std::tolower(ch));
        go->AddComponent<Marker>(lower);
        return go;
    }
    Scene scene;
    GameObject *root, *a, *a1, *b, *b1, *c;
};

TEST_F(SceneQuery, InChildrenSearchesSelfFirstThenDepthFirst) {
    EXPECT_EQ(NameOf(a->GetComponentInChildren<Marker>()), "a");
    EXPECT_EQ(NameOf(root->GetComponentInChildren<Marker>()), "a");  // the root has none: A before A1 and C
    // Added after all the other markers and still found first: the place in the tree decides, not
    // the order of creation.
    root->AddComponent<Marker>("root");
    EXPECT_EQ(NameOf(root->GetComponentInChildren<Marker>()), "root");
    EXPECT_THAT(Names(root->GetComponentsInChildren<Marker>()),
                testing::ElementsAre("root", "a", "a1", "c", "c2"));
}

TEST_F(SceneQuery, InChildrenSkipsInactiveUnlessAsked) {
    // The object the search starts from must be active too; it gets no exception.
    EXPECT_EQ(b->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(NameOf(b->GetComponentInChildren<Marker>(true)), "b");
    EXPECT_EQ(b1->GetComponentInChildren<Marker>(), nullptr);  // active itself, but under an inactive parent
    EXPECT_THAT(Names(root->GetComponentsInChildren<Marker>(true)),
                testing::ElementsAre("a", "a1", "b", "b1", "c", "c2"));
    EXPECT_EQ(root->GetComponentInChildren<OtherMarker>(true), nullptr);
}

TEST_F(SceneQuery, InChildrenFindsDisabledComponentsOnActiveObjects) {
    // Searching children looks at whether the object is active, not at the component's own switch.
    // FindObjectOfType does skip disabled components, as tested further down.
    a->GetComponent<Marker>()->SetEnabled(false);
    EXPECT_EQ(NameOf(root->GetComponentInChildren<Marker>()), "a");
}

TEST_F(SceneQuery, InChildrenSkipsObjectsDestroyedThisFrameEvenWithInactive) {
    scene.Destroy(a);
    scene.Destroy(b);
    // Asking for inactive objects brings back neither A nor B: dying is a separate state, which
    // the flag does not cover.
    EXPECT_EQ(NameOf(root->GetComponentInChildren<Marker>(true)), "c");
    EXPECT_THAT(Names(root->GetComponentsInChildren<Marker>(true)), testing::ElementsAre("c", "c2"));
}

TEST_F(SceneQuery, InParentSearchesSelfThenUpwards) {
    EXPECT_EQ(NameOf(a1->GetComponentInParent<Marker>()), "a1");
    GameObject* bare = scene.CreateGameObject("Bare", &a1->transform());
    EXPECT_EQ(NameOf(bare->GetComponentInParent<Marker>()), "a1");
    // Placed on the root, so the search from Bare has to climb past A1 and A to reach it.
    root->AddComponent<OtherMarker>();
    EXPECT_NE(bare->GetComponentInParent<OtherMarker>(), nullptr);
    // The root has no marker and no parent, so the result is null; the markers below it don't
    // count.
    EXPECT_EQ(root->GetComponentInParent<Marker>(), nullptr);
}

TEST_F(SceneQuery, GetComponentsOnOneObjectInOrder) {
    EXPECT_EQ(NameOf(c->GetComponent<Marker>()), "c");
    EXPECT_THAT(Names(c->GetComponents<Marker>()), testing::ElementsAre("c", "c2"));
    EXPECT_EQ(c->GetComponent<OtherMarker>(), nullptr);
}

TEST_F(SceneQuery, FindObjectOfTypeGivesFirstActiveEnabledInCreationOrder) {
    EXPECT_EQ(NameOf(scene.FindObjectOfType<Marker>()), "a");
    a->GetComponent<Marker>()->SetEnabled(false);
    EXPECT_EQ(NameOf(scene.FindObjectOfType<Marker>()), "a1");
    // This hides A1 along with A. B and B1 are inactive already, so "c" is the first one left.
    a->SetActive(false);
    EXPECT_EQ(NameOf(scene.FindObjectOfType<Marker>()), "c");
    EXPECT_EQ(NameOf(scene.FindObjectOfType<Marker>(true)), "a");
    EXPECT_THAT(Names(scene.FindObjectsOfType<Marker>()), testing::ElementsAre("c", "c2"));
    EXPECT_THAT(Names(scene.FindObjectsOfType<Marker>(true)),
                testing::ElementsAre("a", "a1", "b", "b1", "c", "c2"));
}

TEST_F(SceneQuery, FindObjectOfTypeSkipsObjectsDestroyedThisFrame) {
    scene.Destroy(a);
    scene.Destroy(b);
    EXPECT_EQ(NameOf(scene.FindObjectOfType<Marker>(true)), "c");
    EXPECT_THAT(Names(scene.FindObjectsOfType<Marker>(true)), testing::ElementsAre("c", "c2"));
}

TEST_F(SceneQuery, FindByNameLooksEverywhereIncludingInactive) {
    EXPECT_EQ(scene.FindByName("B1"), b1);
    EXPECT_EQ(scene.FindByName("Root"), root);
    EXPECT_EQ(scene.FindByName("Nope"), nullptr);
    // The name stops being found at once, without waiting for the flush.
    scene.Destroy(b1);
    EXPECT_EQ(scene.FindByName("B1"), nullptr);
}

TEST_F(SceneQuery, FindByNamePrefersShallowerObjects) {
    // A deep "C" under A1 comes first depth first, but the root's own child C is nearer the top.
    scene.CreateGameObject("C", &a1->transform());
    EXPECT_EQ(scene.FindByName("C"), c);
    // Made last of the three and still preferred, since a root is shallower than a child of the
    // root.
    GameObject* rootC = scene.CreateGameObject("C");
    EXPECT_EQ(scene.FindByName("C"), rootC);
}

TEST_F(SceneQuery, CountsDropWhenTheFrameEnds) {
    // Root, A, A1, B, B1 and C make six objects. The six markers are one on each of A, A1, B and
    // B1, and two on C. Destroying A takes A1 with it, which leaves four of each after the flush.
    EXPECT_EQ(scene.ObjectCount(), 6u);
    EXPECT_EQ(scene.ComponentCount(), 6u);
    scene.Destroy(a);
    scene.FlushDestroyed();
    EXPECT_EQ(scene.ObjectCount(), 4u);
    EXPECT_EQ(scene.ComponentCount(), 4u);
}

}  // namespace
}  // namespace fry
