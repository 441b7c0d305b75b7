// Taps on scene colliders: press and release over the same object, other objects, empty space, destruction.
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestScene.h"
#include "platform/physics/PointerColliderRelay.h"
#include "platform/scene/Layers.h"

namespace fry {
namespace {

using test::AddBox;
using test::RayFrom;

class TapCounter : public Component {
public:
    int downs = 0;
    int ups = 0;
    std::function<void()> onUp;

protected:
    void OnMouseDown() override { ++downs; }
    void OnMouseUpAsButton() override {
        ++ups;
        if (onUp) onUp();
    }
};

// Two trucks side by side in front of a camera at the origin looking along +z, a trigger area before one.
class PointerRelayTest : public ::testing::Test {
protected:
    void SetUp() override {
        truck = AddBox(scene, "Truck", {Vec3(0, 0, 10)})->gameObject().AddComponent<TapCounter>();
        truckSecond = truck->gameObject().AddComponent<TapCounter>();
        other = AddBox(scene, "OtherTruck", {Vec3(5, 0, 10)})->gameObject().AddComponent<TapCounter>();
        AddBox(scene, "Area", {Vec3(0, 0, 5)}, Vec3(2), true)->gameObject().AddComponent<TapCounter>();
    }
    Scene scene;
    PointerColliderRelay relay;
    TapCounter* truck = nullptr;
    TapCounter* truckSecond = nullptr;
    TapCounter* other = nullptr;
    const Ray atTruck = RayFrom(Vec3(0), Vec3(0, 0, 1));
    const Ray atOther = RayFrom(Vec3(5, 0, 0), Vec3(0, 0, 1));
    const Ray atNothing = RayFrom(Vec3(0), Vec3(0, 1, 0));
};

TEST_F(PointerRelayTest, PickSkipsTriggersAndTakesTheNearestOnAnyLayer) {
    EXPECT_EQ(PointerColliderRelay::Pick(scene, atTruck), &truck->gameObject());
    EXPECT_EQ(PointerColliderRelay::Pick(scene, atNothing), nullptr);
    // A customer walking in front of the truck takes the tap, whatever its layer.
    BoxCollider* front =
        AddBox(scene, "Front", {Vec3(0, 0, 3), Vec3(0), Vec3(1), Layers::NameToLayer("Customer")});
    EXPECT_EQ(PointerColliderRelay::Pick(scene, atTruck), &front->gameObject());
}

TEST_F(PointerRelayTest, PressAndReleaseOnTheSameObjectTapsEachComponentOnce) {
    relay.OnPress(scene, atTruck);
    EXPECT_EQ(truck->downs, 1);
    EXPECT_EQ(truckSecond->downs, 1);
    EXPECT_EQ(truck->ups, 0);
    relay.OnRelease(scene, atTruck);
    EXPECT_EQ(truck->ups, 1);
    EXPECT_EQ(truckSecond->ups, 1);
    // The press is forgotten: a second release taps nothing.
    relay.OnRelease(scene, atTruck);
    EXPECT_EQ(truck->ups, 1);
    EXPECT_EQ(other->downs + other->ups, 0);
}

TEST_F(PointerRelayTest, ReleaseElsewhereTapsNothing) {
    struct Case {
        const char* name;
        Ray press;
        Ray release;
    };
    const Case cases[] = {
        {"pressed on the truck, released on another", atTruck, atOther},
        {"pressed on the truck, released on empty space", atTruck, atNothing},
        {"pressed on empty space, released on the truck", atNothing, atTruck},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        truck->ups = truckSecond->ups = other->ups = 0;
        relay.OnPress(scene, c.press);
        relay.OnRelease(scene, c.release);
        EXPECT_EQ(truck->ups + truckSecond->ups + other->ups, 0);
        // Nothing is left pending for the next release.
        relay.OnRelease(scene, c.release);
        EXPECT_EQ(truck->ups + truckSecond->ups + other->ups, 0);
    }
    EXPECT_EQ(other->downs, 0);
}

TEST_F(PointerRelayTest, CancelForgetsThePress) {
    relay.OnPress(scene, atTruck);
    relay.Cancel();
    relay.OnRelease(scene, atTruck);
    EXPECT_EQ(truck->ups, 0);
}

TEST_F(PointerRelayTest, ObjectDestroyedBetweenPressAndReleaseIsNotTouched) {
    relay.OnPress(scene, atTruck);
    scene.Destroy(&truck->gameObject());
    scene.FlushDestroyed();
    // A new truck in the same place is another object: it was never pressed.
    TapCounter* replacement =
        AddBox(scene, "Truck", {Vec3(0, 0, 10)})->gameObject().AddComponent<TapCounter>();
    relay.OnRelease(scene, atTruck);
    EXPECT_EQ(replacement->ups, 0);
    EXPECT_EQ(replacement->downs, 0);
}

TEST_F(PointerRelayTest, ObjectDestroyedButNotYetFreedIsNotTapped) {
    relay.OnPress(scene, atTruck);
    scene.Destroy(&truck->gameObject());
    relay.OnRelease(scene, atTruck);
    EXPECT_EQ(truck->ups + truckSecond->ups, 0);
}

TEST_F(PointerRelayTest, ComponentDestroyingItsObjectOnTapStopsTheRest) {
    truck->onUp = [this] { scene.Destroy(&truck->gameObject()); };
    relay.OnPress(scene, atTruck);
    relay.OnRelease(scene, atTruck);
    EXPECT_EQ(truck->ups, 1);
    EXPECT_EQ(truckSecond->ups, 0);
    scene.FlushDestroyed();
}

}  // namespace
}  // namespace fry
