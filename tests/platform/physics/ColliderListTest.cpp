// The scene's collider list behind the queries: late wakers keep their creation place, and colliders that are
// disabled, deactivated, destroyed mid-frame or copied from templates are seen exactly as the scene stands.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Template.h"

namespace fry {
namespace {

using test::AddBox;
using test::Placement;
using test::RayFrom;

constexpr float kInf = std::numeric_limits<float>::infinity();

// Runs an action from its OnDestroy (a component that looks around as its object goes).
class OnDestroyDo : public Component {
public:
    std::function<void()> action;

protected:
    void OnDestroy() override {
        if (action) action();
    }
};

// Runs an action from its OnEnable or OnTransformParentChanged (a behaviour that looks around as it starts).
class Probe : public Component {
public:
    std::function<void()> action;

protected:
    void OnEnable() override {
        if (action) action();
    }
    void OnTransformParentChanged() override {
        if (action) action();
    }
};

class ColliderListTest : public ::testing::Test {
protected:
    ColliderListTest() { RegisterPhysicsComponents(registry); }

    // Names of every collider the ray meets, nearest first (ties in creation order).
    std::vector<std::string> HitNames(bool triggers = false) const {
        std::vector<std::string> out;
        for (const RaycastHit& h : Physics::RaycastAll(scene, forward, kInf, Physics::kAllLayers, triggers))
            out.push_back(h.gameObject->Name());
        return out;
    }
    std::string NearestName() const {
        const auto hit = Physics::Raycast(scene, forward, kInf);
        return hit ? hit->gameObject->Name() : "";
    }
    std::vector<std::string> OverlapNames(const Vec3& at, float radius) const {
        std::vector<std::string> out;
        for (Collider* c : Physics::OverlapSphere(scene, at, radius))
            out.push_back(c->gameObject().Name());
        return out;
    }
    // The switched-on list the trigger step walks: every active and enabled collider in creation order, and
    // besides them only colliders destroyed this frame, whose OnDisable has yet to run.
    void ExpectSwitchedOnListTrue() const {
        std::vector<const Collider*> want;
        std::vector<const Collider*> got;
        for (const Collider* c : scene.Colliders())
            if (c->IsActiveAndEnabled()) want.push_back(c);
        for (const Collider* c : scene.ActiveColliders()) {
            if (c->IsActiveAndEnabled())
                got.push_back(c);
            else
                EXPECT_TRUE(c->IsDestroyed() || c->gameObject().IsDestroyed()) << c->gameObject().Name();
        }
        EXPECT_EQ(got, want);
    }
    // A template of one box collider 2 wide at z, its object active or not.
    Template BoxTemplate(const std::string& name, float z, bool active = true) const {
        Template t;
        t.root.name = name;
        t.root.active = active;
        t.root.position = Vec3(0, 0, z);
        TemplateComponent box;
        box.type = registry.Find("BoxCollider");
        box.fields = {{"size", {2, 2, 2}}};
        t.root.components = {box};
        return t;
    }

    using Names = std::vector<std::string>;
    ComponentRegistry registry;
    Scene scene{&registry};
    const Ray forward = RayFrom(Vec3(0), Vec3(0, 0, 1));
};

// Creation order, not waking order, settles ties and orders overlaps: a collider that first wakes when its
// inactive object is activated still counts as older than colliders made after it.
TEST_F(ColliderListTest, AColliderWokenLateKeepsItsCreationPlace) {
    struct Case {
        const char* name;
        std::function<GameObject*(Scene&)> makeInactiveOlder;
    };
    const Case cases[] = {
        {"object made inactive",
         [](Scene& s) {
             GameObject* go = test::Place(s, "Older", {Vec3(0, 0, 5)});
             go->SetActive(false);
             go->AddComponent<BoxCollider>()->size = Vec3(2);
             return go;
         }},
        {"inactive template copy",
         [this](Scene& s) { return s.Instantiate(BoxTemplate("Older", 5.f, false)); }},
        {"under an inactive parent",
         [](Scene& s) {
             GameObject* parent = s.CreateGameObject("Parent");
             parent->SetActive(false);
             GameObject* go = test::Place(s, "Older", {Vec3(0, 0, 5)}, &parent->transform());
             go->AddComponent<BoxCollider>()->size = Vec3(2);
             return parent;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.Unload();
        GameObject* toActivate = c.makeInactiveOlder(scene);
        AddBox(scene, "Newer", {Vec3(0, 0, 5)});
        EXPECT_EQ(NearestName(), "Newer");
        ExpectSwitchedOnListTrue();
        toActivate->SetActive(true);
        ExpectSwitchedOnListTrue();
        EXPECT_EQ(NearestName(), "Older");
        EXPECT_EQ(HitNames(), (Names{"Older", "Newer"}));
        EXPECT_EQ(OverlapNames(Vec3(0, 0, 5), 0.1f), (Names{"Older", "Newer"}));
    }
}

TEST_F(ColliderListTest, DisabledOrDeactivatedCollidersComeBackInTheirPlace) {
    struct Case {
        const char* name;
        std::function<void(BoxCollider&, bool on)> turn;
    };
    const Case cases[] = {
        {"collider disabled", [](BoxCollider& b, bool on) { b.SetEnabled(on); }},
        {"object deactivated", [](BoxCollider& b, bool on) { b.gameObject().SetActive(on); }},
        {"parent deactivated",
         [](BoxCollider& b, bool on) { b.transform().Parent()->gameObject().SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.Unload();
        GameObject* parent = scene.CreateGameObject("Parent");
        auto* first =
            test::Place(scene, "First", {Vec3(0, 0, 5)}, &parent->transform())->AddComponent<BoxCollider>();
        first->size = Vec3(2);
        AddBox(scene, "Second", {Vec3(0, 0, 5)});
        AddBox(scene, "Wall", {Vec3(0, 0, 20)});
        for (int round = 0; round < 2; ++round) {
            c.turn(*first, false);
            ExpectSwitchedOnListTrue();
            EXPECT_EQ(HitNames(), (Names{"Second", "Wall"}));
            EXPECT_EQ(OverlapNames(Vec3(0, 0, 5), 0.1f), (Names{"Second"}));
            c.turn(*first, true);
            ExpectSwitchedOnListTrue();
            EXPECT_EQ(HitNames(), (Names{"First", "Second", "Wall"}));
            EXPECT_EQ(NearestName(), "First");
        }
    }
}

// A query from a callback that runs while objects are switched on sees every collider that is active and
// enabled by then, even one whose own OnEnable is still to come later in the same walk.
TEST_F(ColliderListTest, QueriesFromCallbacksDuringASwitchSeeTheSceneAsItStands) {
    struct Case {
        const char* name;
        bool reparent;  // else the parent is switched back on
    };
    for (const Case& c : {Case{"parent switched on", false}, Case{"moved under an active parent", true}}) {
        SCOPED_TRACE(c.name);
        scene.Unload();
        GameObject* parent = scene.CreateGameObject("Parent");
        GameObject* elsewhere = scene.CreateGameObject("Elsewhere");
        BoxCollider* box = AddBox(scene, "Box", {Vec3(0, 0, 5)});
        box->transform().SetParent(&parent->transform());
        AddBox(scene, "Wall", {Vec3(0, 0, 20)});
        // The box has woken and been on; now it is off with its parent.
        parent->SetActive(false);
        elsewhere->SetActive(!c.reparent);
        std::vector<std::string> seen;
        Probe* probe = (c.reparent ? &box->gameObject() : parent)->AddComponent<Probe>();
        probe->action = [&] { seen.push_back(NearestName()); };
        if (c.reparent) {
            elsewhere->SetActive(true);  // the probe's own OnEnable does not run: its object stays off
            seen.clear();
            box->transform().SetParent(&elsewhere->transform());
        } else {
            parent->SetActive(true);
        }
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), "Box");
        EXPECT_EQ(NearestName(), "Box");
        ExpectSwitchedOnListTrue();
    }
}

// Destroyed colliders drop out of the queries at once and leave the list when freed, however they go.
TEST_F(ColliderListTest, DestroyedCollidersAreSkippedAtOnceAndForgottenWhenFreed) {
    enum class Way { Component, Object, Child, Immediate, Unload };
    for (Way way : {Way::Component, Way::Object, Way::Child, Way::Immediate, Way::Unload}) {
        SCOPED_TRACE(static_cast<int>(way));
        for (Transform* root : scene.Roots())
            root->gameObject().SetPersistent(false);
        scene.Unload();
        AddBox(scene, "Keep", {Vec3(0, 0, 10)})->gameObject().SetPersistent(true);
        GameObject* parent = test::Place(scene, "Parent", {Vec3(0, 0, 5)});
        auto* box = parent->AddComponent<BoxCollider>();
        box->size = Vec3(2);
        test::Place(scene, "Child", {Vec3(0, 0, 2)}, &parent->transform())->AddComponent<BoxCollider>();
        ASSERT_EQ(scene.Colliders().size(), 3u);
        ASSERT_EQ(HitNames(), (Names{"Parent", "Child", "Keep"}));
        switch (way) {
            case Way::Component:
                scene.Destroy(box);
                break;
            case Way::Object:
                scene.Destroy(parent);
                break;
            case Way::Child:
                scene.Destroy(&parent->transform().Children().front()->gameObject());
                break;
            case Way::Immediate:
                scene.DestroyImmediate(parent);
                break;
            case Way::Unload:
                scene.Unload();
                break;
        }
        const Names left = way == Way::Component ? Names{"Child", "Keep"}
                           : way == Way::Child   ? Names{"Parent", "Keep"}
                                                 : Names{"Keep"};
        EXPECT_EQ(HitNames(), left);
        ExpectSwitchedOnListTrue();
        scene.FlushDestroyed();
        EXPECT_EQ(HitNames(), left);
        EXPECT_EQ(scene.Colliders().size(), left.size());
        EXPECT_EQ(scene.ActiveColliders().size(), left.size());
        ExpectSwitchedOnListTrue();
    }
}

// A parent's OnDestroy runs after its children are freed: a query from there must find neither them nor the
// parent's own collider (the address checks of the sanitizer build catch a freed one being read).
TEST_F(ColliderListTest, QueriesWhileASubtreeGoesSeeOnlyWhatIsLeft) {
    AddBox(scene, "Wall", {Vec3(0, 0, 20)});
    GameObject* truck = test::Place(scene, "Truck", {Vec3(0, 0, 5)});
    truck->AddComponent<BoxCollider>()->size = Vec3(2);
    for (float z : {1.f, 2.f, 3.f})
        test::Place(scene, "Crate", {Vec3(0, 0, z)}, &truck->transform())->AddComponent<BoxCollider>();
    std::vector<Names> seen;
    truck->AddComponent<OnDestroyDo>()->action = [&] { seen.push_back(HitNames()); };
    scene.Destroy(truck);
    scene.FlushDestroyed();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (Names{"Wall"}));
    EXPECT_EQ(scene.Colliders().size(), 1u);
}

TEST_F(ColliderListTest, TemplateCopiesAreSeenAsSoonAsTheyAreMadeAndActive) {
    const Template crate = BoxTemplate("Crate", 5.f);
    GameObject* a = scene.Instantiate(crate);
    GameObject* b = scene.Instantiate(*a);
    b->SetName("CopyOfCrate");
    EXPECT_EQ(HitNames(), (Names{"Crate", "CopyOfCrate"}));
    EXPECT_NE(Physics::Raycast(scene, forward, kInf)->collider, b->GetComponent<BoxCollider>());

    // A copy of an inactive object is inactive too, and unseen until activated.
    a->SetActive(false);
    GameObject* c = scene.Instantiate(*a);
    c->SetName("Late");
    EXPECT_EQ(HitNames(), (Names{"CopyOfCrate"}));
    c->SetActive(true);
    EXPECT_EQ(HitNames(), (Names{"CopyOfCrate", "Late"}));

    // Copies take part in trigger areas like any other collider.
    Template area = BoxTemplate("Area", 5.f);
    area.root.components[0].fields["isTrigger"] = true;
    scene.Instantiate(area);
    PhysicsWorld world;
    world.Step(scene);
    EXPECT_EQ(world.PairCount(), 2u);
    scene.Destroy(c);
    world.Step(scene);
    EXPECT_EQ(world.PairCount(), 1u);
}

}  // namespace
}  // namespace fry
