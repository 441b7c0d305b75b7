// Tests of the rule that keeps a world panel readable at the screen's sides: slid in while its middle is on
// screen, hidden once it is off, left alone when it is wider than the screen.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "ui/panels/ScreenEdgeFit.h"

namespace fry {
namespace {

TEST(ScreenEdgeFitTest, APanelCutAtASideSlidesInUntilItsMiddleLeaves) {
    struct Case {
        const char* what;
        float left, right;  // the panel's rectangle across a 540 px screen
        float slide;
        bool hidden;
    };
    const Case cases[] = {
        {"wholly on screen", 100, 260, 0, false},
        {"touching both edges exactly", 0, 540, 0, false},
        {"cut at the left", -40, 120, 40, false},
        {"cut at the right", 460, 600, -60, false},
        {"middle just on screen at the left", -79, 80, 79, false},
        {"middle off the left edge", -90, 70, 0, true},
        {"middle off the right edge", 480, 640, 0, true},
        {"far off screen", -900, -700, 0, true},
        {"wider than the screen: as it is", -50, 600, 0, false},
        {"no width (not laid out yet)", 300, 300, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenEdgeFit::Fit fit =
            ScreenEdgeFit::FitOnScreen(UIRect{{c.left, 400}, {c.right, 470}}, 540.f);
        EXPECT_FLOAT_EQ(fit.slide, c.slide);
        EXPECT_EQ(fit.hidden, c.hidden);
    }
}

// A camera at the origin looking down +z at a 540 x 960 screen, and a panel 4 m ahead of it.
class ScreenEdgeFitScene : public testing::Test {
protected:
    ScreenEdgeFitScene() {
        scene.CreateGameObject("Camera")->AddComponent<Camera>()->SetPixelSize(540, 960);
        panel = scene.CreateGameObject("Panel");
        rect = panel->AddComponent<RectTransform>();
        rect->sizeDelta = Vec2(2.f, 1.f);
        fit = panel->AddComponent<ScreenEdgeFit>();
    }
    void Frame() {
        scene.UpdateComponents();
        scene.LateUpdateComponents();
        scene.FlushDestroyed();
    }
    Scene scene;
    GameObject* panel = nullptr;
    RectTransform* rect = nullptr;
    ScreenEdgeFit* fit = nullptr;
};

TEST_F(ScreenEdgeFitScene, TheFitFollowsThePanelAndTheCameraAndStopsWhenItsRectangleGoes) {
    struct Step {
        const char* what;
        Vec3 panelAt;
        float cameraX, fieldOfView;
        bool slidRight, slidLeft, hidden;
    };
    // The camera shows about +-1.3 m across at 4 m: a 2 m panel at 1.2 m is cut at the right.
    const Step steps[] = {
        {"in the middle", {0.f, 0.f, 4.f}, 0.f, 60.f, false, false, false},
        {"cut at the right", {1.2f, 0.f, 4.f}, 0.f, 60.f, false, true, false},
        {"still there: the fit stands", {1.2f, 0.f, 4.f}, 0.f, 60.f, false, true, false},
        {"cut at the left", {-1.2f, 0.f, 4.f}, 0.f, 60.f, true, false, false},
        {"middle off the screen", {-3.f, 0.f, 4.f}, 0.f, 60.f, false, false, true},
        {"back in the middle", {0.f, 0.f, 4.f}, 0.f, 60.f, false, false, false},
        {"the camera pans right", {0.f, 0.f, 4.f}, 1.2f, 60.f, true, false, false},
        {"the camera back", {0.f, 0.f, 4.f}, 0.f, 60.f, false, false, false},
        // Twice as far, the view is about +-2.6 m across; with a narrower lens +-1.9 m.
        {"further away", {1.5f, 0.f, 8.f}, 0.f, 60.f, false, false, false},
        {"the lens narrows", {1.5f, 0.f, 8.f}, 0.f, 45.f, false, true, false},
        {"all back", {0.f, 0.f, 4.f}, 0.f, 60.f, false, false, false},
    };
    Camera* camera = Camera::Main(scene);
    for (const Step& s : steps) {
        panel->transform().SetPosition(s.panelAt);
        camera->transform().SetPosition(Vec3(s.cameraX, 0.f, 0.f));
        camera->fieldOfView = s.fieldOfView;
        Frame();
        EXPECT_EQ(fit->Slide() > 0.f, s.slidRight) << s.what;
        EXPECT_EQ(fit->Slide() < 0.f, s.slidLeft) << s.what;
        EXPECT_EQ(fit->Hidden(), s.hidden) << s.what;
    }
    // Without its rectangle the panel is left as it is, and nothing reads the rectangle that went.
    scene.Destroy(rect);
    Frame();
    panel->transform().SetPosition(Vec3(1.2f, 0.f, 4.f));
    Frame();
    EXPECT_EQ(fit->Slide(), 0.f);
}

// The fit is worked out again only when something it stands on moved: the panel's or the camera's parent
// counts as much as their own place, and so does another camera taking over.
TEST_F(ScreenEdgeFitScene, TheFitFollowsMovedParentsAndANewMainCamera) {
    GameObject* panelRig = scene.CreateGameObject("PanelRig");
    panel->transform().SetParent(&panelRig->transform(), false);
    panel->transform().SetLocalPosition(Vec3(0.f, 0.f, 4.f));
    GameObject* cameraRig = scene.CreateGameObject("CameraRig");
    Camera* camera = Camera::Main(scene);
    camera->transform().SetParent(&cameraRig->transform(), false);
    GameObject* second = scene.CreateGameObject("SecondCamera");
    second->SetActive(false);
    second->AddComponent<Camera>()->SetPixelSize(540, 960);
    second->transform().SetPosition(Vec3(-1.2f, 0.f, 0.f));

    struct Step {
        const char* what;
        float panelRigX, cameraRigX;
        bool secondCamera;
        bool slidRight, slidLeft, hidden;
    };
    const Step steps[] = {
        {"in the middle", 0.f, 0.f, false, false, false, false},
        {"the panel's parent moves right", 1.2f, 0.f, false, false, true, false},
        {"and on, off the screen", 3.f, 0.f, false, false, false, true},
        {"the camera's parent follows", 3.f, 1.8f, false, false, true, false},
        {"both back", 0.f, 0.f, false, false, false, false},
        {"a camera further left takes over", 0.f, 0.f, true, false, true, false},
        {"the first camera again", 0.f, 0.f, false, false, false, false},
    };
    for (const Step& s : steps) {
        panelRig->transform().SetPosition(Vec3(s.panelRigX, 0.f, 0.f));
        cameraRig->transform().SetPosition(Vec3(s.cameraRigX, 0.f, 0.f));
        camera->gameObject().SetActive(!s.secondCamera);
        second->SetActive(s.secondCamera);
        Frame();
        EXPECT_EQ(fit->Slide() > 0.f, s.slidRight) << s.what;
        EXPECT_EQ(fit->Slide() < 0.f, s.slidLeft) << s.what;
        EXPECT_EQ(fit->Hidden(), s.hidden) << s.what;
    }
}

}  // namespace
}  // namespace fry
