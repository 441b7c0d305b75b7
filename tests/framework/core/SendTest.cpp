// Tests of the message bus: order, de-duplication, scoped subscriptions, re-entrant delivery, typed records.
#include "framework/core/Send.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Messages.h"
#include "framework/core/Subscription.h"
#include "platform/core/LogCapture.h"

namespace fry {
namespace {

// A receiver that writes "<name>.<method>" into a shared journal; tests give handlers extra work via hooks.
class Receiver {
public:
    // The journal is held by reference so that several receivers can append to one list, whose
    // order then shows the order of calls across all of them. The vector must outlive the
    // receiver.
    Receiver(std::string name, std::vector<std::string>& journal)
        : m_name(std::move(name)), m_journal(journal) {}
    // The entry is written before the hook runs, so whatever the hook sets off through a nested
    // send lands after it in the journal.
    void A() {
        m_journal.push_back(m_name + ".A");
        Run(onA);
    }
    void B() {
        m_journal.push_back(m_name + ".B");
        Run(onB);
    }
    void Floor(const UnlockFloorMsg& msg) {
        m_journal.push_back(m_name + ".Floor" + std::to_string(msg.floorIndex));
    }
    void Seat(const UnlockSeatMsg& msg) {
        m_journal.push_back(m_name + ".Seat" + std::to_string(msg.seatIndex));
    }
    std::function<void()> onA;
    std::function<void()> onB;

private:
    // Calling an empty std::function throws std::bad_function_call, so a receiver without a hook
    // needs this check.
    static void Run(const std::function<void()>& f) {
        if (f) f();
    }
    std::string m_name;
    std::vector<std::string>& m_journal;
};

class SendTest : public ::testing::Test {
protected:
    // Subscriptions end while the bus they belong to still exists; then the singletons go, so the
    // next test starts with a new bus. Subscriptions local to a test body are already gone by now.
    void TearDown() override {
        subs.Clear();
        ISingleton::DestroyAllForTests();
    }
    // Must stay declared before the receivers, which bind a reference to it while they are
    // constructed.
    std::vector<std::string> journal;
    Receiver first{"first", journal};
    Receiver second{"second", journal};
    Receiver third{"third", journal};
    // Declared last and so destroyed first, before the receivers its handlers point at.
    Subscriptions subs;
};

// The second receiver is added first and is called first, so the order follows registration and
// not the receivers' own order. Two methods of one receiver count as separate handlers.
TEST_F(SendTest, HandlersRunInRegistrationOrder) {
    subs.Add(SendType::GoldChange, &second, &Receiver::A);
    subs.Add(SendType::GoldChange, &first, &Receiver::A);
    subs.Add(SendType::GoldChange, &first, &Receiver::B);
    Send::SendMsg(SendType::GoldChange);
    EXPECT_EQ(journal, (std::vector<std::string>{"second.A", "first.A", "first.B"}));
}

// A handler is identified by receiver and method under one id. The twin ends at the inner brace,
// and the send after it shows that its destructor did not take away the registration that belongs
// to the first subscription.
TEST_F(SendTest, ASecondSubscriptionOfTheSamePairHoldsNothingAndLeavesTheFirstAlone) {
    Subscription kept(SendType::GoldChange, &first, &Receiver::A);
    {
        Subscription twin(SendType::GoldChange, &first, &Receiver::A);
        EXPECT_TRUE(kept.Active());
        EXPECT_FALSE(twin.Active());
        Send::SendMsg(SendType::GoldChange);
        EXPECT_EQ(journal, std::vector<std::string>{"first.A"});
        EXPECT_EQ(Send::Instance().HandlerCount(SendType::GoldChange), 1u);
    }
    journal.clear();
    Send::SendMsg(SendType::GoldChange);
    EXPECT_EQ(journal, std::vector<std::string>{"first.A"});
}

// The two equal "first.A" entries come from different sends, one for each id. The third send has
// no handler; it adds nothing to the journal and does not fail.
TEST_F(SendTest, OneHandlerMayServeSeveralIdsAndEachIdReachesOnlyItsOwn) {
    subs.Add(SendType::GoldChange, &first, &Receiver::A);
    subs.Add(SendType::DiamondChange, &first, &Receiver::A);
    subs.Add(SendType::DiamondChange, &second, &Receiver::B);
    Send::SendMsg(SendType::GoldChange);
    Send::SendMsg(SendType::DiamondChange);
    Send::SendMsg(SendType::RefreshWorld);  // nobody listens
    EXPECT_EQ(journal, (std::vector<std::string>{"first.A", "first.A", "second.B"}));
}

TEST_F(SendTest, ASubscriptionListensUntilItGoesOrIsMovedOn) {
    // The optional lets the test destroy the moved-from object at a chosen point, while its
    // successor is still listening.
    std::optional<Subscription> a(std::in_place, SendType::GoldChange, &first, &Receiver::A);
    subs.Add(SendType::GoldChange, &second, &Receiver::A);
    // The registration keeps its place through the move: first was registered before second and is
    // still called before it.
    Subscription moved = std::move(*a);
    a.reset();  // the moved-from one leaves nothing behind
    Send::SendMsg(SendType::GoldChange);
    EXPECT_EQ(journal, (std::vector<std::string>{"first.A", "second.A"}));
    { Subscription gone = std::move(moved); }
    // The scope above has ended the first receiver's registration and this ends the second's,
    // which is why the handler count must drop to 0.
    subs.Clear();
    journal.clear();
    Send::SendMsg(SendType::GoldChange);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Send::Instance().HandlerCount(SendType::GoldChange), 0u);
}

TEST_F(SendTest, ASubscriptionThatOutlivesTheBusEndsQuietly) {
    Subscription late(SendType::GoldChange, &first, &Receiver::A);
    ISingleton::DestroyAllForTests();
    // Its end must not build a new bus.
    { Subscription gone = std::move(late); }
    // Existing() only looks for a bus. Instance() would build one here and hide what the test
    // checks.
    EXPECT_EQ(Send::Existing(), nullptr);
}

// The hook of the first handler ends the second's subscription in mid-delivery, yet "second.A"
// still follows. A receiver must therefore stay alive until the running delivery is over, even if
// its subscription has already ended.
TEST_F(SendTest, AHandlerRemovedDuringDeliveryStillRunsThisTimeAndNotNext) {
    std::optional<Subscription> later;
    first.onA = [&] { later.reset(); };
    subs.Add(SendType::UnlockFloor, &first, &Receiver::A);
    later.emplace(SendType::UnlockFloor, &second, &Receiver::A);
    Send::SendMsg(UnlockFloorMsg{2});
    EXPECT_EQ(journal, (std::vector<std::string>{"first.A", "second.A"}));
    journal.clear();
    Send::SendMsg(UnlockFloorMsg{2});
    EXPECT_EQ(journal, std::vector<std::string>{"first.A"});
}

// The counterpart of removal: the handler list of a running delivery does not grow. The first send
// journals just "first.A", although second is subscribed by the time it returns.
TEST_F(SendTest, AHandlerAddedDuringDeliveryFirstRunsAtTheNextSend) {
    first.onA = [&] { subs.Add(SendType::UnlockFloor, &second, &Receiver::A); };
    Subscription a(SendType::UnlockFloor, &first, &Receiver::A);
    Send::SendMsg(UnlockFloorMsg{0});
    EXPECT_EQ(journal, std::vector<std::string>{"first.A"});
    journal.clear();
    // Without this the second send would run the hook again and try to subscribe the same pair
    // twice.
    first.onA = nullptr;
    Send::SendMsg(UnlockFloorMsg{0});
    EXPECT_EQ(journal, (std::vector<std::string>{"first.A", "second.A"}));
}

// ChangeWorld calls first.A, whose hook sends RefreshWorld. That calls second.B, whose hook sends
// SaveGame, which reaches third.A. RefreshWorld then goes on to third.B, and last ChangeWorld
// reaches third.A. The two "third.A" entries thus belong to different messages.
TEST_F(SendTest, AMessageSentFromAHandlerIsDeliveredWholeBeforeTheOuterGoesOn) {
    // The inner send also adds a buffer level; the outer delivery must still see its own handler list.
    first.onA = [&] { Send::SendMsg(SendType::RefreshWorld); };
    second.onB = [&] { Send::SendMsg(SendType::SaveGame); };
    subs.Add(SendType::ChangeWorld, &first, &Receiver::A);
    subs.Add(SendType::ChangeWorld, &third, &Receiver::A);
    subs.Add(SendType::RefreshWorld, &second, &Receiver::B);
    subs.Add(SendType::RefreshWorld, &third, &Receiver::B);
    subs.Add(SendType::SaveGame, &third, &Receiver::A);
    Send::SendMsg(ChangeWorldMsg{2});
    EXPECT_EQ(journal, (std::vector<std::string>{"first.A", "second.B", "third.A", "third.B", "third.A"}));
}

TEST_F(SendTest, EveryHandlerReceivesTheSameRecordAndOneThatNeedsNoneMayListenToo) {
    // No id is given here: it follows from the record type that the handler takes, so this joins
    // the same list as the explicit UnlockFloor subscription below.
    subs.Add(&first, &Receiver::Floor);
    subs.Add(SendType::UnlockFloor, &second, &Receiver::A);
    subs.Add(&third, &Receiver::Floor);
    Send::SendMsg(UnlockFloorMsg{3});
    EXPECT_EQ(journal, (std::vector<std::string>{"first.Floor3", "second.A", "third.Floor3"}));
}

// What reaches the bus without the record its handlers take: only sends that go around the typed entry point
// can do that. The delivery ends at the first such handler, with an error naming the message and the record.
struct UntypedCase {
    // Becomes the suffix of the generated test name, so GoogleTest needs it to be unique and made
    // of letters, digits or underscores.
    const char* name;
    std::function<void()> send;
    // What is expected to have run before the delivery ended.
    std::vector<std::string> journal;
    const char* error;
};

class SendUntypedTest : public SendTest, public ::testing::WithParamInterface<UntypedCase> {};

// The handler that needs the record stands in the middle. first.A takes none and runs,
// second.Floor ends the delivery, and third.A, which would have accepted the message, is not
// reached.
TEST_P(SendUntypedTest, TheDeliveryEndsAtTheFirstHandlerItDoesNotFitAndNamesTheMessage) {
    LogCapture cap;
    subs.Add(SendType::UnlockFloor, &first, &Receiver::A);
    subs.Add(&second, &Receiver::Floor);
    subs.Add(SendType::UnlockFloor, &third, &Receiver::A);
    GetParam().send();
    EXPECT_EQ(journal, GetParam().journal);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, GetParam().error)) << GetParam().name;
    // The bus is whole afterwards: a well-formed send reaches everyone.
    journal.clear();
    Send::SendMsg(UnlockFloorMsg{1});
    EXPECT_EQ(journal, (std::vector<std::string>{"first.A", "second.Floor1", "third.A"}));
}

// Payload::Of keeps a view, so the record has to live through the send. At namespace scope the
// lambda can use it without a capture.
const UnlockSeatMsg kSeat{4};

// Both cases call BaseSendMsg directly: one passes no record, the other a seat record under a
// floor id. The bus reports them with the same text.
INSTANTIATE_TEST_SUITE_P(
    Sends, SendUntypedTest,
    ::testing::Values(
        UntypedCase{"Bare",
                    [] { Send::Instance().BaseSendMsg(SendType::UnlockFloor, Payload::Empty()); },
                    {"first.A"},
                    "Message UnlockFloor (23): payload missing or not UnlockFloorMsg"},
        UntypedCase{"AnotherRecord",
                    [] { Send::Instance().BaseSendMsg(SendType::UnlockFloor, Payload::Of(kSeat)); },
                    {"first.A"},
                    "Message UnlockFloor (23): payload missing or not UnlockFloorMsg"}),
    [](const ::testing::TestParamInfo<UntypedCase>& c) { return std::string(c.param.name); });

// The bare UnlockSeat goes out in the middle of ChangeWorld. The missing "second.B" shows that the
// inner delivery stopped at second.Seat, and "third.B" shows that the outer one carried on.
TEST_F(SendTest, AFailureInANestedSendEndsOnlyThatDelivery) {
    LogCapture cap;
    first.onA = [&] { Send::Instance().BaseSendMsg(SendType::UnlockSeat, Payload::Empty()); };
    subs.Add(SendType::ChangeWorld, &first, &Receiver::A);
    subs.Add(SendType::ChangeWorld, &third, &Receiver::B);
    subs.Add(&second, &Receiver::Seat);
    subs.Add(SendType::UnlockSeat, &second, &Receiver::B);
    Send::SendMsg(ChangeWorldMsg{1});
    EXPECT_EQ(journal, (std::vector<std::string>{"first.A", "third.B"}));
    EXPECT_TRUE(
        cap.Contains(LogLevel::Error, "Message UnlockSeat (27): payload missing or not UnlockSeatMsg"));
}

// As() gives null for a record of another type and for an empty payload, so a handler can test the
// pointer before reading. Since the payload points at the original, the record must outlive it.
TEST(PayloadTest, ARecordReadsBackOnlyAsItsOwnType) {
    const UnlockFloorMsg floor{2};
    const Payload p = Payload::Of(floor);
    ASSERT_NE(p.As<UnlockFloorMsg>(), nullptr);
    EXPECT_EQ(p.As<UnlockFloorMsg>(), &floor);  // a view: the bus copies nothing
    EXPECT_EQ(p.As<UnlockSeatMsg>(), nullptr);
    EXPECT_EQ(Payload::Empty().As<UnlockFloorMsg>(), nullptr);
    EXPECT_FALSE(Payload::Empty().HasData());
    // Compares addresses: Empty() hands back one shared object.
    EXPECT_EQ(&Payload::Empty(), &Payload::Empty());
}

TEST(SendTypeTest, IdsKeepTheirNumbersAndNames) {
    EXPECT_EQ(static_cast<int>(SendType::TimeUpdate), 1);
    EXPECT_EQ(static_cast<int>(SendType::GoldChange), 6);
    EXPECT_EQ(static_cast<int>(SendType::AddMissionRate), 55);
    EXPECT_EQ(static_cast<int>(SendType::ShowRate), 65);
    // With 65 entries in all and each id from 1 to 65 found once below, the table has no room for
    // an entry outside that range.
    EXPECT_EQ(std::size(EnumTraits<SendType>::kNames), 65u);
    // Every id 1..65 has exactly one name and names are unique.
    for (int id = 1; id <= 65; ++id) {
        int found = 0;
        for (const auto& entry : EnumTraits<SendType>::kNames)
            if (static_cast<int>(entry.value) == id) ++found;
        EXPECT_EQ(found, 1) << id;
    }
    EXPECT_EQ(EnumName(SendType::SignChane), "SignChane");
    EXPECT_EQ(EnumFromName<SendType>("RefreshMissionUI"), SendType::RefreshMissionUI);
}

// Asks CarriesData directly and sends nothing. The sample holds three ids without data and four
// with it.
TEST(SendTypeTest, ExactlyTheIdsWithDataAreRefusedABareSend) {
    const struct {
        SendType id;
        bool data;
    } cases[] = {{SendType::GoldChange, false},   {SendType::RefreshWorld, false},
                 {SendType::CreateWorker, false}, {SendType::TimeUpdate, true},
                 {SendType::UnlockFloor, true},   {SendType::AddMissionRate, true},
                 {SendType::RemoveCustomer, true}};
    for (const auto& c : cases)
        EXPECT_EQ(CarriesData(c.id), c.data) << EnumName(c.id);
}

}  // namespace
}  // namespace fry
