// Tests of what the player sees of the world at rest: the panels floating in it are never half cut at the
// screen's sides, and a pan along the restaurant's lane brings every table and the restaurant's panels clear
// of the HUD, at both screen sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../support/ScreenLayout.h"
#include "HudGame.h"
#include "app/automation/ObjectReport.h"
#include "camera/CameraMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/factory/FloorInfo.h"
#include "economy/worlds/WorldInfo.h"
#include "economy/worlds/WorldMgr.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/panels/ScreenEdgeFit.h"

namespace fry {
namespace {

constexpr std::pair<int, int> kSizes[] = {{540, 960}, {1080, 2340}};
const std::string kWorld = "Pool/World_1(Clone)";

class WorldViewTest : public test::HudGame {
protected:
    // A factory with its start machine and three floors: the restaurant open, its glide over.
    void OpenRestaurant() {
        Do("cheat guide 3");
        Do("cheat gold 100000000000");
        Do("tap " + kWorld + "/Factory/Lock_UI/Root");
        FactoryInfo& factory = *WorldMgr::Instance().GetCurWorldInfo()->factoryInfo;
        for (int i = 0; i < 3; ++i)
            factory.GetNextFloor()->Unlock();
        Seconds(CameraMgr::kGlideDelay + CameraMgr::kGlideHold + 1.f);
    }
    void SetSize(int w, int h) {
        engine->SetScreenSize(w, h);
        Seconds(0.1);  // the camera takes the new size and its field of view
    }
    Camera& MainCamera() { return *CameraMgr::Instance().MainCamera(); }
    // The camera at rest over p, as a pan ends; one frame lets the panels fit themselves and lays them out.
    void RestAt(Vec3 p) {
        CameraMgr::Instance().targetPos = p;
        MainCamera().transform().SetPosition(p);
        Seconds(1.f / 60.f);
    }
    std::vector<ScreenEdgeFit*> Panels() {
        std::vector<ScreenEdgeFit*> shown;
        for (ScreenEdgeFit* fit : engine->GetScene().FindObjectsOfType<ScreenEdgeFit>(false))
            if (fit->gameObject().ActiveInHierarchy()) shown.push_back(fit);
        return shown;
    }
    // The screen rectangle of a box in the world, from its eight corners.
    UIRect Project(Vec3 low, Vec3 high) {
        UIRect r{Vec2(1e9f), Vec2(-1e9f)};
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner((i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y, (i & 4) ? high.z : low.z);
            const Vec2 p(MainCamera().WorldToScreenPoint(corner));
            r.min = glm::min(r.min, p);
            r.max = glm::max(r.max, p);
        }
        return r;
    }
    // A panel's rectangle as it faces the camera at its own place.
    UIRect ProjectPanel(const GameObject& panel) {
        const auto* rect = panel.GetComponent<RectTransform>();
        const Vec2 half = rect->sizeDelta * 0.5f * panel.transform().LossyScale().x;
        const Quat facing = MainCamera().transform().Rotation();
        const Vec3 right = facing * Vec3(half.x, 0.f, 0.f);
        const Vec3 up = facing * Vec3(0.f, half.y, 0.f);
        const Vec3 at = panel.transform().Position();
        UIRect r{Vec2(1e9f), Vec2(-1e9f)};
        for (const Vec3 corner : {at - right - up, at - right + up, at + right + up, at + right - up}) {
            const Vec2 p(MainCamera().WorldToScreenPoint(corner));
            r.min = glm::min(r.min, p);
            r.max = glm::max(r.max, p);
        }
        return r;
    }
    // What the HUD leaves of the screen: between the balances at the top and the mission panel below.
    UIRect PlayArea() {
        const UIRect money = test::ScreenRectOf(*Find(std::string(test::kTopData) + "/Money"));
        const UIRect missions = test::ScreenRectOf(*Find(std::string(test::kHud) + "/Mission"));
        return UIRect{{0.f, missions.max.y}, {static_cast<float>(engine->ScreenWidth()), money.min.y}};
    }
};

// The resting views of a pan over the lanes: the factory's bottom, the glide's view over the restaurant, the
// lane's right end, and the places in between.
TEST_F(WorldViewTest, PanelsAreWhollyOnScreenOrHiddenWhereverTheCameraRests) {
    OpenRestaurant();
    const float bottom = CameraMgr::Instance().factory_min_z;
    std::vector<Vec3> views = {{0.f, 13.7f, bottom}, {8.f, 13.7f, -19.f}};
    for (float x = 0.5f; x <= CameraMgr::RESRURANT_MAX_X; x += 1.5f)
        views.push_back({x, 13.7f, -19.f});
    views.push_back({CameraMgr::RESRURANT_MAX_X, 13.7f, -19.f});
    for (const auto& [w, h] : kSizes) {
        SetSize(w, h);
        int slid = 0, hidden = 0;
        for (const Vec3& view : views) {
            RestAt(view);
            for (ScreenEdgeFit* fit : Panels()) {
                SCOPED_TRACE(testing::Message() << fit->gameObject().Name() << " at " << w << "x" << h
                                                << ", camera x " << view.x << " z " << view.z);
                const UIRect r = test::ScreenRectOf(fit->gameObject());
                if (fit->Hidden()) {
                    ++hidden;
                    EXPECT_FALSE(fit->gameObject().GetComponent<Canvas>()->Enabled());
                    continue;
                }
                slid += fit->Slide() != 0.f;
                EXPECT_TRUE(fit->gameObject().GetComponent<Canvas>()->Enabled());
                EXPECT_GE(r.min.x, -0.5f) << test::Describe(r);
                EXPECT_LE(r.max.x, static_cast<float>(w) + 0.5f) << test::Describe(r);
            }
        }
        // The views do cut panels (the porters' panel, a truck's card), so the rule was put to work.
        EXPECT_GT(slid, 0);
        EXPECT_GT(hidden, 0);
    }
}

// The slide moves the panel's picture, never its place: what reads the panel's position (a test, the
// guide's hand, the dump) still finds it where the game put it.
TEST_F(WorldViewTest, ASlidPanelKeepsItsPlaceAndComesBackAsItWas) {
    OpenRestaurant();
    SetSize(540, 960);
    GameObject* card = ObjectReport::Find(*engine, kWorld + "/Car/CarRoot/Car(Clone)[0]/Canvas");
    ASSERT_NE(card, nullptr);
    auto* fit = card->GetComponent<ScreenEdgeFit>();
    ASSERT_NE(fit, nullptr);
    // With the camera a little toward -x the first truck's card stands well inside the screen.
    const Vec3 clear(-2.f, 13.7f, -19.f);
    RestAt(clear);
    ASSERT_EQ(fit->Slide(), 0.f);
    const Vec3 place = card->transform().Position();
    const UIRect before = test::ScreenRectOf(*card);
    // Along the lane it reaches past the left edge: its picture slides in, its place stays.
    RestAt({0.6f, 13.7f, -19.f});
    ASSERT_GT(fit->Slide(), 0.f);
    EXPECT_EQ(card->transform().Position(), place);
    EXPECT_NEAR(test::ScreenRectOf(*card).min.x, 0.f, 0.5f);
    // Back again it is laid out exactly as before.
    RestAt(clear);
    EXPECT_EQ(fit->Slide(), 0.f);
    const UIRect after = test::ScreenRectOf(*card);
    EXPECT_NEAR(after.min.x, before.min.x, 1e-3f);
    EXPECT_NEAR(after.max.x, before.max.x, 1e-3f);
}

// Each table (with its chairs and customers) and the restaurant's two panels can be brought wholly into
// what the HUD leaves of the screen by a pan within the camera's bounds over the restaurant.
TEST_F(WorldViewTest, APanReachesEveryTableAndRestaurantPanel) {
    OpenRestaurant();
    struct Thing {
        std::string name;
        bool panel;
        Vec3 at;
    };
    std::vector<Thing> things;
    for (int seat = 0; seat < 12; ++seat) {
        const GameObject* point = Find(kWorld + "/restaurant/SeatPointRoot/" + std::to_string(seat));
        ASSERT_NE(point, nullptr) << seat;
        things.push_back({"table " + std::to_string(seat), false, point->transform().Position()});
    }
    things.push_back({"WaiterUI", true, {}});
    things.push_back({"Upgrade_UI", true, {}});
    const float minZ = CameraMgr::Instance().factory_min_z;
    for (const auto& [w, h] : kSizes) {
        SetSize(w, h);
        RestAt({8.f, 13.7f, -19.f});
        const UIRect area = PlayArea();
        for (const Thing& thing : things) {
            SCOPED_TRACE(testing::Message() << thing.name << " at " << w << "x" << h);
            const GameObject* panel = thing.panel ? Find(kWorld + "/restaurant/" + thing.name) : nullptr;
            ASSERT_TRUE(!thing.panel || panel);
            bool seen = false;
            // Over the restaurant (x past 7) the camera may rest anywhere between these bounds.
            for (float x = 7.5f; x <= CameraMgr::RESRURANT_MAX_X + 1e-3f && !seen; x += 0.5f) {
                for (float z = minZ; z <= CameraMgr::RESRURANT_MAX_Z + 1e-3f && !seen; z += 0.5f) {
                    MainCamera().transform().SetPosition({x, 13.7f, z});
                    const UIRect r =
                        panel ? ProjectPanel(*panel)
                              : Project(thing.at - Vec3(1.4f, 0.f, 0.8f), thing.at + Vec3(1.4f, 1.5f, 0.8f));
                    seen = r.min.x >= area.min.x && r.max.x <= area.max.x && r.min.y >= area.min.y &&
                           r.max.y <= area.max.y;
                }
            }
            EXPECT_TRUE(seen);
        }
    }
}

}  // namespace
}  // namespace fry
