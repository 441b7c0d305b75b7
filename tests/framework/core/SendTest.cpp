// Tests of the message bus: order, de-duplication, callback equality, re-entrant delivery, payload failures.
#include "framework/core/Send.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/LogCapture.h"

namespace fry {
namespace {

enum class Fruit { Apple = 0, Pear = 1 };
enum class Colour { Red = 0 };
struct TruckRecord {
    int index = 0;
};
struct OtherRecord {};
class AgentProxy : public Component {};
class WaiterLikeProxy : public AgentProxy {};

// A receiver that writes "<name>.<method>" into a shared journal; tests give handlers extra work via hooks.
class Receiver {
public:
    Receiver(std::string name, std::vector<std::string>& journal)
        : m_name(std::move(name)), m_journal(journal) {}
    void A(const Payload&) {
        m_journal.push_back(m_name + ".A");
        Run(onA);
    }
    void B(const Payload&) {
        m_journal.push_back(m_name + ".B");
        Run(onB);
    }
    void ReadGold(const Payload& p) {
        m_journal.push_back(m_name + ".ReadGold");
        p.GetInt(0);
    }
    std::function<void()> onA;
    std::function<void()> onB;

private:
    static void Run(const std::function<void()>& f) {
        if (f) f();
    }
    std::string m_name;
    std::vector<std::string>& m_journal;
};

class SendTest : public ::testing::Test {
protected:
    void TearDown() override { ISingleton::DestroyAllForTests(); }
    std::vector<std::string> journal;
    Receiver first{"first", journal};
    Receiver second{"second", journal};
    Receiver third{"third", journal};
};

TEST_F(SendTest, HandlersRunInRegistrationOrder) {
    Send::RegisterMsg(SendType::GoldChange, {&second, &Receiver::A});
    Send::RegisterMsg(SendType::GoldChange, {&first, &Receiver::A});
    Send::RegisterMsg(SendType::GoldChange, {&first, &Receiver::B});
    Send::SendMsg(SendType::GoldChange);
    EXPECT_EQ(journal, (std::vector<std::string>{"second.A", "first.A", "first.B"}));
}

TEST_F(SendTest, RegisteringTheSameReceiverAndMethodTwiceRunsItOnce) {
    Send::RegisterMsg(SendType::GoldChange, {&first, &Receiver::A});
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Make(&first, &Receiver::A));
    Send::SendMsg(SendType::GoldChange);
    EXPECT_EQ(journal, std::vector<std::string>{"first.A"});
    EXPECT_EQ(Send::Instance().HandlerCount(SendType::GoldChange), 1u);
}

TEST_F(SendTest, OneHandlerMayServeSeveralIdsAndEachIdReachesOnlyItsOwn) {
    Send::RegisterMsg(SendType::GoldChange, {&first, &Receiver::A});
    Send::RegisterMsg(SendType::DiamondChange, {&first, &Receiver::A});
    Send::RegisterMsg(SendType::DiamondChange, {&second, &Receiver::B});
    Send::SendMsg(SendType::GoldChange);
    Send::SendMsg(SendType::DiamondChange);
    Send::SendMsg(SendType::RefreshWorld);  // nobody registered
    EXPECT_EQ(journal, (std::vector<std::string>{"first.A", "first.A", "second.B"}));
}

TEST_F(SendTest, ACallbackMadeAnewFromTheSamePairUnregistersTheRegisteredOne) {
    Send::RegisterMsg(SendType::GoldChange, {&first, &Receiver::A});
    Send::RegisterMsg(SendType::GoldChange, {&first, &Receiver::B});
    Send::RegisterMsg(SendType::GoldChange, {&second, &Receiver::A});
    Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack(&first, &Receiver::A));
    Send::UnregisterMsg(SendType::GoldChange, {&third, &Receiver::A});     // never registered
    Send::UnregisterMsg(SendType::RefreshWorld, {&second, &Receiver::A});  // id never used
    Send::SendMsg(SendType::GoldChange);
    EXPECT_EQ(journal, (std::vector<std::string>{"first.B", "second.A"}));
}

TEST(BroadcastCallBackTest, EqualityIsByReceiverAndMethod) {
    std::vector<std::string> journal;
    Receiver r1("r1", journal), r2("r2", journal);
    EXPECT_EQ(BroadcastCallBack(&r1, &Receiver::A), BroadcastCallBack(&r1, &Receiver::A));
    EXPECT_NE(BroadcastCallBack(&r1, &Receiver::A), BroadcastCallBack(&r1, &Receiver::B));
    EXPECT_NE(BroadcastCallBack(&r1, &Receiver::A), BroadcastCallBack(&r2, &Receiver::A));
}

TEST_F(SendTest, AHandlerRemovedDuringDeliveryStillRunsThisTimeAndNotNext) {
    first.onA = [&] { Send::UnregisterMsg(SendType::UnlockFloor, {&second, &Receiver::A}); };
    Send::RegisterMsg(SendType::UnlockFloor, {&first, &Receiver::A});
    Send::RegisterMsg(SendType::UnlockFloor, {&second, &Receiver::A});
    Send::SendMsg(SendType::UnlockFloor, Payload(2));
    EXPECT_EQ(journal, (std::vector<std::string>{"first.A", "second.A"}));
    journal.clear();
    Send::SendMsg(SendType::UnlockFloor, Payload(2));
    EXPECT_EQ(journal, std::vector<std::string>{"first.A"});
}

TEST_F(SendTest, AHandlerAddedDuringDeliveryFirstRunsAtTheNextSend) {
    first.onA = [&] { Send::RegisterMsg(SendType::UnlockFloor, {&second, &Receiver::A}); };
    Send::RegisterMsg(SendType::UnlockFloor, {&first, &Receiver::A});
    Send::SendMsg(SendType::UnlockFloor, Payload(0));
    EXPECT_EQ(journal, std::vector<std::string>{"first.A"});
    journal.clear();
    Send::SendMsg(SendType::UnlockFloor, Payload(0));
    EXPECT_EQ(journal, (std::vector<std::string>{"first.A", "second.A"}));
}

TEST_F(SendTest, AMessageSentFromAHandlerIsDeliveredWholeBeforeTheOuterGoesOn) {
    // The inner send also adds a buffer level; the outer delivery must still see its own handler list.
    first.onA = [&] { Send::SendMsg(SendType::RefreshWorld); };
    second.onB = [&] { Send::SendMsg(SendType::SaveGame); };
    Send::RegisterMsg(SendType::ChangeWorld, {&first, &Receiver::A});
    Send::RegisterMsg(SendType::ChangeWorld, {&third, &Receiver::A});
    Send::RegisterMsg(SendType::RefreshWorld, {&second, &Receiver::B});
    Send::RegisterMsg(SendType::RefreshWorld, {&third, &Receiver::B});
    Send::RegisterMsg(SendType::SaveGame, {&third, &Receiver::A});
    Send::SendMsg(SendType::ChangeWorld, Payload(2));
    EXPECT_EQ(journal, (std::vector<std::string>{"first.A", "second.B", "third.A", "third.B", "third.A"}));
}

TEST_F(SendTest, AMissingElementEndsTheDeliveryAndNamesTheMessage) {
    LogCapture cap;
    Send::RegisterMsg(SendType::GoldChange, {&first, &Receiver::A});
    Send::RegisterMsg(SendType::GoldChange, {&second, &Receiver::ReadGold});
    Send::RegisterMsg(SendType::GoldChange, {&third, &Receiver::A});
    Send::SendMsg(SendType::GoldChange);
    EXPECT_EQ(journal, (std::vector<std::string>{"first.A", "second.ReadGold"}));
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Message GoldChange (6): element 0 missing or not int"));
    // The bus is whole afterwards: a well-formed send reaches everyone.
    journal.clear();
    Send::SendMsg(SendType::GoldChange, Payload(1));
    EXPECT_EQ(journal, (std::vector<std::string>{"first.A", "second.ReadGold", "third.A"}));
}

TEST_F(SendTest, AFailureInANestedSendEndsOnlyThatDelivery) {
    LogCapture cap;
    first.onA = [&] { Send::SendMsg(SendType::UnlockSeat); };
    Send::RegisterMsg(SendType::ChangeWorld, {&first, &Receiver::A});
    Send::RegisterMsg(SendType::ChangeWorld, {&third, &Receiver::B});
    Send::RegisterMsg(SendType::UnlockSeat, {&second, &Receiver::ReadGold});
    Send::RegisterMsg(SendType::UnlockSeat, {&second, &Receiver::B});
    Send::SendMsg(SendType::ChangeWorld, Payload(1));
    EXPECT_EQ(journal, (std::vector<std::string>{"first.A", "second.ReadGold", "third.B"}));
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Message UnlockSeat (27): element 0 missing or not int"));
}

// Every reader against elements of the wrong kind, or past the end: each must throw the bus's error with
// the element's index and the kind that was asked for.
struct MistypedCase {
    const char* name;
    std::function<void(const Payload&)> read;
    const char* text;
};

class PayloadMistypedTest : public ::testing::TestWithParam<MistypedCase> {};

TEST_P(PayloadMistypedTest, ReaderThrowsWithIndexAndKind) {
    static TruckRecord truck;
    static AgentProxy agent;
    const Payload p(1.5f, 3, Fruit::Pear, &truck, true, Vec3(1, 2, 3), &agent);
    try {
        GetParam().read(p);
        FAIL() << "no error for " << GetParam().name;
    } catch (const PayloadError& e) {
        EXPECT_STREQ(e.what(), GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Readers, PayloadMistypedTest,
    ::testing::Values(
        MistypedCase{"FloatAsInt", [](const Payload& p) { p.GetInt(0); }, "element 0 missing or not int"},
        MistypedCase{"IntAsFloat", [](const Payload& p) { p.GetFloat(1); }, "element 1 missing or not float"},
        MistypedCase{"IntAsBool", [](const Payload& p) { p.GetBool(1); }, "element 1 missing or not bool"},
        MistypedCase{"EnumAsInt", [](const Payload& p) { p.GetInt(2); }, "element 2 missing or not int"},
        MistypedCase{"EnumOfAnotherType", [](const Payload& p) { p.GetEnum<Colour>(2); },
                     "element 2 missing or not Colour"},
        MistypedCase{"RecordOfAnotherType", [](const Payload& p) { p.GetRef<OtherRecord>(3); },
                     "element 3 missing or not OtherRecord"},
        MistypedCase{"BoolAsVector", [](const Payload& p) { p.GetVector(4); },
                     "element 4 missing or not vector"},
        MistypedCase{"VectorAsRef", [](const Payload& p) { p.GetRef<TruckRecord>(5); },
                     "element 5 missing or not TruckRecord"},
        MistypedCase{"ComponentAsItsSubclass", [](const Payload& p) { p.GetRef<WaiterLikeProxy>(6); },
                     "element 6 missing or not WaiterLikeProxy"},
        MistypedCase{"PastTheEnd", [](const Payload& p) { p.GetBool(7); }, "element 7 missing or not bool"},
        MistypedCase{"PastTheEndAnyKind", [](const Payload& p) { p.At(9); }, "element 9 missing"}),
    [](const ::testing::TestParamInfo<MistypedCase>& c) { return std::string(c.param.name); });

TEST(PayloadTest, ElementsReadBackByPositionWithTheirKinds) {
    TruckRecord truck{4};
    WaiterLikeProxy waiter;
    const Payload p(Fruit::Pear, Vec3(1, 2, 3), -7, 0.25f, false, &truck, &waiter, nullptr);
    ASSERT_EQ(p.Count(), 8u);
    EXPECT_EQ(p.GetEnum<Fruit>(0), Fruit::Pear);
    EXPECT_EQ(p.GetVector(1), Vec3(1, 2, 3));
    EXPECT_EQ(p.GetInt(2), -7);
    EXPECT_EQ(p.GetFloat(3), 0.25f);
    EXPECT_FALSE(p.GetBool(4));
    EXPECT_EQ(p.GetRef<TruckRecord>(5)->index, 4);
    // A component reads as its own class or any class it derives from.
    EXPECT_EQ(p.GetRef<WaiterLikeProxy>(6), &waiter);
    EXPECT_EQ(p.GetRef<AgentProxy>(6), &waiter);
    EXPECT_EQ(p.GetRef<Component>(6), &waiter);
    // "Nothing" reads as null through any reference type, as the waiting-carrier message sends it.
    EXPECT_EQ(p.GetRef<AgentProxy>(7), nullptr);
    EXPECT_EQ(p.GetRef<TruckRecord>(7), nullptr);
}

TEST(PayloadTest, MessagesWithoutDataShareOneEmptyArray) {
    EXPECT_EQ(&Payload::Empty(), &Payload::Empty());
    EXPECT_EQ(Payload::Empty().Count(), 0u);
}

TEST(SendTypeTest, IdsKeepTheirNumbersAndNames) {
    EXPECT_EQ(static_cast<int>(SendType::TimeUpdate), 1);
    EXPECT_EQ(static_cast<int>(SendType::GoldChange), 6);
    EXPECT_EQ(static_cast<int>(SendType::AddMissionRate), 55);
    EXPECT_EQ(static_cast<int>(SendType::ShowRate), 65);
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

}  // namespace
}  // namespace fry
