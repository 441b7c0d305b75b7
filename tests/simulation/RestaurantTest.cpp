// Tests of the restaurant's people: arrivals and their limits, places in table order, the reviewer count,
// the door's leaves, the waiters' queue and speed, the meal and its payment, and a world change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SimulationTestBase.h"
#include "economy/boosts/ADMgr.h"
#include "economy/restaurant/RestaurantInfo.h"
#include "economy/restaurant/SeatInfo.h"
#include "platform/core/LogCapture.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavSystem.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Layers.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "simulation/customers/CustomerMgr.h"
#include "simulation/customers/CustomerProxy.h"
#include "simulation/customers/DoorProxy.h"
#include "simulation/production/ProductionProxy.h"
#include "simulation/waiters/WaiterProxy.h"

namespace fry {
namespace {

// Plays the restaurant's customers, door and waiters in an engine scene frame by frame and checks
// their states, places and money. Open prepares the world through a set-up function handed to
// Start and only then initialises CustomerMgr. Step, Seconds and RunUntil advance the world alone,
// while Tick and TickUntil also run CustomerMgr's update, so a test chooses between them to hold
// arrivals back or let them happen. StoreCooked supplies food without any production running. The
// managers are singletons shared by the tests, so boosts and counts are set explicitly where a
// result depends on them.
class RestaurantTest : public test::SimulationTest {
protected:
    // The restaurant of world 1 open with `tables` tables and `waiters` waiters; no porter, no production.
    void Open(int tables, int waiters) {
        Start([tables, waiters] {
            NoWorkers();
            UnlockFloors(3);
            Restaurant().SetCurState(UnlockState::Unlock);
            // Opens tables from index 0 upward, so 3 opens indices 0, 1 and 2; `tables` must not
            // exceed the length of the list.
            for (int k = 0; k < tables; ++k)
                Restaurant().InfoList()[static_cast<size_t>(k)]->SetCurState(UnlockState::Unlock);
            // The count goes in under WorkerMgr's own save key instead of creating waiters here;
            // with 1, the waiter list holds one waiter by the time Open returns.
            LocalSave::SetInt(WorkerMgr::Instance().GetKey(WorkerMgr::WAITER_COUNT), waiters);
        });
        // Comes after Start so that the limit and the pace are worked out from tables already
        // unlocked.
        CustomerMgr::Instance().Init();
    }
    void TearDown() override {
        // The manager is a singleton and outlives the fixture, so its customers are dropped before
        // the base class takes down the rest.
        CustomerMgr::Instance().Clear();
        test::SimulationTest::TearDown();
    }

    static RestaurantInfo& Restaurant() { return *World().restaurantInfo; }
    static CustomerMgr& Customers() { return CustomerMgr::Instance(); }
    // at() throws on a missing waiter instead of reading past the list. After a world change the
    // waiter must be fetched again.
    static WaiterProxy& Waiter(size_t i) { return *WorkerMgr::Instance().waiterList.at(i); }

    // A frame with the customers' tick the start-up component runs.
    void Tick() {
        // The world's frame runs first, then the arrivals with the same step. Step alone leaves
        // the arrival timer where it is.
        Step();
        Customers().Update(kStep);
    }
    // The condition is checked before each tick and once more after the last, so one that already
    // holds costs no frame and one met by the final tick still counts. The limit is simulated
    // seconds, not real time.
    template <class Condition>
    bool TickUntil(Condition&& condition, float maxSeconds) {
        for (float t = 0.f; t < maxSeconds; t += kStep) {
            if (condition()) return true;
            Tick();
        }
        return condition();
    }

    // A fried piece worth `value` at the end of the cooked way out, counting itself into the storage.
    void StoreCooked(double value) {
        GameObject* go = ObjectPool::Instance().Get("Food", "Food", BeltV().GetOffsetRoot(), false);
        auto* piece = go->GetComponent<ProductionProxy>();
        // The object comes from a pool and may have been used before, so it is reset before it
        // gets its type and value.
        piece->ResetData();
        piece->SetPiece(MachiningType::Fry);
        piece->ContinueMove(value, MachiningType::Fry);
        Transform* out = BeltV().GetOutRoot(true);
        // Jumps to the last point of the way out, so CheckLastMove finds the piece arrived without
        // the frames of travel. The move has to be set up before this, and the check made after
        // it.
        go->transform().SetPosition(out->GetChild(out->ChildCount() - 1)->Position());
        piece->CheckLastMove();
    }

    std::vector<CustomerProxy*> Seated() const {
        std::vector<CustomerProxy*> out;
        for (CustomerProxy* c : engine->GetScene().FindObjectsOfType<CustomerProxy>())
            if (c->state() == CustomerState::WaitFood) out.push_back(c);
        return out;
    }
    // No state is filtered, so customers walking in or out count as well as seated ones.
    int LiveOf(bool customers) const {
        return customers ? static_cast<int>(engine->GetScene().FindObjectsOfType<CustomerProxy>().size())
                         : static_cast<int>(engine->GetScene().FindObjectsOfType<WaiterProxy>().size());
    }
};

// ---------------------------------------------------------------- arrivals

TEST_F(RestaurantTest, NoCustomerComesWhileTheRestaurantIsLockedAndTheTimerStaysAtZero) {
    // Calls Start directly, because Open would unlock the restaurant; Init then has to be called
    // here too.
    Start([] { NoWorkers(); });
    Customers().Init();
    for (int i = 0; i < 600; ++i)
        Tick();
    EXPECT_TRUE(Customers().customerList.empty());
    // An exact zero shows that time is not gathered while locked, which could otherwise bring a
    // customer too soon after the opening.
    EXPECT_EQ(Customers().createTimer, 0.f);
    EXPECT_EQ(LiveOf(true), 0);
}

// Each table takes 8% off a 5 s wait and adds two customers to the limit: three tables give 5 × (1
// − 0.24) = 3.8 s and 6 customers.
struct PaceCase {
    int tables;
    float every;
    int max;
};

class ArrivalPaceTest : public RestaurantTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(ArrivalPaceTest, EachTableShortensTheWaitBetweenArrivalsAndAdmitsTwoMore) {
    Open(GetParam().tables, 0);
    EXPECT_NEAR(Customers().createDuration, GetParam().every, 1e-5f);
    EXPECT_EQ(Customers().maxCount, GetParam().max);
}

// With no table the wait is still 5 s but the limit of 0 admits nobody. Twelve tables leave 5 ×
// 0.04 = 0.2 s; by the same rule a thirteenth would take the wait below zero.
INSTANTIATE_TEST_SUITE_P(Tables, ArrivalPaceTest,
                         ::testing::Values(PaceCase{0, 5.f, 0}, PaceCase{1, 4.6f, 2}, PaceCase{3, 3.8f, 6},
                                           PaceCase{12, 0.2f, 24}));

TEST_F(RestaurantTest, ABoughtTableRaisesTheLimitAndThePaceAtOnce) {
    Open(1, 0);
    CurrencyMgr::Instance().SetGold(1e9);
    // No frame runs between the purchase and the checks, so the new limit and pace must be set
    // within this call. Two tables give 2 × 2 = 4 customers and 5 × 0.84 = 4.2 s.
    Restaurant().InfoList()[1]->Unlock();
    EXPECT_EQ(Customers().maxCount, 4);
    EXPECT_FLOAT_EQ(Customers().createDuration, 5.f * (1.f - 0.16f));
    // The table stands in the restaurant and the next one is offered.
    EXPECT_TRUE(View().restaurantView.viewList[1].IsBound());
    EXPECT_EQ(Restaurant().InfoList()[2]->CurState(), UnlockState::WaitUnlock);
}

TEST_F(RestaurantTest, WithThreeTablesSixCustomersComeEvery3Point8SecondsAndTakeThePlacesInTableOrder) {
    Open(3, 0);
    std::vector<float> arrivals;
    std::vector<CustomerProxy*> order;
    float t = 0.f;
    for (; t < 60.f && order.size() < 6; t += kStep) {
        const size_t before = Customers().customerList.size();
        Tick();
        // An arrival is seen as growth of the list, whose last entry is the newcomer. Nobody
        // leaves meanwhile, as there is no waiter to serve them.
        if (Customers().customerList.size() > before) {
            // The tick has already run, so the arrival belongs to the end of this frame.
            arrivals.push_back(t + kStep);
            order.push_back(Customers().customerList.back());
        }
    }
    ASSERT_EQ(order.size(), 6u);
    // The timer restarts at each arrival, so each wait is 3.8 s to within the frame that crosses it.
    for (size_t i = 0; i < arrivals.size(); ++i) {
        const float wait = arrivals[i] - (i == 0 ? 0.f : arrivals[i - 1]);
        EXPECT_NEAR(wait, 3.8f, 1.5f * kStep) << "arrival " << i;
    }
    // Places in table order, both places of a table before the next table.
    for (size_t i = 0; i < order.size(); ++i) {
        // Two places to a table: customer 3 gets table 3 / 2 = 1 and place 3 % 2 = 1.
        EXPECT_EQ(order[i]->seatIndex, static_cast<int>(i / 2)) << "customer " << i;
        EXPECT_EQ(order[i]->useIndex, static_cast<int>(i % 2)) << "customer " << i;
    }
    // Without a waiter nobody gets food, so the six stay in WaitFood and can be counted together.
    ASSERT_TRUE(TickUntil([&] { return Seated().size() == 6; }, 40.f)) << Seated().size() << " seated";
    // Full: no seventh comes, and the timer waits.
    const float timer = Customers().createTimer;
    for (int i = 0; i < 300; ++i)
        Tick();
    EXPECT_EQ(Customers().customerList.size(), 6u);
    EXPECT_EQ(LiveOf(true), 6);
    // Exact equality: the timer stands still while the restaurant is full, and does not run on or
    // restart.
    EXPECT_EQ(Customers().createTimer, timer);
    // Seated on their chairs facing the table: place 0 turned to +90 degrees, place 1 to -90.
    for (CustomerProxy* c : order) {
        SeatView* seat = View().restaurantView.GetSeat(c->seatIndex);
        const Vec3 sit = seat->GetCustomerPoint(c->useIndex)->Position();
        EXPECT_LT(glm::distance(c->transform().Position(), sit), 1e-3f);
        // Forward is +z, and a turn of +90 degrees about the vertical takes it to +x, so x alone
        // tells the two places apart.
        const Vec3 facing = c->transform().Rotation() * Vec3(0.f, 0.f, 1.f);
        EXPECT_NEAR(facing.x, c->useIndex == 0 ? 1.f : -1.f, 1e-3f) << "place " << c->useIndex;
        EXPECT_TRUE(seat->info->useList[static_cast<size_t>(c->useIndex)]);
    }
}

// ---------------------------------------------------------------- where they walk

TEST_F(RestaurantTest, TheMeshJoinsTheStreetTheDoorEveryPlaceAndTheBeltAndTheTablesAreSolid) {
    Open(12, 0);
    Step();
    NavSystem& nav = engine->GetNav();
    ASSERT_TRUE(nav.HasMesh());
    // A path that ends where it was asked to (within the agents' arrival distance).
    auto reaches = [&](const Vec3& from, const Vec3& to) {
        std::vector<Vec3> corners;
        // A path may be found and still stop short of its goal, so its last corner is compared
        // with the target. Height is left out, since a marker need not lie exactly on the mesh.
        if (!nav.FindPath(from, to, corners) || corners.empty()) return false;
        const Vec3 end = corners.back();
        return glm::distance(Vec2(end.x, end.z), Vec2(to.x, to.z)) <= CustomerProxy::kStopDistance;
    };
    WorldViewMgr& views = WorldViewMgr::Instance();
    const Vec3 street = views.GetCustomerCreatePoint()->Position();
    EXPECT_TRUE(reaches(street, views.GetRestaurantMidPoint()->Position()));
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(reaches(street, views.GetCookGetPoint(k)->Position())) << "take-point " << k;
    for (int seat = 0; seat < 12; ++seat) {
        SeatView* view = views.GetSeat(seat);
        ASSERT_TRUE(view && view->IsBound()) << "table " << seat;
        for (int place = 0; place < 2; ++place)
            EXPECT_TRUE(reaches(street, view->GetNavPoint(place)->Position()))
                << "table " << seat << " place " << place;
        // Nobody walks through a table.
        Vec3 onMesh;
        // The sample must find no mesh within 0.3 of the table's middle, which shows that the
        // table cuts a hole in it.
        EXPECT_FALSE(nav.SamplePosition(view->itemGO->transform().Position(), 0.3f, onMesh))
            << "table " << seat;
    }
}

// ---------------------------------------------------------------- the reviewer

struct ReviewerCase {
    // Customers counted before this one: 9 makes it the tenth, 10 the eleventh.
    int spawnedBefore;
    bool reviewerPresent;
    int percent;
    bool becomes;
};

class ReviewerCountTest : public RestaurantTest, public ::testing::WithParamInterface<ReviewerCase> {};

TEST_P(ReviewerCountTest, TheEleventhIsTheFirstThatCanBeTheReviewerAndThereIsOnlyOneAtATime) {
    Open(1, 0);
    const ReviewerCase& c = GetParam();
    Customers().SetCreateCount(c.spawnedBefore);
    CustomerProxy* other = nullptr;
    if (c.reviewerPresent) {
        // Customers taken straight from the pool do not pass through the manager's arrivals, so
        // the count stays as the test set it.
        other = ObjectPool::Instance().Get("NPC", "NPC_2", true)->GetComponent<CustomerProxy>();
        Customers().SetHaveReviewer(true, other);
    }
    CustomerProxy* customer = ObjectPool::Instance().Get("NPC", "NPC_1", true)->GetComponent<CustomerProxy>();
    // A chance of 100 or 0 takes the luck out of the draw, leaving the count and the present
    // reviewer to decide.
    customer->reviewerPercent = c.percent;
    EXPECT_EQ(customer->CheckReviewer(), c.becomes);
    EXPECT_EQ(customer->isReviewer(), c.becomes);
    // A refused customer must not displace the reviewer already there; with none there, the
    // pointer stays null.
    EXPECT_EQ(Customers().reviewer, c.becomes ? customer : other);
    EXPECT_EQ(Customers().haveReviewer(), c.becomes || c.reviewerPresent);
}

// The counts 9 and 10 lie on either side of the threshold. The last case shows that a high count
// is not enough without the chance.
INSTANTIATE_TEST_SUITE_P(Counts, ReviewerCountTest,
                         ::testing::Values(ReviewerCase{0, false, 100, false},
                                           ReviewerCase{9, false, 100, false},
                                           ReviewerCase{10, false, 100, true},
                                           ReviewerCase{10, true, 100, false},
                                           ReviewerCase{40, false, 0, false}));

TEST_F(RestaurantTest, AReviewerLeavingRestartsTheCount) {
    Open(1, 0);
    // Any count of ten or more would do to let the check pass; it must be back at 0 once the
    // reviewer is gone, so ten more have to come first.
    Customers().SetCreateCount(14);
    CustomerProxy* customer = ObjectPool::Instance().Get("NPC", "NPC_3", true)->GetComponent<CustomerProxy>();
    customer->reviewerPercent = 100;
    ASSERT_TRUE(customer->CheckReviewer());
    Customers().SetHaveReviewer(false, nullptr);
    EXPECT_EQ(Customers().createCount(), 0);
    EXPECT_FALSE(Customers().haveReviewer());
}

TEST_F(RestaurantTest, TheReviewerWaitsInTheMiddleWithItsButtonUntilTheDiamondsAreCollectedThenLeaves) {
    Open(1, 1);
    // Uses a customer that really arrived, so it has a place and can be served and eat before it
    // goes to the middle.
    ASSERT_TRUE(TickUntil([&] { return !Customers().customerList.empty(); }, 10.f));
    CustomerProxy* reviewer = Customers().customerList.front();
    // Made the reviewer the way its start does, as the eleventh customer with the chance certain.
    Customers().SetCreateCount(10);
    reviewer->reviewerPercent = 100;
    ASSERT_TRUE(reviewer->CheckReviewer());
    reviewer->EnableReviewer(true);
    test::MsgRecorder rec;
    rec.Listen<SendType::EnableTip>();
    // Two pieces, because a waiter with capacity 2 stays at the belt while it holds only one.
    StoreCooked(100.0);
    StoreCooked(100.0);
    ASSERT_TRUE(TickUntil([&] { return reviewer->state() == CustomerState::WaitGetGain; }, 60.f))
        << EnumName(reviewer->state());
    EXPECT_EQ(rec.Count(SendType::EnableTip), 1);
    EXPECT_TRUE(reviewer->btnDiamond()->ActiveSelf());
    EXPECT_TRUE(reviewer->reviewerFX()->IsEmitting());
    const Vec3 mid = WorldViewMgr::Instance().GetRestaurantMidPoint()->Position();
    EXPECT_LT(glm::distance(Vec2(reviewer->transform().Position().x, reviewer->transform().Position().z),
                            Vec2(mid.x, mid.z)),
              CustomerProxy::kStopDistance + 1e-3f);
    // Its button asks the window system for the diamond window (which this test's world does not have).
    {
        LogCapture cap;
        reviewer->btnDiamond()->GetComponent<Button>()->onClick.Invoke();
        EXPECT_TRUE(cap.ContainsSubstring("ExtraDiamondWindow"));
    }
    // It waits as long as it takes; no second reviewer meanwhile.
    Seconds(20.f);
    EXPECT_EQ(reviewer->state(), CustomerState::WaitGetGain);
    EXPECT_TRUE(Customers().haveReviewer());
    // The message is handled within the call: the state, the button and the count are checked
    // without another frame.
    Send::SendMsg(SendType::CollectDiamond);
    EXPECT_EQ(reviewer->state(), CustomerState::MoveOut2);
    EXPECT_FALSE(reviewer->btnDiamond()->ActiveSelf());
    EXPECT_FALSE(Customers().haveReviewer());
    EXPECT_EQ(Customers().createCount(), 0);
    EXPECT_FALSE(reviewer->gainFX()->IsPlaying());
    // The gain effect starts with a delay: not yet playing right after the collection, but playing
    // 1.1 s later.
    Seconds(1.1f);
    EXPECT_TRUE(reviewer->gainFX()->IsPlaying());
    EXPECT_TRUE(TickUntil([&] { return !reviewer->gameObject().ActiveSelf(); }, 30.f));
}

TEST_F(RestaurantTest, CollectedDiamondsWithNoReviewerAboutAreLoggedAndChangeNothing) {
    Open(1, 0);
    // Captured only after Open, so that start-up messages do not spoil the count of exactly one
    // line.
    LogCapture cap;
    Send::SendMsg(SendType::CollectDiamond);
    ASSERT_EQ(cap.Lines().size(), 1u);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "CustomerMgr: diamonds collected with no reviewer waiting"));
    EXPECT_FALSE(Customers().haveReviewer());
}

// ---------------------------------------------------------------- the door

class DoorTest : public RestaurantTest {
protected:
    void SetUp() override {
        RestaurantTest::SetUp();
        Start([] { NoWorkers(); });
        door = ObjectPool::Instance().Get("Restaurant", "Door", true)->GetComponent<DoorProxy>();
        // Visitor and Move add the same 100, so their x is a distance from the door and its sign
        // is the side.
        door->transform().SetPosition(Vec3(100.f, 0.f, 100.f));
    }
    GameObject* Visitor(const char* layer, float x) {
        GameObject* go = engine->GetScene().CreateGameObject("Visitor");
        go->SetLayer(Layers::NameToLayer(layer));
        // A box 1.7 high centred at 0.85 stands on the ground. The visitor has no CustomerProxy,
        // so the door can tell it only by its layer.
        go->AddComponent<BoxCollider>()->size = Vec3(0.6f, 1.7f, 0.6f);
        go->transform().SetPosition(Vec3(100.f + x, 0.85f, 100.f));
        return go;
    }
    static void Move(GameObject* go, float x) { go->transform().SetPosition(Vec3(100.f + x, 0.85f, 100.f)); }
    // A leaf's turn about its hinge, in degrees from -180 to 180.
    static float Turn(const Transform* leaf) {
        // The same turn can be read as 200 or -160 degrees. fmod keeps the sign and the two steps
        // fold the rest: 200 becomes -160, and -200 becomes 160.
        float z = std::fmod(leaf->LocalEulerAngles().z, 360.f);
        if (z > 180.f) z -= 360.f;
        if (z < -180.f) z += 360.f;
        return z;
    }
    DoorProxy* door = nullptr;
};

struct SwingCase {
    float from;
    float left;
};

class DoorSwingTest : public DoorTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(DoorSwingTest, TheLeavesSwingAwayFromTheCustomersSideInHalfASecond) {
    GameObject* visitor = Visitor("Customer", GetParam().from);
    Step();
    EXPECT_FALSE(door->isOpen);
    // A tenth of the distance, 3 to 0.3, brings the visitor into range while keeping it on its own
    // side, which decides the swing.
    Move(visitor, GetParam().from * 0.1f);
    Step();
    EXPECT_TRUE(door->isOpen);
    // A little more than the half second of the swing, so the leaves have come to rest.
    Seconds(0.6f);
    EXPECT_NEAR(Turn(door->leftDoor()), GetParam().left, 0.5f);
    EXPECT_NEAR(Turn(door->rightDoor()), -GetParam().left, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Sides, DoorSwingTest,
                         ::testing::Values(SwingCase{-3.f, 160.f}, SwingCase{3.f, -160.f}));

TEST_F(DoorTest, ItClosesOnlyBehindTheLastCustomerAndIgnoresEveryoneElse) {
    GameObject* stranger = Visitor("Default", 0.f);
    Step();
    EXPECT_FALSE(door->isOpen);
    EXPECT_TRUE(door->inRangeList.empty());
    stranger->SetActive(false);
    GameObject* first = Visitor("Customer", 0.2f);
    Step();
    GameObject* second = Visitor("Customer", -0.2f);
    Step();
    EXPECT_TRUE(door->isOpen);
    EXPECT_EQ(door->inRangeList.size(), 2u);
    // One customer is still in range, so the door must neither close nor swing again.
    Move(first, 6.f);
    Seconds(0.6f);
    EXPECT_TRUE(door->isOpen);
    // Only the size of the turn matters here; its sign depends on the side the door was opened
    // from.
    EXPECT_NEAR(std::abs(Turn(door->leftDoor())), 160.f, 0.5f);
    Move(second, -6.f);
    Step();
    // The flag falls at once, while the leaves need their swing time to get back to 0.
    EXPECT_FALSE(door->isOpen);
    Seconds(0.6f);
    EXPECT_NEAR(Turn(door->leftDoor()), 0.f, 0.5f);
    EXPECT_NEAR(Turn(door->rightDoor()), 0.f, 0.5f);
}

// ---------------------------------------------------------------- waiters

TEST_F(RestaurantTest, AWaiterOfCapacityTwoWithOnePieceWaitsForTheSecondThenWaitsForACustomer) {
    Open(1, 1);
    ASSERT_EQ(WorkerMgr::Instance().waiterList.size(), 1u);
    WaiterProxy& waiter = Waiter(0);
    EXPECT_EQ(waiter.maxCapacity, 2);
    // Customers do not come: only the world's frames run.
    ASSERT_TRUE(RunUntil([&] { return waiter.state == WorkerState::Wait; }, 30.f)) << EnumName(waiter.state);
    StoreCooked(150.0);
    ASSERT_TRUE(RunUntil([&] { return waiter.curCapacity == 1; }, 10.f));
    // Time enough to show that the waiter really stays for its second piece and is not just slow
    // to leave.
    Seconds(3.f);
    EXPECT_EQ(waiter.state, WorkerState::Wait);
    EXPECT_EQ(waiter.curCapacity, 1);
    StoreCooked(150.0);
    ASSERT_TRUE(RunUntil([&] { return waiter.curCapacity == 2; }, 10.f));
    Seconds(1.f);
    // Full, with nobody to serve: it stands with its pieces.
    EXPECT_EQ(waiter.state, WorkerState::WaitCustomer);
    EXPECT_EQ(waiter.GetFlyPoint()->ChildCount(), 2);
    EXPECT_TRUE(Belt().cookedWaitList.empty());
    // The first customer to sit down sends it on its way.
    ASSERT_TRUE(TickUntil([&] { return !Seated().empty(); }, 30.f));
    // TickUntil stops in the frame the customer sits down, so the waiter must have been sent
    // within that same frame.
    EXPECT_EQ(waiter.state, WorkerState::MoveToSubmit);
    EXPECT_EQ(waiter.targetCustomer, Seated().front());
    EXPECT_TRUE(Seated().front()->isServicing());
}

struct PayCase {
    bool doubled;
    double paid;
};

class MealTest : public RestaurantTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(MealTest, AServedCustomerEatsThreeSecondsPaysThePiecesValueAndFreesItsPlace) {
    Open(1, 1);
    // Set before the customer pays, so that 150 counts as 300 in the doubled case.
    ADMgr::Instance().doubleOpen = GetParam().doubled;
    test::MsgRecorder rec;
    rec.Listen<SendType::AddMissionRate>();
    StoreCooked(150.0);
    StoreCooked(150.0);
    ASSERT_TRUE(TickUntil([&] { return !Seated().empty(); }, 30.f));
    CustomerProxy* customer = Seated().front();
    // Noted while the customer still holds the place, because the checks after payment need it.
    const size_t place = static_cast<size_t>(customer->useIndex);
    ASSERT_TRUE(TickUntil([&] { return customer->state() == CustomerState::Eat; }, 30.f));
    EXPECT_EQ(rec.Count(SendType::AddMissionRate), 1);
    EXPECT_TRUE(customer->countGO()->ActiveSelf());
    const double before = CurrencyMgr::Instance().Gold();
    // Half way through the meal the countdown is half filled.
    Seconds(1.5f);
    // 1.5 s of a 3 s meal is a fill of 0.5; the tolerance of 0.05 allows for 0.15 s of the meal.
    EXPECT_NEAR(customer->imgCount()->fillAmount, 0.5f, 0.05f);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), before);
    ASSERT_TRUE(TickUntil([&] { return customer->state() == CustomerState::MoveOut; }, 3.f));
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), before + GetParam().paid);
    EXPECT_FALSE(Restaurant().InfoList()[0]->useList[place]);
    EXPECT_EQ(View().restaurantView.viewList[0].GetFoodPoint(static_cast<int>(place))->ChildCount(), 0);
    // It is off the list as soon as it has paid, though it still walks through the scene.
    EXPECT_EQ(std::count(Customers().customerList.begin(), Customers().customerList.end(), customer), 0);
    // It walks out and is gone at the spawn point.
    EXPECT_TRUE(TickUntil([&] { return !customer->gameObject().ActiveSelf(); }, 30.f));
}

INSTANTIATE_TEST_SUITE_P(Gain, MealTest, ::testing::Values(PayCase{false, 150.0}, PayCase{true, 300.0}));

TEST_F(RestaurantTest, AWaiterWithTwoPiecesServesTwoCustomersInTurnThenGoesBackToTheBelt) {
    Open(1, 1);
    StoreCooked(100.0);
    StoreCooked(100.0);
    WaiterProxy& waiter = Waiter(0);
    ASSERT_TRUE(TickUntil([&] { return waiter.curCapacity == 2; }, 30.f));
    std::vector<CustomerProxy*> served;
    ASSERT_TRUE(TickUntil(
        [&] {
            // The condition also gathers the eaters in the order they start. A customer eats for
            // many frames, so the search keeps it from being added twice.
            for (CustomerProxy* c : engine->GetScene().FindObjectsOfType<CustomerProxy>())
                if (c->state() == CustomerState::Eat &&
                    std::find(served.begin(), served.end(), c) == served.end())
                    served.push_back(c);
            return served.size() == 2;
        },
        60.f));
    // With one table open, both sit at it, so they must hold different places.
    EXPECT_NE(served[0]->useIndex, served[1]->useIndex);
    EXPECT_TRUE(TickUntil([&] { return waiter.state == WorkerState::Wait; }, 30.f)) << EnumName(waiter.state);
    EXPECT_EQ(waiter.curCapacity, 0);
}

struct SpeedCase {
    bool boostAtStart;
    float speed;
};

class WaiterSpeedTest : public RestaurantTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(WaiterSpeedTest, TheSpeedIsTakenAtTheResetAndKeptUntilTheNextUpgrade) {
    // Must come before Open, since the waiter takes its speed when it is reset there.
    ADMgr::Instance().boostOpen = GetParam().boostAtStart;
    Open(1, 1);
    EXPECT_FLOAT_EQ(Waiter(0).Speed(), GetParam().speed);
    ADMgr::Instance().boostOpen = !GetParam().boostAtStart;
    Seconds(1.f);
    EXPECT_FLOAT_EQ(Waiter(0).Speed(), GetParam().speed);
    // The upgrade reads the boost again, by now switched over: a waiter that began at 4 drops to
    // 2, and one that began at 2 rises to 4.
    Send::SendMsg(UpgradeWaiterMsg{2});
    EXPECT_FLOAT_EQ(Waiter(0).Speed(), GetParam().boostAtStart ? 2.f : 4.f);
    EXPECT_EQ(Waiter(0).maxCapacity, 2);
}

INSTANTIATE_TEST_SUITE_P(Boost, WaiterSpeedTest,
                         ::testing::Values(SpeedCase{false, 2.f}, SpeedCase{true, 4.f}));

TEST_F(RestaurantTest, WaitersComeWithTheRestaurantAndAtLevelsSixAndEleven) {
    Start([] {
        NoWorkers();
        UnlockFloors(2);
    });
    Customers().Init();
    EXPECT_TRUE(WorkerMgr::Instance().waiterList.empty());
    CurrencyMgr::Instance().SetGold(1e12);
    // Floors 0 and 1 are open already; buying the one at index 2 opens the restaurant and brings
    // the first waiter.
    Factory().InfoList()[2]->SetCurState(UnlockState::WaitUnlock);
    Factory().InfoList()[2]->Unlock();
    ASSERT_EQ(Restaurant().CurState(), UnlockState::Unlock);
    EXPECT_EQ(WorkerMgr::Instance().waiterList.size(), 1u);
    EXPECT_EQ(WorkerMgr::Instance().WaiterCount(), 1);
    // Levels paired with the waiters expected. Those around 6 and 11 show that a waiter is added
    // there and not at each upgrade.
    const std::vector<std::pair<int, size_t>> levels = {{5, 1}, {6, 2}, {7, 2}, {11, 3}, {12, 3}};
    for (const auto& [level, count] : levels) {
        Restaurant().SetWaiterLevel(level);
        Send::SendMsg(UpgradeWaiterMsg{level});
        EXPECT_EQ(WorkerMgr::Instance().waiterList.size(), count) << "level " << level;
    }
    EXPECT_EQ(WorkerMgr::Instance().WaiterCount(), 3);
    // Waiters do not share one capacity: at level 12 the second carries 6, and the third, which
    // joined at 11, carries 3.
    EXPECT_EQ(Waiter(1).maxCapacity, 6);
    EXPECT_EQ(Waiter(2).maxCapacity, 3);
}

// ---------------------------------------------------------------- a world change

TEST_F(RestaurantTest, AWorldChangeLeavesNoCustomerWaiterOrFoodOfTheOtherWorld) {
    Open(2, 1);
    StoreCooked(100.0);
    StoreCooked(100.0);
    // Waits until pieces are in hand and a customer is seated, so the change has customers, a
    // waiter and food to clear.
    ASSERT_TRUE(TickUntil([&] { return Waiter(0).curCapacity == 2 && !Seated().empty(); }, 60.f));
    Send::SendMsg(ChangeWorldMsg{2});
    EXPECT_EQ(LiveOf(true), 0);
    EXPECT_EQ(LiveOf(false), 0);
    EXPECT_EQ(LivePieces(), 0);
    EXPECT_TRUE(Customers().customerList.empty());
    EXPECT_EQ(Customers().createCount(), 0);
    Send::SendMsg(ChangeWorldMsg{1});
    EXPECT_EQ(LiveOf(true), 0);
    // Back in world 1 the waiter is there again but the customers are not. The assertion guards
    // the calls to Waiter(0) below.
    ASSERT_EQ(LiveOf(false), 1);
    EXPECT_EQ(Waiter(0).curCapacity, 0);
    EXPECT_EQ(Waiter(0).GetFlyPoint()->ChildCount(), 0);
    // Places taken when the world was left must be free again, or nobody could ever sit there.
    for (const auto& seat : Restaurant().InfoList())
        EXPECT_FALSE(seat->useList[0] || seat->useList[1]);
    // Play goes on: customers come again.
    EXPECT_TRUE(TickUntil([&] { return !Seated().empty(); }, 30.f));
}

}  // namespace
}  // namespace fry
