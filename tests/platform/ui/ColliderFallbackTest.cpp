// Tests of presses that no interface element takes: they reach the scene object under the pointer, and a
// release over the same object counts as a click on it.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/input/Input.h"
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

class ColliderFallbackTest : public test::UiTest {
protected:
    void SetUp() override {
        GameObject* camGo = scene.CreateGameObject("Camera");
        camGo->AddComponent<Camera>()->SetPixelSize(kWidth, kHeight);
        a = scene.CreateGameObject("A")->AddComponent<PressRecorder>();
        b = scene.CreateGameObject("B")->AddComponent<PressRecorder>();
        // The fake picker answers with whatever the test put under the pointer.
        ui.SetColliderPicker([this](const Ray&) {
            ++picks;
            return under;
        });
    }
    void Frame(char kind, Vec2 p) {
        if (kind == 'd') input.QueueDown(p);
        if (kind == 'u') input.QueueUp(p);
        input.BeginFrame();
        ui.ProcessInput(scene, input);
    }

    Input input;
    PressRecorder* a = nullptr;
    PressRecorder* b = nullptr;
    GameObject* under = nullptr;
    int picks = 0;
};

TEST_F(ColliderFallbackTest, PressAndReleaseOverTheSameObjectClicksIt) {
    under = &a->gameObject();
    Frame('d', Centre());
    EXPECT_EQ(a->downs, 1);
    EXPECT_EQ(a->clicks, 0);
    Frame('u', Centre());
    EXPECT_EQ(a->clicks, 1);
    EXPECT_EQ(b->downs + b->clicks, 0);
}

TEST_F(ColliderFallbackTest, ReleaseOverAnotherObjectOrNothingIsNoClick) {
    under = &a->gameObject();
    Frame('d', Centre());
    under = &b->gameObject();
    Frame('u', Centre());
    under = &a->gameObject();
    Frame('d', Centre());
    under = nullptr;
    Frame('u', Centre());
    EXPECT_EQ(a->downs, 2);
    EXPECT_EQ(a->clicks, 0);
    EXPECT_EQ(b->downs + b->clicks, 0);
}

TEST_F(ColliderFallbackTest, PressOverTheInterfaceNeverReachesTheScene) {
    MakeImage("Panel", MakeCanvas("Canvas"), {100, 100});
    under = &a->gameObject();
    Frame('d', Centre());
    Frame('u', Centre());
    EXPECT_EQ(picks, 0);
    EXPECT_EQ(a->downs + a->clicks, 0);
    EXPECT_TRUE(ui.IsPointerOverUI());
    // Beside the panel the object below is reached.
    Frame('d', Centre() + Vec2(200, 0));
    Frame('u', Centre() + Vec2(200, 0));
    EXPECT_EQ(a->clicks, 1);
    EXPECT_FALSE(ui.IsPointerOverUI());
}

TEST_F(ColliderFallbackTest, DisabledComponentsAreNotTold) {
    under = &a->gameObject();
    a->SetEnabled(false);
    Frame('d', Centre());
    Frame('u', Centre());
    EXPECT_EQ(a->downs + a->clicks, 0);
}

}  // namespace
}  // namespace fry
