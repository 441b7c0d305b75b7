// Trigger areas over frames: enter and exit messages for moving, deactivated, disabled and destroyed objects.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "platform/physics/PhysicsWorld.h"

namespace fry {
namespace {

using test::AddBox;
using test::AddSphere;
using test::Placement;

struct Heard {
    std::string line;  // "<listener> enter|exit <other object>"
    const Collider* other;
};

// Writes what its object hears into a shared list.
class Listener : public Component {
public:
    explicit Listener(std::vector<Heard>* log) : m_log(log) {}

protected:
    void OnTriggerEnter(Collider& other) override { Write("enter", other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }

private:
    void Write(const char* what, Collider& other) {
        m_log->push_back({gameObject().Name() + " " + what + " " + other.gameObject().Name(), &other});
    }
    std::vector<Heard>* m_log;
};

// Runs an action once on the first enter it hears.
class OnEnterDo : public Component {
public:
    std::function<void(Collider&)> action;

protected:
    void OnTriggerEnter(Collider& other) override {
        if (auto a = std::exchange(action, nullptr)) a(other);
    }
};

class OnExitDo : public Component {
public:
    std::function<void(Collider&)> action;

protected:
    void OnTriggerExit(Collider& other) override {
        if (auto a = std::exchange(action, nullptr)) a(other);
    }
};

class TriggerAreaTest : public ::testing::Test {
protected:
    // The door's area: a trigger box 2 wide at the origin; the customer: a solid sphere of radius 0.5.
    void SetUp() override {
        door = AddBox(scene, "Door", {Vec3(0)}, Vec3(2), true);
        door->gameObject().AddComponent<Listener>(&log);
        customer = AddSphere(scene, "Customer", {Vec3(-5, 0, 0)}, 0.5f);
        customer->gameObject().AddComponent<Listener>(&log);
    }
    void Frame() {
        scene.UpdateComponents();
        scene.LateUpdateComponents();
        world.Step(scene);
        scene.FlushDestroyed();
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const Heard& h : log)
            out.push_back(h.line);
        return out;
    }
    void MoveCustomerInside() {
        customer->transform().SetPosition(Vec3(0));
        Frame();
        ASSERT_EQ(Lines(), (Lines_t{"Door enter Customer", "Customer enter Door"}));
        log.clear();
    }
    using Lines_t = std::vector<std::string>;

    Scene scene;
    PhysicsWorld world;
    std::vector<Heard> log;
    BoxCollider* door = nullptr;
    SphereCollider* customer = nullptr;
};

TEST_F(TriggerAreaTest, WalkingThroughEntersOnceAndExitsOnce) {
    std::vector<std::string> perFrame;
    for (int x = -5; x <= 5; ++x) {
        customer->transform().SetPosition(Vec3(float(x), 0, 0));
        Frame();
        for (const std::string& line : Lines())
            perFrame.push_back(std::to_string(x) + ": " + line);
        log.clear();
    }
    // Touching counts: the sphere meets the box's face at x = -1.5 and leaves it after x = 1.5.
    EXPECT_EQ(perFrame, (Lines_t{"-1: Door enter Customer", "-1: Customer enter Door",
                                 "2: Door exit Customer", "2: Customer exit Door"}));
}

TEST_F(TriggerAreaTest, EachSideHearsTheOtherCollider) {
    MoveCustomerInside();
    customer->transform().SetPosition(Vec3(9, 0, 0));
    Frame();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].other, customer);
    EXPECT_EQ(log[1].other, door);
}

TEST_F(TriggerAreaTest, SolidCollidersAndCollidersOfOneObjectMakeNoPairs) {
    customer->isTrigger = false;
    door->isTrigger = false;
    customer->transform().SetPosition(Vec3(0));
    // A trigger on the customer's own object overlaps its own sphere: not a pair either.
    auto* own = customer->gameObject().AddComponent<BoxCollider>();
    own->isTrigger = true;
    own->size = Vec3(0.1f);
    door->transform().SetPosition(Vec3(50, 0, 0));
    Frame();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(world.PairCount(), 0u);

    door->transform().SetPosition(Vec3(0));
    Frame();
    // Only the customer's own small trigger pairs with the (now solid) door.
    EXPECT_EQ(Lines(), (Lines_t{"Door enter Customer", "Customer enter Door"}));
    EXPECT_EQ(log[0].other, own);
}

TEST_F(TriggerAreaTest, TwoTriggersMakeOnePair) {
    customer->isTrigger = true;
    MoveCustomerInside();
    EXPECT_EQ(world.PairCount(), 1u);
}

TEST_F(TriggerAreaTest, TurnedTriggerBoxUsesItsOwnAxes) {
    // A long loading area turned 45 degrees; the customer stands inside its axis-aligned bounds but off the
    // box.
    door->size = Vec3(8, 1, 1);
    door->transform().SetLocalEulerAngles(Vec3(0, 45, 0));
    customer->transform().SetPosition(Vec3(2, 0, -2));  // on the long diagonal: inside
    Frame();
    EXPECT_EQ(Lines(), (Lines_t{"Door enter Customer", "Customer enter Door"}));
    log.clear();
    customer->transform().SetPosition(Vec3(2, 0, 2));  // across the diagonal: outside
    Frame();
    EXPECT_EQ(Lines(), (Lines_t{"Door exit Customer", "Customer exit Door"}));
}

// Shapes are kept between steps while nothing moves: every way of changing where a collider stands, from
// its own transform, an ancestor or its own fields, must still be seen at the next step.
TEST_F(TriggerAreaTest, AKeptShapeStillSeesEveryWayOfMovingIn) {
    struct Case {
        const char* name;
        std::function<void(Transform& holder, SphereCollider& customer, BoxCollider& door)> bringIn;
    };
    const Case cases[] = {
        {"the customer moved",
         [](Transform&, SphereCollider& c, BoxCollider&) { c.transform().SetPosition(Vec3(0)); }},
        {"its holder moved",
         [](Transform& h, SphereCollider&, BoxCollider&) { h.SetLocalPosition(Vec3(2.5f, 0, 0)); }},
        {"its holder turned",
         [](Transform& h, SphereCollider&, BoxCollider&) { h.SetLocalEulerAngles(Vec3(0, 180, 0)); }},
        {"its holder mirrored",
         [](Transform& h, SphereCollider&, BoxCollider&) { h.SetLocalScale(Vec3(-1, 1, 1)); }},
        {"its radius grown", [](Transform&, SphereCollider& c, BoxCollider&) { c.radius = 5.f; }},
        {"its centre moved", [](Transform&, SphereCollider& c, BoxCollider&) { c.center = Vec3(5, 0, 0); }},
        {"the door grown", [](Transform&, SphereCollider&, BoxCollider& d) { d.size = Vec3(12, 2, 2); }},
        {"the door moved",
         [](Transform&, SphereCollider&, BoxCollider& d) { d.transform().SetPosition(Vec3(-5, 0, 0)); }},
        {"its holder flattened and back",
         [](Transform& h, SphereCollider&, BoxCollider&) {
             h.SetLocalScale(Vec3(0));
             h.SetLocalScale(Vec3(1));
             h.SetLocalPosition(Vec3(2.5f, 0, 0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene cased;
        PhysicsWorld stepping;
        std::vector<Heard> heard;
        BoxCollider* d = AddBox(cased, "Door", {Vec3(0)}, Vec3(2), true);
        d->gameObject().AddComponent<Listener>(&heard);
        // The customer stands at (-5, 0, 0), halfway out along its holder's -x.
        Transform& holder = cased.CreateGameObject("Holder")->transform();
        holder.SetLocalPosition(Vec3(-2.5f, 0, 0));
        auto* sphere = cased.CreateGameObject("Customer", &holder)->AddComponent<SphereCollider>();
        sphere->radius = 0.5f;
        sphere->transform().SetLocalPosition(Vec3(-2.5f, 0, 0));
        for (int frame = 0; frame < 2; ++frame)  // both shapes worked out and kept
            stepping.Step(cased);
        ASSERT_TRUE(heard.empty());
        c.bringIn(holder, *sphere, *d);
        stepping.Step(cased);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].line, "Door enter Customer");
        EXPECT_EQ(stepping.PairCount(), 1u);
    }
}

// However many triggers there are (each tested against all, or swept along an axis), the pairs are those
// found by testing every two shapes one by one.
TEST(TriggerAreaCrowd, PairsMatchTestingEveryTwoShapes) {
    struct Case {
        int triggers;
        int solids;
    };
    for (const Case& c : {Case{1, 40}, Case{8, 40}, Case{9, 40}, Case{30, 10}, Case{60, 0}}) {
        SCOPED_TRACE(testing::Message() << c.triggers << " triggers, " << c.solids << " solids");
        Scene scene;
        PhysicsWorld world;
        std::vector<Collider*> all;
        uint32_t seed = 12345;
        auto next = [&seed](float range) {
            seed = seed * 1664525u + 1013904223u;
            return (static_cast<float>(seed >> 8) / 16777216.f - 0.5f) * range;
        };
        for (int n = 0; n < c.triggers + c.solids; ++n) {
            const bool trigger = n < c.triggers;
            const std::string name = (trigger ? "T" : "S") + std::to_string(n);
            const Placement p{Vec3(next(20.f), next(4.f), next(20.f)), Vec3(0, next(360.f), 0)};
            if (n % 2 == 0)
                all.push_back(AddBox(scene, name, p, Vec3(1.f + std::abs(next(4.f))), trigger));
            else
                all.push_back(AddSphere(scene, name, p, 0.5f + std::abs(next(2.f)), trigger));
        }
        size_t seen = 0;
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE(frame);
            world.Step(scene);
            size_t expected = 0;
            for (size_t i = 0; i < all.size(); ++i)
                for (size_t j = i + 1; j < all.size(); ++j)
                    if ((all[i]->isTrigger || all[j]->isTrigger) &&
                        all[i]->WorldShape().Overlaps(all[j]->WorldShape()))
                        ++expected;
            seen += expected;
            EXPECT_EQ(world.PairCount(), expected);
            for (size_t i = 0; i < all.size(); i += 3)  // a third of them move before the next step
                all[i]->transform().SetPosition(all[i]->transform().Position() +
                                                Vec3(next(3.f), 0, next(3.f)));
        }
    }
}

TEST_F(TriggerAreaTest, DeactivatedSideLeavesAtOnceAndOnlyTheOtherSideHears) {
    MoveCustomerInside();
    // Customers go back to their pool inactive.
    customer->gameObject().SetActive(false);
    EXPECT_EQ(Lines(), (Lines_t{"Door exit Customer"}));
    EXPECT_EQ(log[0].other, customer);
    Frame();
    EXPECT_EQ(log.size(), 1u) << "no second exit at the next step";

    log.clear();
    customer->gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(Lines(), (Lines_t{"Door enter Customer", "Customer enter Door"}));
}

TEST_F(TriggerAreaTest, DeactivatedParentOrDisabledColliderLeaves) {
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        GameObject* holder = scene.CreateGameObject("Holder");
        customer->transform().SetParent(&holder->transform());
        MoveCustomerInside();
        if (variant == 0) holder->SetActive(false);
        if (variant == 1) customer->SetEnabled(false);
        if (variant == 2) door->SetEnabled(false);
        Frame();
        // The customer's own listener stays enabled when only its collider is off: it still hears nothing.
        EXPECT_EQ(Lines(), (Lines_t{variant == 2 ? "Customer exit Door" : "Door exit Customer"}));
        log.clear();
        holder->SetActive(true);
        customer->SetEnabled(true);
        door->SetEnabled(true);
        customer->transform().SetParent(nullptr);
        customer->transform().SetPosition(Vec3(-5, 0, 0));
        Frame();
        EXPECT_EQ(Lines(), (Lines_t{}));
        scene.Destroy(holder);
    }
}

TEST_F(TriggerAreaTest, DestroyedSideLeavesWithoutBeingTouchedLater) {
    MoveCustomerInside();
    scene.Destroy(&customer->gameObject());
    EXPECT_EQ(Lines(), (Lines_t{"Door exit Customer"}));
    Frame();  // frees the customer
    Frame();
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(world.PairCount(), 0u);
}

TEST_F(TriggerAreaTest, DestroyedAtOnceOrWithTheSceneIsSafe) {
    MoveCustomerInside();
    scene.DestroyImmediate(&customer->gameObject());
    EXPECT_EQ(Lines(), (Lines_t{"Door exit Customer"}));
    Frame();

    // A second customer inside when the whole scene goes: the door hears it or is gone itself; nothing
    // breaks.
    AddSphere(scene, "Late", {Vec3(0)}, 0.5f);
    Frame();
    EXPECT_EQ(world.PairCount(), 1u);
    scene.Unload();
    EXPECT_EQ(world.PairCount(), 0u);
    Frame();
}

TEST_F(TriggerAreaTest, DestroyedColliderComponentLeaves) {
    MoveCustomerInside();
    scene.Destroy(customer);
    EXPECT_EQ(Lines(), (Lines_t{"Door exit Customer"}));
    Frame();
    Frame();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(TriggerAreaTest, DestroyingTheOtherSideInsideEnter) {
    // The door swallows whatever walks in: the customer goes before it hears its own enter.
    auto* eater = door->gameObject().AddComponent<OnEnterDo>();
    eater->action = [this](Collider& other) { scene.Destroy(&other.gameObject()); };
    customer->transform().SetPosition(Vec3(0));
    Frame();
    EXPECT_EQ(Lines(), (Lines_t{"Door enter Customer", "Door exit Customer"}));
    EXPECT_EQ(world.PairCount(), 0u);
    Frame();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TriggerAreaTest, DestroyingItselfInsideExitStopsItsOwnMessages) {
    MoveCustomerInside();
    auto* quitter = door->gameObject().AddComponent<OnExitDo>();
    // Added after the listener: runs after it, and a listener added after it never hears the exit.
    auto* late = door->gameObject().AddComponent<Listener>(&log);
    (void)late;
    quitter->action = [this](Collider&) { scene.Destroy(&door->gameObject()); };
    customer->transform().SetPosition(Vec3(9, 0, 0));
    Frame();
    EXPECT_EQ(Lines(), (Lines_t{"Door exit Customer", "Customer exit Door"}));
    Frame();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TriggerAreaTest, OtherSideFreedInsideExitIsNotFollowed) {
    MoveCustomerInside();
    // Tear-down from inside a callback frees the customer while its exit is still going out.
    auto* wrecker = door->gameObject().AddComponent<OnExitDo>();
    wrecker->action = [this](Collider& other) { scene.DestroyImmediate(&other.gameObject()); };
    door->gameObject().AddComponent<Listener>(&log);
    customer->transform().SetPosition(Vec3(9, 0, 0));
    Frame();
    EXPECT_EQ(Lines(), (Lines_t{"Door exit Customer"}));
    Frame();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(TriggerAreaTest, SideGoneBeforeItsEnterWentOutIsNeverAnnounced) {
    // Two customers step in together; the door's first enter removes the second before its pair is announced.
    SphereCollider* second = AddSphere(scene, "Second", {Vec3(0.5f, 0, 0)}, 0.5f);
    second->gameObject().AddComponent<Listener>(&log);
    auto* bouncer = door->gameObject().AddComponent<OnEnterDo>();
    bouncer->action = [this, second](Collider&) { second->gameObject().SetActive(false); };
    customer->transform().SetPosition(Vec3(0));
    Frame();
    EXPECT_EQ(Lines(), (Lines_t{"Door enter Customer", "Customer enter Door"}));
    EXPECT_EQ(world.PairCount(), 1u);
    scene.Destroy(&second->gameObject());
    Frame();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TriggerAreaTest, BothSidesDestroyedInOneFrame) {
    MoveCustomerInside();
    scene.Destroy(&customer->gameObject());
    scene.Destroy(&door->gameObject());
    Frame();
    Frame();
    EXPECT_EQ(Lines(), (Lines_t{"Door exit Customer"}));
    EXPECT_EQ(world.PairCount(), 0u);
}

TEST(TriggerAreaLifetime, WorldGoingBeforeTheSceneLeavesNoHooks) {
    std::vector<Heard> log;
    Scene scene;
    BoxCollider* door = AddBox(scene, "Door", {Vec3(0)}, Vec3(2), true);
    door->gameObject().AddComponent<Listener>(&log);
    AddSphere(scene, "Customer", {Vec3(0)}, 0.5f);
    {
        PhysicsWorld world;
        world.Step(scene);
        EXPECT_EQ(world.PairCount(), 1u);
    }
    // The colliders no longer point at the world: disabling and destroying them must not reach it.
    door->SetEnabled(false);
    scene.Unload();
    EXPECT_EQ(log.size(), 1u);
}

TEST(TriggerAreaLifetime, SteppingAnotherSceneForgetsTheFirstQuietly) {
    std::vector<Heard> log;
    Scene first;
    Scene second;
    AddBox(first, "Door", {Vec3(0)}, Vec3(2), true)->gameObject().AddComponent<Listener>(&log);
    AddSphere(first, "Customer", {Vec3(0)}, 0.5f);
    PhysicsWorld world;
    world.Step(first);
    ASSERT_EQ(log.size(), 1u);
    world.Step(second);
    EXPECT_EQ(world.PairCount(), 0u);
    first.Unload();
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
}  // namespace fry
