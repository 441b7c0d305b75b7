// Tests of the first-run guide in the running game: its steps and announcements, what it saves, and where
// the hand stands at each step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "../support/MsgRecorder.h"
#include "../support/ScreenLayout.h"
#include "HudGame.h"
#include "economy/EconomyMessages.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/factory/FloorInfo.h"
#include "economy/missions/MissionInfo.h"
#include "economy/missions/MissionMgr.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/core/Messages.h"
#include "framework/core/Send.h"
#include "framework/save/LocalSave.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "simulation/views/WorldViewMgr.h"
#include "ui/guide/GuideHandPlacement.h"
#include "ui/guide/GuideMgr.h"
#include "ui/hud/BattleWindow.h"
#include "ui/hud/TopDataWindow.h"

namespace fry {
namespace {

using Ids = std::vector<SendType>;

class GuideTest : public test::HudGame {
protected:
    GuideMgr& guide() { return GuideMgr::Instance(); }
    GameObject* hand() { return TopDataWindow::Instance()->guide; }
    GameObject* picture() { return &hand()->transform().Find("Hand")->gameObject(); }
    // Where the fingertip is on screen: kTipX along the picture's own top edge, whichever way it is turned.
    Vec2 Fingertip() {
        Vec3 corners[4];
        picture()->GetComponent<RectTransform>()->GetWorldCorners(corners);
        return Vec2(corners[1] + (corners[2] - corners[1]) * GuideHandPlacement::kTipX);
    }
    // The hand wholly on screen, its fingertip at the target's edge within its bob (26 HUD units) and
    // inside its width, and none of the given texts under it, for a few moments of its bob.
    void ExpectHandPointsAt(const std::string& targetPath, const std::vector<std::string>& texts) {
        const int w = engine->ScreenWidth();
        const int h = engine->ScreenHeight();
        const float reach = 30.f * Canvas::ScaleFactorFor(w);
        GameObject* target = Find(targetPath);
        ASSERT_NE(target, nullptr) << targetPath;
        ASSERT_TRUE(hand()->ActiveInHierarchy());
        for (int moment = 0; moment < 3; ++moment) {
            SCOPED_TRACE(moment);
            Seconds(0.3);
            const UIRect aim = test::ScreenRectOf(*target);
            const UIRect body = test::ScreenRectOf(*picture());
            EXPECT_TRUE(test::InsideScreen(body, w, h));
            const Vec2 tip = Fingertip();
            EXPECT_GE(tip.x, aim.min.x);
            EXPECT_LE(tip.x, aim.max.x);
            const float gap = std::min(std::abs(tip.y - aim.min.y), std::abs(tip.y - aim.max.y));
            EXPECT_LE(gap, reach) << "tip " << tip.y << ", target " << test::Describe(aim);
            for (const std::string& text : texts) {
                SCOPED_TRACE(text);
                GameObject* label = Find(targetPath + "/" + text);
                ASSERT_NE(label, nullptr);
                EXPECT_TRUE(test::Apart(body, test::ScreenRectOf(*label)));
            }
        }
    }
};

TEST_F(GuideTest, EachStepIsSavedAndAnnouncedAndTheLastEndsTheGuide) {
    test::MsgRecorder recorder;
    recorder.Listen<SendType::SetGuide, SendType::FinishGuide>();
    struct Step {
        int num;
        bool running;
        Ids sent;
    };
    const Step steps[] = {{1, true, {SendType::SetGuide}},
                          {2, true, {SendType::SetGuide}},
                          {3, false, {SendType::SetGuide, SendType::FinishGuide}}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.num);
        recorder.Clear();
        Send::SendMsg(SendType::NextGuide);
        EXPECT_EQ(guide().GuideNum(), s.num);
        EXPECT_EQ(guide().IsGuide(), s.running);
        EXPECT_EQ(LocalSave::GetInt(GuideMgr::GUIDE_NUM, -1), s.num);
        EXPECT_EQ(LocalSave::GetBool(GuideMgr::IS_GUIDE, true), s.running);
        EXPECT_EQ(recorder.Ids(), s.sent);
    }
    // Finished for good: a further step is ignored, and a new start announces nothing.
    recorder.Clear();
    Send::SendMsg(SendType::NextGuide);
    guide().StartBattle();
    EXPECT_EQ(guide().GuideNum(), 3);
    EXPECT_TRUE(recorder.entries.empty());
}

TEST_F(GuideTest, AStepOutsideTheGuideAnnouncesNothing) {
    test::MsgRecorder recorder;
    recorder.Listen<SendType::SetGuide, SendType::FinishGuide>();
    for (int damaged : {-1, 4, 1000}) {
        SCOPED_TRACE(damaged);
        guide().SetGuideNum(damaged);
        guide().CheckGuide();
        EXPECT_TRUE(recorder.entries.empty());
    }
    // A running step is announced again when play starts (after a restart mid-guide).
    guide().SetGuideNum(1);
    guide().StartBattle();
    EXPECT_EQ(recorder.Ids(), Ids{SendType::SetGuide});
}

// Each step's hand at both screen sizes: the lock panel (a button as a whole) with its title and price
// readable (the start machine's free unlock, then the first floor), then mission place 1 with its text and
// progress.
TEST_F(GuideTest, TheHandPointsAtEachStepsTargetWithoutHidingItsTexts) {
    const std::string lock = "Pool/World_1(Clone)/Factory/Lock_UI/Root";
    const std::string mission = std::string(test::kHud) + "/Mission/PlaceRoot/MissionItem_1";
    struct Step {
        int num;
        std::string target;
        std::vector<std::string> texts;
    };
    const Step steps[] = {{0, lock, {"Title", "btnUnlock/txtCost", "btnUnlock/Icon"}},
                          {1, lock, {"Title", "btnUnlock/txtCost", "btnUnlock/Icon"}},
                          {2, mission, {"txtDesc", "Rate/txtRate"}}};
    for (const Step& step : steps) {
        ASSERT_EQ(guide().GuideNum(), step.num);
        for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 2340}}) {
            SCOPED_TRACE(testing::Message() << "step " << step.num << " at " << w << "x" << h);
            engine->SetScreenSize(w, h);
            Seconds(0.1);  // the camera takes the new size
            Send::SendMsg(SendType::SetGuide);
            ExpectHandPointsAt(step.target, step.texts);
        }
        engine->SetScreenSize(540, 960);
        Seconds(0.1);
        if (step.num < 2) Do("tap " + lock);
    }
    // Step 3: only hidden, not moved.
    const Vec3 last = hand()->transform().Position();
    guide().SetIsGuide(false);
    guide().SetGuideNum(3);
    Send::SendMsg(SendType::SetGuide);
    EXPECT_FALSE(hand()->ActiveInHierarchy());
    EXPECT_EQ(hand()->transform().Position(), last);
}

TEST_F(GuideTest, OnlyAClaimEndsTheLastStep) {
    Do("tap Pool/World_1(Clone)/Factory/Lock_UI/Root");
    Do("tap Pool/World_1(Clone)/Factory/Lock_UI/Root");
    ASSERT_EQ(guide().GuideNum(), 2);
    // A second floor bought at step 2 does not advance the guide.
    CurrencyMgr::Instance().SetGold(1e9);
    FactoryInfo& factory = *WorldMgr::Instance().GetCurWorldInfo()->factoryInfo;
    ASSERT_TRUE(factory.CheckCanBuy());
    factory.GetNextFloor()->Unlock();
    EXPECT_EQ(factory.GetUnlockCount(), 2);
    EXPECT_EQ(guide().GuideNum(), 2);
    // Claiming place 3 (not the one the hand points at) ends the guide as well.
    MissionInfo* third = MissionMgr::Instance().GetPlaceMission(2);
    ASSERT_NE(third, nullptr);
    third->SetCurCount(third->refMission().TargetNum);
    third->Finish();
    Do("tap UIRoot/NormalPanel/Win_BattleWindow/Root/Mission/PlaceRoot/MissionItem_3");
    EXPECT_FALSE(guide().IsGuide());
    EXPECT_EQ(guide().GuideNum(), 3);
    EXPECT_TRUE(Shown(std::string(test::kHud) + "/Top/Right/Map"));
}

}  // namespace
}  // namespace fry
