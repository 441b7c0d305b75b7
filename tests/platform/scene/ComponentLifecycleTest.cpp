// Tests of the order of component lifecycle steps: Awake, OnEnable, Start, Update, LateUpdate, OnDisable.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/scene/Scene.h"

namespace fry {
namespace {

using test::Journal;
using test::Recorder;
using testing::ElementsAre;
using testing::IsEmpty;

// Drives a Scene by hand, frame by frame, and checks the exact sequence of lifecycle steps its
// components receive. Recorders made through Add write "label.Step" lines into one shared journal;
// a test acts on objects or components, then compares journal.Take(), which also empties the
// journal, so an expectation covers only what happened since the Take before it. A Take whose
// result is dropped discards set-up lines. Awake and OnEnable come straight from adding or
// activating, while Start, Update and LateUpdate need the calls made in Frame.
class ComponentLifecycle : public testing::Test {
protected:
    // One frame's component steps as the engine runs them.
    void Frame() {
        // Start is issued from within this call, right before a component's first Update, so the
        // late pass has to come after it.
        scene.UpdateComponents();
        scene.LateUpdateComponents();
        scene.FlushDestroyed();
    }
    // The Recorder keeps the address of the fixture's journal. A hook runs after its step's line
    // is written, so whatever the hook causes is listed behind that step.
    Recorder* Add(GameObject* go, const std::string& label, Recorder::Hooks hooks = {}) {
        return go->AddComponent<Recorder>(journal, label, std::move(hooks));
    }
    // Declared before the scene so that it is destroyed after it: components still write their
    // last steps here while the scene is torn down.
    Journal journal;
    Scene scene;
};

TEST_F(ComponentLifecycle, FullOrderFromCreationToDestruction) {
    GameObject* go = scene.CreateGameObject("Fryer");
    Add(go, "A");
    EXPECT_THAT(journal.Take(), ElementsAre("A.Awake", "A.OnEnable"));
    Frame();
    EXPECT_THAT(journal.Take(), ElementsAre("A.Start", "A.Update", "A.LateUpdate"));
    Frame();
    EXPECT_THAT(journal.Take(), ElementsAre("A.Update", "A.LateUpdate"));
    // Destroy disables at once but holds OnDestroy back until FlushDestroyed, hence the two
    // separate checks.
    scene.Destroy(go);
    EXPECT_THAT(journal.Take(), ElementsAre("A.OnDisable"));
    scene.FlushDestroyed();
    EXPECT_THAT(journal.Take(), ElementsAre("A.OnDestroy"));
}

TEST_F(ComponentLifecycle, UpdatesRunInComponentCreationOrderNotObjectOrder) {
    GameObject* first = scene.CreateGameObject("First");
    GameObject* second = scene.CreateGameObject("Second");
    Add(second, "S1");
    Add(first, "F1");
    // S2 shares an object with S1 yet is created after F1, so a walk grouped by object would give
    // S1, S2, F1 or F1, S1, S2 and fail.
    Add(second, "S2");
    journal.Take();
    scene.UpdateComponents();
    EXPECT_THAT(journal.Take(),
                ElementsAre("S1.Start", "S1.Update", "F1.Start", "F1.Update", "S2.Start", "S2.Update"));
    EXPECT_LT(first->GetComponent<Recorder>()->CreationIndex(),
              second->GetComponents<Recorder>()[1]->CreationIndex());
}

TEST_F(ComponentLifecycle, StartRunsOnceEvenAfterReenabling) {
    Recorder* a = Add(scene.CreateGameObject("Go"), "A");
    Frame();
    // Goes through both switches, the component's own and its object's; the OnDisable and OnEnable
    // lines they cause are dropped by the Take below.
    a->SetEnabled(false);
    a->SetEnabled(true);
    a->gameObject().SetActive(false);
    a->gameObject().SetActive(true);
    journal.Take();
    Frame();
    EXPECT_THAT(journal.Take(), ElementsAre("A.Update", "A.LateUpdate"));
}

TEST_F(ComponentLifecycle, SetEnabledTogglesOnEnableAndOnDisableAndSkipsUpdates) {
    Recorder* a = Add(scene.CreateGameObject("Go"), "A");
    journal.Take();
    a->SetEnabled(false);
    a->SetEnabled(false);  // no second call
    EXPECT_THAT(journal.Take(), ElementsAre("A.OnDisable"));
    EXPECT_FALSE(a->IsActiveAndEnabled());
    Frame();
    EXPECT_THAT(journal.Take(), IsEmpty());  // Start waits for the first update it takes part in
    a->SetEnabled(true);
    Frame();
    EXPECT_THAT(journal.Take(), ElementsAre("A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"));
}

TEST_F(ComponentLifecycle, DisabledComponentOnInactiveObjectOnlyAwakesWhenActivated) {
    GameObject* go = scene.CreateGameObject("Go");
    go->SetActive(false);
    Recorder* a = Add(go, "A");
    // The toggles leave no lines because the object is inactive, but the last value is remembered:
    // activation then gives Awake without OnEnable.
    a->SetEnabled(false);
    a->SetEnabled(true);
    a->SetEnabled(false);
    EXPECT_THAT(journal.Take(), IsEmpty());
    go->SetActive(true);
    EXPECT_THAT(journal.Take(), ElementsAre("A.Awake"));
    a->SetEnabled(true);
    EXPECT_THAT(journal.Take(), ElementsAre("A.OnEnable"));
}

TEST_F(ComponentLifecycle, InactiveParentHoldsBackAwakeUntilActivation) {
    GameObject* parent = scene.CreateGameObject("Parent");
    parent->SetActive(false);
    GameObject* child = scene.CreateGameObject("Child", &parent->transform());
    GameObject* grandchild = scene.CreateGameObject("Grandchild", &child->transform());
    Add(child, "C");
    Add(grandchild, "G");
    Frame();
    EXPECT_THAT(journal.Take(), IsEmpty());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());

    parent->SetActive(true);
    // Parents go before children, and a component gets both Awake and OnEnable before the next one
    // is touched. The second activation below has no Awake, as that runs once.
    EXPECT_THAT(journal.Take(), ElementsAre("C.Awake", "C.OnEnable", "G.Awake", "G.OnEnable"));
    parent->SetActive(false);
    EXPECT_THAT(journal.Take(), ElementsAre("C.OnDisable", "G.OnDisable"));
    parent->SetActive(true);
    EXPECT_THAT(journal.Take(), ElementsAre("C.OnEnable", "G.OnEnable"));
}

TEST_F(ComponentLifecycle, ChildThatIsInactiveItselfStaysAsleepWhenParentActivates) {
    GameObject* parent = scene.CreateGameObject("Parent");
    parent->SetActive(false);
    GameObject* child = scene.CreateGameObject("Child", &parent->transform());
    child->SetActive(false);
    Add(child, "C");
    // Activating the parent is not enough: the child's own flag is still false, and both must be
    // true before it wakes.
    parent->SetActive(true);
    EXPECT_THAT(journal.Take(), IsEmpty());
    child->SetActive(true);
    EXPECT_THAT(journal.Take(), ElementsAre("C.Awake", "C.OnEnable"));
}

TEST_F(ComponentLifecycle, ReparentingUnderAnInactiveObjectDisablesAndBackEnables) {
    GameObject* shelf = scene.CreateGameObject("Shelf");
    shelf->SetActive(false);
    GameObject* go = scene.CreateGameObject("Go");
    Add(go, "A");
    journal.Take();
    // The object's own active flag never changes here; only the new parent makes it inactive in
    // the hierarchy, and moving it to the root undoes that.
    go->transform().SetParent(&shelf->transform());
    EXPECT_THAT(journal.Take(), ElementsAre("A.OnDisable"));
    go->transform().SetParent(nullptr);
    EXPECT_THAT(journal.Take(), ElementsAre("A.OnEnable"));
}

TEST_F(ComponentLifecycle, ComponentAddedDuringUpdateFirstUpdatesNextFrame) {
    GameObject* go = scene.CreateGameObject("Spawner");
    GameObject* other = scene.CreateGameObject("Other");
    bool added = false;
    Add(go, "A", Recorder::When(&Recorder::Hooks::update, [&](Recorder& self) {
            // The hook runs at every Update of A, so without this guard the second frame would add
            // another B and C.
            if (added) return;
            added = true;
            self.gameObject().AddComponent<Recorder>(journal, "B");
            scene.CreateGameObject("Fresh")->AddComponent<Recorder>(journal, "C");
        }));
    Add(other, "Z");
    journal.Take();
    // B and C wake inside A's Update, but the running walk does not take them in. They also miss
    // this frame's LateUpdate, since they have not started. In the next frame they follow Z, which
    // was created earlier.
    Frame();
    EXPECT_THAT(journal.Take(),
                ElementsAre("A.Start", "A.Update", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable",
                            "Z.Start", "Z.Update", "A.LateUpdate", "Z.LateUpdate"));
    Frame();
    EXPECT_THAT(journal.Take(),
                ElementsAre("A.Update", "Z.Update", "B.Start", "B.Update", "C.Start", "C.Update",
                            "A.LateUpdate", "Z.LateUpdate", "B.LateUpdate", "C.LateUpdate"));
}

TEST_F(ComponentLifecycle, AwakeThatDisablesItselfGetsNoOnEnable) {
    Add(scene.CreateGameObject("Go"), "A",
        Recorder::When(&Recorder::Hooks::awake, [](Recorder& self) { self.SetEnabled(false); }));
    // Neither the activation nor the frame adds a line after Awake: with no OnEnable sent there is
    // no OnDisable to match it, and no Start.
    Frame();
    EXPECT_THAT(journal.Take(), ElementsAre("A.Awake"));
}

TEST_F(ComponentLifecycle, StartThatDisablesItselfSkipsThatUpdate) {
    // The hook disables the component between its Start and its Update, so the walk must look at
    // the enabled state again after Start returns.
    Add(scene.CreateGameObject("Go"), "A",
        Recorder::When(&Recorder::Hooks::start, [](Recorder& self) { self.SetEnabled(false); }));
    journal.Take();
    Frame();
    EXPECT_THAT(journal.Take(), ElementsAre("A.Start", "A.OnDisable"));
}

TEST_F(ComponentLifecycle, OnEnableThatDeactivatesItsObjectLeavesChildrenAsleep) {
    GameObject* parent = scene.CreateGameObject("Parent");
    parent->SetActive(false);
    GameObject* child = scene.CreateGameObject("Child", &parent->transform());
    // This SetActive(false) runs nested inside the SetActive(true) below. When it returns, the
    // outer call must see that the parent is off again and not go on to wake C.
    Add(parent, "P", Recorder::When(&Recorder::Hooks::onEnable, [](Recorder& self) {
            self.gameObject().SetActive(false);
        }));
    Add(child, "C");
    parent->SetActive(true);
    EXPECT_THAT(journal.Take(), ElementsAre("P.Awake", "P.OnEnable", "P.OnDisable"));
    EXPECT_FALSE(parent->ActiveSelf());
}

TEST_F(ComponentLifecycle, FocusAndQuitReachOnlyActiveEnabledComponents) {
    struct Listener : Component {
        int focus = 0, quit = 0;
        // Counts up for gained and down for lost focus: false, true, true gives -1 + 1 + 1 = 1.
        // Were the repeated true filtered out, the sum would be 0.
        void OnApplicationFocus(bool has) override { focus += has ? 1 : -1; }
        void OnApplicationQuit() override { ++quit; }
    };
    auto* on = scene.CreateGameObject("On")->AddComponent<Listener>();
    auto* off = scene.CreateGameObject("Off")->AddComponent<Listener>();
    off->SetEnabled(false);
    scene.BroadcastFocus(false);
    scene.BroadcastFocus(true);
    scene.BroadcastFocus(true);
    scene.BroadcastQuit();
    EXPECT_EQ(on->focus, 1);
    EXPECT_EQ(on->quit, 1);
    EXPECT_EQ(off->focus, 0);
    EXPECT_EQ(off->quit, 0);
}

}  // namespace
}  // namespace fry
