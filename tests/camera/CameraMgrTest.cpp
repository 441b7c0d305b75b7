// Tests of the game camera: its field of view by screen shape, the pan band and its borders, the glide to
// the restaurant, the focus and guide moves, the world refresh, and the easing toward the target.
#include <gtest/gtest.h>

#include "../simulation/SimulationTestBase.h"
#include "camera/CameraMgr.h"
#include "economy/factory/IFirstRunGuide.h"
#include "economy/restaurant/RestaurantInfo.h"
#include "platform/render/Camera.h"

namespace fry {
namespace {

class FakeGuide : public IFirstRunGuide {
public:
    bool IsGuide() const override { return running; }
    int GuideNum() const override { return 0; }
    bool running = true;
};

class CameraMgrTest : public test::SimulationTest {
protected:
    static constexpr float kStartY = 13.7f;
    static constexpr float kStartZ = 13.2f;

    void SetUp() override {
        SimulationTest::SetUp();
        GameObject* go = engine->GetScene().CreateGameObject("Main Camera");
        go->transform().SetPosition(Vec3(0, kStartY, kStartZ));
        main = go->AddComponent<Camera>();
        main->isMain = true;
        GameObject* childGo = engine->GetScene().CreateGameObject("Overlay", &go->transform());
        child = childGo->AddComponent<Camera>();
        // A camera elsewhere in the scene is not the main camera's and keeps its own view.
        other = engine->GetScene().CreateGameObject("Other")->AddComponent<Camera>();
        other->fieldOfView = 33.f;
    }

    void StartAll() {
        Start();
        CurrencyMgr::Instance().SetGold(1e12);
        Cam().Init();
    }
    static CameraMgr& Cam() { return CameraMgr::Instance(); }
    Vec3 CameraPos() const { return main->transform().Position(); }

    // A frame with the camera's easing, as the start-up component ticks it.
    void Tick() {
        engine->Frame(kStep);
        Cam().Update();
        WorldMgr::Instance().Update(engine->Time().DeltaTime());
    }
    void TickFor(float seconds) {
        for (float t = 0.f; t < seconds - 1e-4f; t += kStep)
            Tick();
    }
    // What the pointer relay sends, with the screen position in pixels.
    static void Down(float x, float y) { Send::SendMsg(OnPointDownMsg{Vec3(x, y, 0)}); }
    static void Drag(float x, float y) { Send::SendMsg(OnDragMsg{Vec3(x, y, 0)}); }
    static void Up(float x, float y) { Send::SendMsg(OnPointUpMsg{Vec3(x, y, 0)}); }
    // A whole gesture from (x0, y0) to (x1, y1).
    static void Gesture(float x0, float y0, float x1, float y1) {
        Down(x0, y0);
        Drag(x1, y1);
        Up(x1, y1);
    }
    // Puts the camera and its target at a place, as if it had eased there.
    void PlaceAt(const Vec3& p) {
        main->transform().SetPosition(p);
        Cam().targetPos = p;
    }

    Camera* main = nullptr;
    Camera* child = nullptr;
    Camera* other = nullptr;
};

TEST(CameraFov, ScreenShapeChoosesTheFieldOfView) {
    struct Case {
        int w, h;
        float fov;
    };
    const Case cases[] = {
        {1080, 2340, 70.f}, {1000, 2160, 70.f},                    // 2.16 exactly
        {540, 960, 60.f},   {1080, 1920, 60.f}, {100, 177, 60.f},  // 1.77 exactly
        {1000, 1769, 48.f}, {1536, 2048, 48.f}, {960, 540, 48.f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CameraMgr::FovFor(c.w, c.h), c.fov) << c.w << "x" << c.h;
}

TEST_F(CameraMgrTest, InitTakesTheStartPlaceAndSetsTheViewOnTheMainCameraAndItsChildren) {
    engine->SetScreenSize(1080, 2340);
    StartAll();
    EXPECT_EQ(Cam().MainCamera(), main);
    EXPECT_EQ(Cam().startPos, Vec3(0, kStartY, kStartZ));
    EXPECT_EQ(Cam().targetPos, Cam().startPos);
    EXPECT_EQ(main->fieldOfView, 70.f);
    EXPECT_EQ(child->fieldOfView, 70.f);
    EXPECT_EQ(other->fieldOfView, 33.f);
    EXPECT_FLOAT_EQ(Cam().factory_min_z, -3.82f);
    // Standing on its target, the camera does not move.
    TickFor(1.f);
    EXPECT_EQ(CameraPos(), Vec3(0, kStartY, kStartZ));
}

TEST_F(CameraMgrTest, EachUnlockedFloorLowersTheBottomUpToThreeWithoutMovingTheCamera) {
    StartAll();
    const float expected[] = {-9.82f, -15.82f, -21.82f, -21.82f};
    for (int i = 0; i < 4; ++i) {
        Factory().InfoList()[static_cast<size_t>(i)]->Unlock();
        EXPECT_FLOAT_EQ(Cam().factory_min_z, expected[i]) << "floors " << i + 1;
        EXPECT_EQ(Cam().targetPos, Cam().startPos);
    }
    // A long drag up stops at the bottom of the lane.
    Gesture(270, 100, 270, 5000);
    EXPECT_FLOAT_EQ(Cam().targetPos.z, -21.82f);
}

TEST_F(CameraMgrTest, DragsPanTheTargetFromThePressAndOnlyThroughTheFactoryLane) {
    StartAll();
    // A press and release, and a move of less than a tenth of a pixel, change nothing.
    Gesture(100, 100, 100, 100);
    Gesture(100, 100, 100.05f, 100.05f);
    EXPECT_EQ(Cam().targetPos, Cam().startPos);
    // Up by half the screen: half of moveMul toward -z; sideways over the factory: x stays 0.
    Down(270, 200);
    Drag(400, 680);
    EXPECT_FLOAT_EQ(Cam().targetPos.z, kStartZ - 7.5f);
    EXPECT_EQ(Cam().targetPos.x, 0.f);
    EXPECT_EQ(Cam().targetPos.y, kStartY);
    // The pan is from the press, not added up frame by frame.
    Drag(400, 680);
    EXPECT_FLOAT_EQ(Cam().targetPos.z, kStartZ - 7.5f);
    Drag(270, 440);
    EXPECT_FLOAT_EQ(Cam().targetPos.z, kStartZ - 3.75f);
    Up(270, 440);
    // Down past the top and up past the bottom stop at the lane's ends.
    Gesture(270, 900, 270, 0);
    EXPECT_FLOAT_EQ(Cam().targetPos.z, CameraMgr::FACTORY_MAX_Z);
    Gesture(270, 0, 270, 960 * 3);
    EXPECT_FLOAT_EQ(Cam().targetPos.z, -3.82f);
}

TEST_F(CameraMgrTest, TheRestaurantLaneOpensOnlyBelowTheFactoryOnceTheRestaurantIsOpen) {
    StartAll();
    UnlockFloors(3);
    Cam().RefreshBorder();
    PlaceAt(Vec3(0, kStartY, -12.f));
    // Closed restaurant: sideways does nothing even down here.
    Gesture(540, 400, 0, 400);
    EXPECT_EQ(Cam().targetPos.x, 0.f);
    World().restaurantInfo->SetCurState(UnlockState::Unlock);
    // A swipe left of more than the screen's width: the target goes toward +x, up to the restaurant's edge.
    Gesture(540, 400, -60, 400);
    EXPECT_FLOAT_EQ(Cam().targetPos.x, CameraMgr::RESRURANT_MAX_X);
    Gesture(0, 400, 180, 400);
    EXPECT_FLOAT_EQ(Cam().targetPos.x, 10.5f);
    // Over the restaurant (x > 7) the camera cannot go back up the factory lane.
    PlaceAt(Vec3(10.5f, kStartY, -12.f));
    Gesture(270, 960, 270, 0);
    EXPECT_FLOAT_EQ(Cam().targetPos.z, CameraMgr::RESRURANT_MAX_Z);
    // Above z -9 the lane is the factory's again: x goes back to 0.
    PlaceAt(Vec3(0, kStartY, -5.f));
    Gesture(540, 400, 0, 400);
    EXPECT_EQ(Cam().targetPos.x, 0.f);
}

TEST_F(CameraMgrTest, CrossedBoundsOverTheRestaurantGiveOneOfThem) {
    StartAll();  // no floor: the factory's bottom (-3.82) is above the restaurant's top (-9.5)
    World().restaurantInfo->SetCurState(UnlockState::Unlock);
    Send::SendMsg(SendType::FocusOn);
    PlaceAt(Cam().focusPos);
    Gesture(270, 400, 270, 380);  // a pan a little upward: below the bottom
    EXPECT_FLOAT_EQ(Cam().targetPos.z, -3.82f);
    PlaceAt(Cam().focusPos);
    Gesture(270, 400, 270, 900);
    EXPECT_FLOAT_EQ(Cam().targetPos.z, -3.82f);
    PlaceAt(Vec3(12.5f, kStartY, 20.f));
    Gesture(270, 400, 270, 410);  // from above both: still above the bottom, so the top
    EXPECT_FLOAT_EQ(Cam().targetPos.z, -9.5f);
}

TEST_F(CameraMgrTest, TheGuideStopsDragsButPressesStillCount) {
    FakeGuide guide;
    WorldMgr::Instance().SetGuide(&guide);
    StartAll();
    Down(270, 100);
    Drag(270, 600);
    EXPECT_EQ(Cam().targetPos, Cam().startPos);
    EXPECT_EQ(Cam().downPoint, Vec2(270, 100));
    // The end of the guide takes the target to the factory's bottom, x unchanged.
    UnlockFloors(1);
    Cam().RefreshBorder();
    guide.running = false;
    Send::SendMsg(SendType::FinishGuide);
    EXPECT_EQ(Cam().targetPos, Vec3(0, kStartY, -9.82f));
    Drag(270, 160);  // the first drag after the guide starts from the press made during it
    EXPECT_FLOAT_EQ(Cam().targetPos.z, kStartZ - 15.f * 60.f / 960.f);
    WorldMgr::Instance().SetGuide(nullptr);
}

TEST_F(CameraMgrTest, TheRestaurantGlideHoldsTheCameraFromTwoToFourSeconds) {
    StartAll();
    World().restaurantInfo->Unlock();
    ASSERT_TRUE(Cam().delayFocus);
    TickFor(1.9f);
    EXPECT_FALSE(Cam().focusLock);
    Gesture(270, 100, 270, 148);  // drags still work before the glide
    EXPECT_FLOAT_EQ(Cam().targetPos.z, kStartZ - 0.75f);
    TickFor(0.2f);
    EXPECT_TRUE(Cam().focusLock);
    EXPECT_EQ(Cam().targetPos, Vec3(8, 13.7f, -19));
    Gesture(270, 100, 270, 900);
    EXPECT_EQ(Cam().targetPos, Vec3(8, 13.7f, -19));
    // The tip button's focus overrides the glide.
    Send::SendMsg(SendType::FocusOn);
    EXPECT_EQ(Cam().targetPos, Cam().focusPos);
    TickFor(2.f);
    EXPECT_FALSE(Cam().focusLock);
    EXPECT_FALSE(Cam().delayFocus);
    // Headed for the focus point the whole while, and nearly there.
    EXPECT_LT(glm::distance(CameraPos(), Cam().focusPos), 0.5f);
}

TEST_F(CameraMgrTest, AWorldRefreshStopsTheGlideAndEasesBackToTheStart) {
    StartAll();
    World().restaurantInfo->Unlock();
    TickFor(2.5f);
    ASSERT_TRUE(Cam().focusLock);
    Cam().canCtrl = false;
    Send::SendMsg(SendType::RefreshWorld);
    EXPECT_FALSE(Cam().focusLock);
    EXPECT_FALSE(Cam().delayFocus);
    EXPECT_TRUE(Cam().canCtrl);
    EXPECT_EQ(Cam().targetPos, Cam().startPos);
    const Vec3 before = CameraPos();
    Tick();
    EXPECT_NE(CameraPos(), before);  // eased, not placed
    EXPECT_GT(glm::distance(CameraPos(), Cam().startPos), 0.5f);
    // The stopped glide never takes the target back.
    TickFor(3.f);
    EXPECT_LT(glm::distance(CameraPos(), Cam().startPos), 0.01f);
    EXPECT_FALSE(Cam().focusLock);
}

TEST_F(CameraMgrTest, TheCameraEasesWithoutOvershootAndOnlyWhileItMayMove) {
    StartAll();
    const Vec3 target(0, kStartY, 0.f);
    Cam().targetPos = target;
    float last = glm::distance(CameraPos(), target);
    for (int i = 0; i < 45; ++i) {
        Tick();
        const float now = glm::distance(CameraPos(), target);
        EXPECT_LE(now, last) << "frame " << i;
        EXPECT_GE(CameraPos().z, target.z - 1e-4f) << "frame " << i;
        last = now;
    }
    EXPECT_LT(last, 0.05f);  // about 0.2 s smoothing: there well within 1.5 s
    EXPECT_EQ(main->transform().Rotation(), Quat(1, 0, 0, 0));

    Cam().canCtrl = false;
    Cam().targetPos = Cam().startPos;
    const Vec3 held = CameraPos();
    TickFor(0.5f);
    EXPECT_EQ(CameraPos(), held);
    // A camera that is gone leaves the step with nothing to do.
    Cam().canCtrl = true;
    engine->GetScene().Destroy(&main->gameObject());
    TickFor(0.2f);
    EXPECT_EQ(Cam().MainCamera(), nullptr);
}

}  // namespace
}  // namespace fry
