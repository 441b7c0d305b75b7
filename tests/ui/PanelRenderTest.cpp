// Tests of the drawn panels: the six panels rendered offscreen at a phone's portrait size, their button faces
// in the colours the rules gave them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "PanelTestFixture.h"
#include "framework/tools/ColorMgr.h"
#include "platform/core/LogCapture.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SdlGlWindow.h"

namespace fry {
namespace {

class PanelRenderTest : public test::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        LogCapture cap;
        if (!m_window.CreateOffscreen(engine->ScreenWidth(), engine->ScreenHeight()))
            GTEST_SKIP() << "no offscreen GL window";
        auto renderer = std::make_unique<GlRenderer>();
        if (!renderer->Init()) GTEST_SKIP() << "the renderer could not start";
        m_renderer = renderer.get();
        engine->SetRenderer(std::move(renderer));
    }
    void TearDown() override {
        if (engine) engine->SetRenderer(nullptr);  // its GL objects go before the context
        m_window.Destroy();
        PanelTest::TearDown();
    }

    // The colour drawn on the button face: near its right end, in the upper half, clear of the label.
    Color FaceColour(const Image& img, const Component& face) const {
        const UIRect r = face.gameObject().GetComponent<RectTransform>()->ScreenRect();
        const Vec2 p(r.max.x - r.Size().x * 0.08f, r.max.y - r.Size().y * 0.3f);
        const uint8_t* px = img.Pixel(static_cast<int>(p.x), img.height - 1 - static_cast<int>(p.y));
        return Color(px[0], px[1], px[2], px[3]) / 255.f;
    }
    static void ExpectRgbNear(const Color& actual, const Color& expected, const char* what) {
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(actual[i], expected[i], 0.04f) << what << " channel " << i;
    }

    GlRenderer* m_renderer = nullptr;

private:
    SdlGlWindow m_window;
};

TEST_F(PanelRenderTest, SixPanelsAtGameDistanceShowTheirStatesInColour) {
    // Gold for the start machine's next level but not for the first floor; no diamonds; the restaurant open.
    Factory().SetStartLevel(3);
    Restaurant().Unlock();
    Currency().SetGold(120.0);
    Currency().SetDiamond(0.0);
    Factory().InfoList()[0]->SetCurState(UnlockState::Unlock);
    Factory().InfoList()[0]->SetLevel(20);
    Factory().InfoList()[1]->SetToWait();

    auto place = [](Component* panel, float x, float y) {
        panel->gameObject().transform().SetPosition(Vec3(x, y, 0.f));
    };
    FactoryUI* start = Spawn<FactoryUI>("FactoryUI");
    UpgradeUI* floor = Spawn<UpgradeUI>("UpgradeUI");
    WorkerUI* worker = Spawn<WorkerUI>("WorkerUI");
    WaiterUI* waiter = Spawn<WaiterUI>("WaiterUI");
    FactoryLockUI* lock = Spawn<FactoryLockUI>("FactoryLockUI");
    RestaurantLockUI* seats = Spawn<RestaurantLockUI>("RestaurantLockUI");
    ASSERT_TRUE(start && floor && worker && waiter && lock && seats);
    // The lock panels place themselves; the others stand where a view's template would put them.
    place(start, -1.6f, 3.8f);
    place(floor, 1.6f, 3.8f);
    place(worker, -1.6f, 1.6f);
    place(waiter, 1.6f, 1.6f);
    start->SetData(&start->gameObject(), &Factory());
    floor->SetData(&floor->gameObject(), Factory().InfoList()[0].get());
    worker->SetData(&worker->gameObject(), &Car());
    waiter->SetData(&waiter->gameObject(), &Restaurant());
    lock->SetData(&lock->gameObject(), &Factory());
    seats->SetSeatPlace([](int) { return Vec3(0.f, -2.6f, 0.f); });
    seats->SetData(&seats->gameObject(), &Restaurant());
    // Moved beside the others for the picture.
    lock->itemGO->transform().SetPosition(Vec3(-1.5f, -0.8f, 0.f));
    seats->itemGO->transform().SetPosition(Vec3(1.5f, -0.8f, 0.f));

    // A phone's portrait view from 15 m, about as far as the factory camera stands from its panels.
    camera->fieldOfView = 60.f;
    camera->backgroundColor = Color(0.55f, 0.78f, 0.55f, 1.f);
    camera->transform().SetPosition(Vec3(0.f, 1.2f, -15.f));
    camera->transform().LookAt(Vec3(0.f, 1.2f, 0.f));
    Frame();
    Frame();

    Image img;
    ASSERT_TRUE(m_renderer->ReadPixels(img));
    const char* dir = std::getenv("FRYLINE_SHOT_DIR");
    const std::string path =
        (dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path()) / "building_panels.png";
    EXPECT_TRUE(Screenshot(*m_renderer, path)) << path;

    ExpectRgbNear(FaceColour(img, *start->imgUpgrade), Hex(ColorMgr::FLOOR_UPGRADE_IMG_ENABLE),
                  "start, affordable");
    ExpectRgbNear(FaceColour(img, *floor->imgUpgrade), Hex(ColorMgr::FLOOR_UPGRADE_IMG_ENABLE),
                  "floor, at max");
    ExpectRgbNear(FaceColour(img, *worker->imgUpgrade), Hex(ColorMgr::IMG_DISABLE), "porters, no diamonds");
    ExpectRgbNear(FaceColour(img, *lock->imgUnlock), Hex(ColorMgr::IMG_DISABLE), "next floor, too dear");
    ExpectRgbNear(FaceColour(img, *seats->imgUnlock), Hex(ColorMgr::SEAT_UNLOCK_IMG_ENABLE),
                  "first table, free");
}

}  // namespace
}  // namespace fry
