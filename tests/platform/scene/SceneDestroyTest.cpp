// Tests of deferred destruction: what the frame still sees, when memory goes, destruction from callbacks.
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

// Steps a Scene through its frame by hand and compares the journal lines written by recorders, to
// pin down when a destroyed thing disappears from view, when its callbacks run and when its memory
// goes. Destroy hides and disables at once, FlushDestroyed later runs OnDestroy and frees, and
// DestroyImmediate does both on the spot. Most tests build recorders with Make, empty the journal
// with Take so that set-up lines don't count, then call UpdateComponents, LateUpdateComponents and
// FlushDestroyed in that order. The order of the journal lines is what is being tested, so adding
// or moving a scene call changes the expected lists.
class SceneDestroy : public testing::Test {
protected:
    // The label becomes both the object's name and the prefix of its journal lines, so "Victim"
    // yields "Victim.OnDisable". Hooks run long after this call returns: locals they capture by
    // reference must outlive the last scene call that can fire them.
    Recorder* Make(const std::string& label, Recorder::Hooks hooks = {}, Transform* parent = nullptr) {
        return scene.CreateGameObject(label, parent)
            ->AddComponent<Recorder>(journal, label, std::move(hooks));
    }
    // Declared before the scene because members are destroyed in reverse order: the scene's
    // tear-down still makes recorders write here.
    Journal journal;
    Scene scene;
};

TEST_F(SceneDestroy, ObjectDestroyedInUpdateIsSkippedForTheRestOfTheFrameAndFreedAtFlush) {
    // The killer has to be made first to update first, so its hook captures this still empty
    // pointer by reference. It is filled in before the first update reads it.
    Recorder* victim = nullptr;
    Make("Killer",
         Recorder::When(&Recorder::Hooks::update, [&](Recorder&) { scene.Destroy(&victim->gameObject()); }));
    victim = Make("Victim");
    const ObjectHandle handle = victim->gameObject().Handle();
    // Fetched while the recorder lives, so that the flag can still be read after the flush, when
    // victim itself dangles.
    const auto alive = victim->Alive();
    journal.Take();

    scene.UpdateComponents();
    // No Victim.Start: the victim was destroyed before its turn came. Its OnDisable follows
    // Killer.Update directly because Destroy disables inside the call and does not wait for the
    // flush.
    EXPECT_THAT(journal.Take(), ElementsAre("Killer.Start", "Killer.Update", "Victim.OnDisable"));
    // The handle already resolves to null although the object is still in memory, so code holding
    // handles sees it as gone from this moment.
    EXPECT_EQ(scene.Get(handle), nullptr);
    EXPECT_TRUE(*alive);  // still there until the end of the frame
    EXPECT_TRUE(victim->gameObject().IsDestroyed());
    EXPECT_FALSE(victim->IsActiveAndEnabled());

    scene.LateUpdateComponents();
    EXPECT_THAT(journal.Take(), ElementsAre("Killer.LateUpdate"));
    // A dying object is still counted: Killer and Victim make 2 here, and 1 after the flush.
    EXPECT_EQ(scene.ObjectCount(), 2u);

    scene.FlushDestroyed();
    EXPECT_THAT(journal.Take(), ElementsAre("Victim.OnDestroy"));
    EXPECT_FALSE(*alive);
    EXPECT_EQ(scene.ObjectCount(), 1u);
    EXPECT_EQ(scene.ComponentCount(), 1u);
}

TEST_F(SceneDestroy, ComponentDestroyingItsOwnObjectCanStillTouchItselfThatFrame) {
    Make("Self", Recorder::When(&Recorder::Hooks::update, [&](Recorder& self) {
             scene.Destroy(&self.gameObject());
             self.updates += 100;  // the memory must still be there (ASan checks it)
             EXPECT_TRUE(self.gameObject().IsDestroyed());
         }));
    Make("After");
    journal.Take();
    scene.UpdateComponents();
    scene.LateUpdateComponents();
    // Self gets no LateUpdate, while After, next in the order, starts and updates as usual:
    // destroying in the middle of the walk does not disturb those still to come.
    EXPECT_THAT(journal.Take(), ElementsAre("Self.Start", "Self.Update", "Self.OnDisable", "After.Start",
                                            "After.Update", "After.LateUpdate"));
    scene.FlushDestroyed();
    EXPECT_THAT(journal.Take(), ElementsAre("Self.OnDestroy"));
    EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST_F(SceneDestroy, DestroyingAComponentLeavesItsObject) {
    Recorder* a = Make("A");
    // Taken now because the pointer to the component dangles after the flush, while the object
    // lives on and is checked to the end.
    GameObject& go = a->gameObject();
    const auto alive = a->Alive();
    journal.Take();
    scene.Destroy(a);
    EXPECT_THAT(journal.Take(), ElementsAre("A.OnDisable"));
    // Typed look-ups leave the dying component out, even with inactive ones included, yet
    // Components() below still lists it until the flush.
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_TRUE(*alive);
    EXPECT_EQ(go.Components().size(), 1u);
    scene.UpdateComponents();
    EXPECT_THAT(journal.Take(), IsEmpty());

    scene.FlushDestroyed();
    EXPECT_THAT(journal.Take(), ElementsAre("A.OnDestroy"));
    EXPECT_FALSE(*alive);
    EXPECT_TRUE(go.Components().empty());
    EXPECT_EQ(scene.Get(go.Handle()), &go);
}

TEST_F(SceneDestroy, ComponentDestroyingItselfInUpdateMissesLateUpdate) {
    Make("A", Recorder::When(&Recorder::Hooks::update, [&](Recorder& self) { scene.Destroy(&self); }));
    journal.Take();
    scene.UpdateComponents();
    scene.LateUpdateComponents();
    scene.FlushDestroyed();
    // Start and Update had run before the hook; the missing LateUpdate would stand between
    // OnDisable and OnDestroy.
    EXPECT_THAT(journal.Take(), ElementsAre("A.Start", "A.Update", "A.OnDisable", "A.OnDestroy"));
    EXPECT_EQ(scene.ComponentCount(), 0u);
}

TEST_F(SceneDestroy, DestroyingAParentTakesItsChildren) {
    Recorder* root = Make("Root");
    Recorder* child = Make("Child", {}, &root->transform());
    Recorder* grandchild = Make("Grandchild", {}, &child->transform());
    Make("Bystander");
    const ObjectHandle childHandle = child->gameObject().Handle();
    const ObjectHandle grandHandle = grandchild->gameObject().Handle();
    journal.Take();

    scene.Destroy(&root->gameObject());
    // Disabling runs from the parent down, within the Destroy call. The flush goes the other way
    // round, as checked below.
    EXPECT_THAT(journal.Take(), ElementsAre("Root.OnDisable", "Child.OnDisable", "Grandchild.OnDisable"));
    EXPECT_TRUE(grandchild->gameObject().IsDestroyed());
    EXPECT_EQ(scene.Get(childHandle), nullptr);
    EXPECT_EQ(scene.Get(grandHandle), nullptr);

    scene.FlushDestroyed();
    const auto lines = journal.Take();
    EXPECT_THAT(lines,
                testing::UnorderedElementsAre("Root.OnDestroy", "Child.OnDestroy", "Grandchild.OnDestroy"));
    EXPECT_EQ(lines.back(), "Root.OnDestroy");  // children go before their parent
    // Four objects less the three of the tree: Bystander is left, as object and as root.
    EXPECT_EQ(scene.ObjectCount(), 1u);
    EXPECT_EQ(scene.Roots().size(), 1u);
}

TEST_F(SceneDestroy, DestroyingAChildDetachesItFromTheLiveParentAtFlush) {
    GameObject* parent = scene.CreateGameObject("Parent");
    GameObject* a = scene.CreateGameObject("A", &parent->transform());
    scene.CreateGameObject("B", &parent->transform());
    scene.Destroy(a);
    // Find passes over the dying child before the flush. The child list is counted after it, when
    // A has been taken out and B has moved up to index 0.
    EXPECT_EQ(parent->transform().Find("A"), nullptr);
    scene.FlushDestroyed();
    ASSERT_EQ(parent->transform().ChildCount(), 1);
    EXPECT_EQ(parent->transform().GetChild(0)->gameObject().Name(), "B");
}

TEST_F(SceneDestroy, HandlesStayNullAndIdsAreNotReused) {
    GameObject* a = scene.CreateGameObject("A");
    const ObjectHandle h = a->Handle();
    EXPECT_TRUE(static_cast<bool>(h));
    EXPECT_EQ(scene.Get(h), a);
    scene.Destroy(a);
    scene.Destroy(a);  // twice is harmless
    scene.FlushDestroyed();
    EXPECT_EQ(scene.Get(h), nullptr);
    // Ten creations after the object was freed give a reused id several chances to turn up.
    for (int i = 0; i < 10; ++i)
        EXPECT_NE(scene.CreateGameObject("New")->Handle(), h);
    EXPECT_EQ(scene.Get(h), nullptr);
    EXPECT_EQ(scene.Get(ObjectHandle{}), nullptr);
    // Null is accepted by both overloads; the casts are needed because a bare nullptr would not
    // tell the compiler which one is meant.
    scene.Destroy(static_cast<GameObject*>(nullptr));
    scene.Destroy(static_cast<Component*>(nullptr));
}

TEST_F(SceneDestroy, InactiveObjectThatNeverWokeGetsNoOnDestroy) {
    GameObject* go = scene.CreateGameObject("Sleeping");
    go->SetActive(false);
    // Added to an inactive object, so it does not wake. The journal isn't emptied afterwards, so
    // the check below covers the adding as well as the destroying.
    go->AddComponent<Recorder>(journal, "S");
    scene.Destroy(go);
    scene.FlushDestroyed();
    EXPECT_THAT(journal.Take(), IsEmpty());
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneDestroy, OnDestroyThatDestroysMoreIsFinishedInTheSameFlush) {
    Recorder* second = nullptr;
    Recorder* first = Make("First", Recorder::When(&Recorder::Hooks::onDestroy,
                                                   [&](Recorder&) { scene.Destroy(&second->gameObject()); }));
    second = Make("Second", Recorder::When(&Recorder::Hooks::onDestroy,
                                           [&](Recorder&) { scene.CreateGameObject("Replacement"); }));
    journal.Take();
    scene.Destroy(&first->gameObject());
    scene.FlushDestroyed();
    // Second.OnDisable comes after First.OnDestroy because Second was still alive when the flush
    // began. The one flush then finishes it too, with no second call.
    EXPECT_THAT(journal.Take(),
                ElementsAre("First.OnDisable", "First.OnDestroy", "Second.OnDisable", "Second.OnDestroy"));
    // What is left is the Replacement, made inside Second's OnDestroy: an object created during a
    // flush survives it.
    EXPECT_EQ(scene.ObjectCount(), 1u);
    EXPECT_NE(scene.FindByName("Replacement"), nullptr);
}

TEST_F(SceneDestroy, OnDestroyThatDestroysAComponentOfAnotherDyingObject) {
    // Both objects go in the same flush; the component is freed with its object before its own turn comes.
    Recorder* other = nullptr;
    Recorder* first =
        Make("First", Recorder::When(&Recorder::Hooks::onDestroy, [&](Recorder&) { scene.Destroy(other); }));
    other = Make("Other");
    journal.Take();
    scene.Destroy(&first->gameObject());
    scene.Destroy(&other->gameObject());
    scene.FlushDestroyed();
    // Other is asked for twice, through its object and as a component, and still gets one
    // OnDisable and one OnDestroy.
    EXPECT_THAT(journal.Take(),
                ElementsAre("First.OnDisable", "Other.OnDisable", "First.OnDestroy", "Other.OnDestroy"));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneDestroy, PendingComponentWhoseObjectIsDestroyedImmediately) {
    Recorder* a = Make("A");
    journal.Take();
    // The component is left waiting for the flush, and then its object is removed at once. The
    // flush that follows must cope with a component that is already gone and must not call
    // OnDestroy again.
    scene.Destroy(a);
    scene.DestroyImmediate(&a->gameObject());
    scene.FlushDestroyed();
    EXPECT_THAT(journal.Take(), ElementsAre("A.OnDisable", "A.OnDestroy"));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneDestroy, ObjectMovedUnderAnotherDyingObjectAfterBeingDestroyed) {
    GameObject* a = scene.CreateGameObject("A");
    GameObject* b = scene.CreateGameObject("B");
    scene.CreateGameObject("Bystander");
    scene.Destroy(a);
    // The order matters: B moves under A after A was destroyed, and is then destroyed itself, so
    // both are waiting while one hangs below the other.
    b->transform().SetParent(&a->transform());
    scene.Destroy(b);
    scene.FlushDestroyed();  // B went with A before its own turn came
    EXPECT_EQ(scene.ObjectCount(), 1u);
    EXPECT_EQ(scene.Roots().size(), 1u);
}

TEST_F(SceneDestroy, DestroyImmediateDuringUpdateNeitherSkipsNorRepeatsOthers) {
    Recorder* p = Make("P");
    bool done = false;
    Make("Q", Recorder::When(&Recorder::Hooks::update, [&](Recorder&) {
             // The guard keeps a further update of Q from using p, which dangles after this call.
             if (!done) scene.DestroyImmediate(&p->gameObject());
             done = true;
         }));
    Recorder* r = Make("R");
    Recorder* s = Make("S");
    journal.Take();
    scene.UpdateComponents();
    // P stands before Q, so removing it can shift the others. With the order P, Q, R, S and Q at
    // index 1, R would slide to index 1, and a plain step to index 2 would jump to S and miss R.
    // P's two last lines fall within Q's update, without a flush.
    EXPECT_THAT(journal.Take(), ElementsAre("P.Start", "P.Update", "Q.Start", "Q.Update", "P.OnDisable",
                                            "P.OnDestroy", "R.Start", "R.Update", "S.Start", "S.Update"));
    EXPECT_EQ(r->updates, 1);
    EXPECT_EQ(s->updates, 1);
}

TEST_F(SceneDestroy, UnloadKeepsPersistentRootsAndTheirChildren) {
    Recorder* keep = Make("Keep");
    // Set on the root alone; KeptChild stays because it hangs below it.
    keep->gameObject().SetPersistent(true);
    Make("KeptChild", {}, &keep->transform());
    Make("Gone");
    Make("AlsoGone");
    journal.Take();
    scene.Unload();
    // Both callbacks come out of Unload itself, so no FlushDestroyed is needed. The order among
    // the roots is left open.
    EXPECT_THAT(journal.Take(), testing::UnorderedElementsAre("Gone.OnDisable", "Gone.OnDestroy",
                                                              "AlsoGone.OnDisable", "AlsoGone.OnDestroy"));
    EXPECT_EQ(scene.ObjectCount(), 2u);
    EXPECT_EQ(scene.ComponentCount(), 2u);
    EXPECT_NE(scene.FindPath("Keep/KeptChild"), nullptr);
}

TEST_F(SceneDestroy, UnloadWhereOneRootTakesAnotherDownWithIt) {
    // Whichever of the two goes first takes the other with it at once.
    ObjectHandle a, b;
    // The handle comes in by reference because b is still empty when A's hook is built; it is read
    // when the hook fires. Capturing that reference refers to the test's own a or b, so it stays
    // valid after takeDown returns.
    auto takeDown = [&](ObjectHandle& other) {
        return Recorder::When(&Recorder::Hooks::onDestroy,
                              [&](Recorder&) { scene.DestroyImmediate(scene.Get(other)); });
    };
    a = Make("A", takeDown(b))->gameObject().Handle();
    b = Make("B", takeDown(a))->gameObject().Handle();
    journal.Take();
    scene.Unload();
    // Each callback must come once, although each hook asks for the other object while its own is
    // being destroyed.
    EXPECT_THAT(journal.Take(),
                testing::UnorderedElementsAre("A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy"));
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_EQ(scene.ComponentCount(), 0u);
}

TEST_F(SceneDestroy, SceneTearDownRunsOnDestroyOfWhatIsLeft) {
    // A scene of its own, so that the test can end it with reset() and still read the journal.
    auto scene2 = std::make_unique<Scene>();
    GameObject* root = scene2->CreateGameObject("Root");
    root->AddComponent<Recorder>(journal, "R");
    scene2->CreateGameObject("Child", &root->transform())->AddComponent<Recorder>(journal, "C");
    journal.Take();
    scene2.reset();
    // Tear-down finishes the child completely before it touches the parent. Destroying a tree with
    // Destroy and a flush differs: there all the OnDisable lines come first, parent before child.
    EXPECT_THAT(journal.Take(), ElementsAre("C.OnDisable", "C.OnDestroy", "R.OnDisable", "R.OnDestroy"));
}

}  // namespace
}  // namespace fry
