// Tests of the chicken pen's breeder: the order of its catches, the look it carries, the chickens' return,
// and what a world change leaves of its walk.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SimulationTestBase.h"
#include "economy/worlds/FarmInfo.h"
#include "platform/animation/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "simulation/farm/BreederProxy.h"

namespace fry {
namespace {

class FarmTest : public test::SimulationTest {
protected:
    // Each catch as the pen saw it: which chicken, and which of the two held looks showed.
    struct Catch {
        int index;
        std::string name;
        bool lookZero;
        bool lookOne;
        bool struggling;
        bool hiddenInPen;
    };

    void SetUp() override {
        SimulationTest::SetUp();
        m_catch.emplace(SendType::GetChicken, this, &FarmTest::OnCatch);
    }
    void TearDown() override {
        m_catch.reset();
        SimulationTest::TearDown();
    }
    void OnCatch() {
        BreederProxy& b = Breeder();
        Transform* chicken = b.moveRoot->GetChild(b.curIndex);
        Transform* held = b.HeldChicken();
        GameObject& look0 = held->GetChild(0)->gameObject();
        GameObject& look1 = held->GetChild(1)->gameObject();
        GameObject& shown = look0.ActiveSelf() ? look0 : look1;
        const Animator* anim = shown.GetComponent<Animator>();
        catches.push_back({b.curIndex, chicken->gameObject().Name(), look0.ActiveSelf(), look1.ActiveSelf(),
                           anim && anim->GetBool("Struggle"), !chicken->gameObject().ActiveSelf()});
    }

    static BreederProxy& Breeder() { return *View().farmView.breeder; }
    static FarmInfo& Farm() { return *World().farmInfo; }
    Transform* Pen() const { return Find("Farm/Chicken"); }

    std::vector<Catch> catches;
    std::optional<Subscription> m_catch;
};

TEST_F(FarmTest, TheBreederCatchesTheChickensInOrderSkippingTheNestAndCarriesEachItsLook) {
    Start();
    ASSERT_NE(View().farmView.breeder, nullptr);
    EXPECT_EQ(Breeder().state, BreederState::MoveToGet);
    const int targets = Pen()->ChildCount() - 1;
    ASSERT_EQ(targets, 8);
    ASSERT_TRUE(RunUntil([&] { return static_cast<int>(catches.size()) >= targets + 2; }, 240.f))
        << catches.size() << " catches";
    for (size_t i = 0; i < catches.size(); ++i) {
        const Catch& c = catches[i];
        EXPECT_EQ(c.index, static_cast<int>(i) % targets) << "catch " << i;
        const bool lookZero = c.name.rfind("chickenTpose_1", 0) == 0;
        EXPECT_EQ(c.lookZero, lookZero) << c.name;
        EXPECT_EQ(c.lookOne, !lookZero) << c.name;
        EXPECT_TRUE(c.struggling) << "catch " << i;
        EXPECT_TRUE(c.hiddenInPen) << "catch " << i;
    }
}

TEST_F(FarmTest, TheChickenIsCarriedOutOfThePenAndDroppedAtTheDeliveryPoint) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return !catches.empty(); }, 30.f));
    EXPECT_EQ(Breeder().state, BreederState::MoveToPut);
    EXPECT_TRUE(Breeder().HeldChicken()->gameObject().ActiveSelf());
    EXPECT_EQ(Farm().curCount, FarmInfo::MAX_COUNT - 1);
    // It walks to the point outside the gate, then goes for the next chicken empty-handed.
    const Transform* drop = WorldViewMgr::Instance().GetSubmitChickenPoint();
    ASSERT_NE(drop, nullptr);
    float nearest = 1e9f;
    ASSERT_TRUE(RunUntil(
        [&] {
            Vec3 gap = drop->Position() - Breeder().transform().Position();
            gap.y = 0.f;
            nearest = std::min(nearest, glm::length(gap));
            return Breeder().state == BreederState::MoveToGet;
        },
        30.f));
    EXPECT_LE(nearest, BreederProxy::kStopDistance + 0.05f);
    EXPECT_FALSE(Breeder().HeldChicken()->gameObject().ActiveSelf());
    EXPECT_EQ(Breeder().curIndex, 1);
}

TEST_F(FarmTest, CaughtChickensComeBackTogetherAfterThreeSeconds) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return !catches.empty(); }, 30.f));
    Transform* first = Pen()->GetChild(0);
    EXPECT_FALSE(first->gameObject().ActiveSelf());
    // A second chicken hidden as if caught within the same 3 s: both come back at the next tick.
    Transform* other = Pen()->GetChild(5);
    other->gameObject().SetActive(false);
    Farm().AddCount(false);
    ASSERT_TRUE(RunUntil([&] { return first->gameObject().ActiveSelf(); }, 3.5f));
    EXPECT_TRUE(other->gameObject().ActiveSelf());
    Seconds(0.3f);
    EXPECT_NEAR(first->LocalScale().x, FarmView::kChickenScale, 1e-4f);
    // With the pen counted full again (the breeder held still), a hidden chicken stays hidden; the next catch
    // starts the count again and brings it back.
    Breeder().Clear();
    ASSERT_TRUE(RunUntil([&] { return Farm().curCount == FarmInfo::MAX_COUNT; }, 7.f));
    other->gameObject().SetActive(false);
    Seconds(3.5f);
    EXPECT_FALSE(other->gameObject().ActiveSelf());
    Farm().AddCount(false);
    ASSERT_TRUE(RunUntil([&] { return other->gameObject().ActiveSelf(); }, 3.5f));
}

TEST_F(FarmTest, LeavingTheWorldStopsTheBreederEmptyHandedAndComingBackStartsItAgain) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return !catches.empty(); }, 30.f));
    BreederProxy* before = View().farmView.breeder;
    Send::SendMsg(ChangeWorldMsg{2});
    EXPECT_EQ(before->state, BreederState::None);
    EXPECT_EQ(before->curIndex, 0);
    EXPECT_FALSE(before->HeldChicken()->gameObject().ActiveSelf());
    EXPECT_FALSE(before->Agent()->Enabled());
    EXPECT_EQ(World().farmInfo->curCount, FarmInfo::MAX_COUNT);
    // World 2's own breeder walks its own pen.
    ASSERT_NE(View().farmView.breeder, nullptr);
    EXPECT_EQ(Breeder().state, BreederState::MoveToGet);
    Send::SendMsg(ChangeWorldMsg{1});
    EXPECT_EQ(Breeder().state, BreederState::MoveToGet);
    EXPECT_TRUE(Breeder().Agent()->Enabled());
    EXPECT_EQ(Breeder().curIndex, 0);
    const size_t caught = catches.size();
    ASSERT_TRUE(RunUntil([&] { return catches.size() > caught; }, 30.f));
    EXPECT_EQ(catches.back().index, 0);
}

}  // namespace
}  // namespace fry
