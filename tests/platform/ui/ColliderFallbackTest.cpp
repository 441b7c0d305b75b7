// Tests of presses that no interface element takes: through the physics relay they reach the scene object
// under the pointer, and a release over the same object counts as a click on it.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PointerColliderRelay.h"
#include "platform/render/Camera.h"

namespace fry {
namespace {

class PressRecorder : public Component {
public:
    int downs = 0;
    int clicks = 0;

protected:
    void OnMouseDown() override { ++downs; }
    void OnMouseUpAsButton() override { ++clicks; }
};

// A camera at the origin looking along +z; box A 10 units ahead under the screen centre, box B beside it
// under Beside(), nothing under Empty().
class ColliderFallbackTest : public test::UiTest {
protected:
    static Vec2 Beside() { return Centre() + Vec2(200, 0); }
    static Vec2 Empty() { return Centre() - Vec2(200, 0); }

    void SetUp() override {
        GameObject* camGo = scene.CreateGameObject("Camera");
        camera = camGo->AddComponent<Camera>();
        camera->SetPixelSize(kWidth, kHeight);
        a = PlaceBox("A", Centre());
        b = PlaceBox("B", Beside());
        ui.SetColliderRelay(&relay);
    }
    PressRecorder* PlaceBox(const std::string& name, Vec2 screen) {
        GameObject* go = scene.CreateGameObject(name);
        go->transform().SetLocalPosition(camera->ScreenPointToRay(screen).GetPoint(10.f));
        go->AddComponent<BoxCollider>()->size = Vec3(1.f);
        return go->AddComponent<PressRecorder>();
    }
    void Frame(char kind, Vec2 p) {
        if (kind == 'd') input.QueueDown(p);
        if (kind == 'u') input.QueueUp(p);
        input.BeginFrame();
        ui.ProcessInput(scene, input);
    }

    Input input;
    PointerColliderRelay relay;
    Camera* camera = nullptr;
    PressRecorder* a = nullptr;
    PressRecorder* b = nullptr;
};

TEST_F(ColliderFallbackTest, PressAndReleaseOverTheSameObjectClicksIt) {
    Frame('d', Centre());
    EXPECT_EQ(a->downs, 1);
    EXPECT_EQ(a->clicks, 0);
    EXPECT_EQ(relay.Pressed(), a->gameObject().Handle());
    Frame('u', Centre());
    EXPECT_EQ(a->clicks, 1);
    EXPECT_EQ(b->downs + b->clicks, 0);
}

TEST_F(ColliderFallbackTest, ReleaseOverAnotherObjectOrNothingIsNoClick) {
    Frame('d', Centre());
    Frame('u', Beside());
    Frame('d', Centre());
    Frame('u', Empty());
    EXPECT_EQ(a->downs, 2);
    EXPECT_EQ(a->clicks, 0);
    EXPECT_EQ(b->downs + b->clicks, 0);
    // A press over nothing remembers nothing, so a release over an object is no click either.
    Frame('d', Empty());
    EXPECT_FALSE(relay.Pressed());
    Frame('u', Centre());
    EXPECT_EQ(a->clicks, 0);
}

TEST_F(ColliderFallbackTest, PressOverTheInterfaceNeverReachesTheScene) {
    MakeImage("Panel", MakeCanvas("Canvas"), {100, 100});
    Frame('d', Centre());
    EXPECT_FALSE(relay.Pressed());
    Frame('u', Centre());
    EXPECT_EQ(a->downs + a->clicks, 0);
    EXPECT_TRUE(ui.IsPointerOverUI());
    // Beside the panel the object below is reached.
    Frame('d', Beside());
    Frame('u', Beside());
    EXPECT_EQ(b->downs, 1);
    EXPECT_EQ(b->clicks, 1);
    EXPECT_FALSE(ui.IsPointerOverUI());
}

TEST_F(ColliderFallbackTest, DisabledComponentsAreNotTold) {
    a->SetEnabled(false);
    Frame('d', Centre());
    Frame('u', Centre());
    EXPECT_EQ(a->downs + a->clicks, 0);
}

}  // namespace
}  // namespace fry
