// Tests of the first-run guide in the running game: its steps and announcements, what it saves, and where
// the hand stands at each step.
#include <gtest/gtest.h>

#include <vector>

#include "../support/MsgRecorder.h"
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
#include "platform/ui/RectTransform.h"
#include "simulation/views/WorldViewMgr.h"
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
    Vec2 HandAnchor() { return hand()->GetComponent<RectTransform>()->anchoredPosition; }
    // Where the rule puts the hand over the lock panel's button for the current screen.
    Vec2 ExpectedAnchorOverLockButton() {
        const Camera* camera = Camera::Main(engine->GetScene());
        const Vec3 v = camera->WorldToViewportPoint(WorldViewMgr::Instance().GetLockUIBtnPoint()->Position());
        const float w = static_cast<float>(engine->ScreenWidth());
        const float h = static_cast<float>(engine->ScreenHeight());
        return Vec2(v.x * 750.f, v.y * h * (750.f / w));
    }
    void ExpectNear(Vec2 a, Vec2 b) {
        EXPECT_NEAR(a.x, b.x, 0.01f);
        EXPECT_NEAR(a.y, b.y, 0.01f);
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

TEST_F(GuideTest, TheHandFollowsTheStepsTargets) {
    // Step 0: over the free start machine's button, as the rule converts its place on screen.
    ASSERT_TRUE(hand()->ActiveInHierarchy());
    ExpectNear(HandAnchor(), ExpectedAnchorOverLockButton());
    // Step 1: the panel has moved to the first floor's place, and the hand with it.
    const Vec2 before = HandAnchor();
    Do("tap Pool/World_1(Clone)/Factory/Lock_UI/Root");
    ASSERT_EQ(guide().GuideNum(), 1);
    ExpectNear(HandAnchor(), ExpectedAnchorOverLockButton());
    EXPECT_NE(HandAnchor(), before);
    // Step 2: on mission place 1.
    Do("tap Pool/World_1(Clone)/Factory/Lock_UI/Root");
    ASSERT_EQ(guide().GuideNum(), 2);
    const Vec3 point = BattleWindow::Instance()->GetFirstMissionPoint();
    ExpectNear(Vec2(hand()->transform().Position()), Vec2(point));
    // Step 3: only hidden, not moved.
    const Vec3 last = hand()->transform().Position();
    guide().SetIsGuide(false);
    guide().SetGuideNum(3);
    Send::SendMsg(SendType::SetGuide);
    EXPECT_FALSE(hand()->ActiveInHierarchy());
    EXPECT_EQ(hand()->transform().Position(), last);
}

TEST_F(GuideTest, OnATallScreenTheHandUsesTheSameRule) {
    engine->SetScreenSize(1080, 2340);
    Seconds(0.1);  // the camera takes the new size
    Send::SendMsg(SendType::SetGuide);
    ExpectNear(HandAnchor(), ExpectedAnchorOverLockButton());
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
