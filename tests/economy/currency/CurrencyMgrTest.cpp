// Tests of the balances: first run, write-through and announcement, world changes, damaged saved texts.
#include "economy/currency/CurrencyMgr.h"

#include <gtest/gtest.h>

#include "../worlds/EconomyTest.h"
#include "platform/core/LogCapture.h"

namespace fry {
namespace {

// Follows the two balances, gold and diamond, from the saved texts through the manager to its
// listeners. The shared fixture supplies the preferences, start-up and restart, and a MsgRecorder
// notes the order of messages. A set stores the value, writes it under the current world's key and
// then announces it; a world change loads the other world's pair and announces both.
class CurrencyMgrTest : public EconomyTest {};

TEST_F(CurrencyMgrTest, FirstRunReadsTheStartBalancesWithoutWritingOrAnnouncing) {
    MsgRecorder rec;
    // Listening begins before the economy starts, so an announcement made during start-up would be
    // caught.
    rec.Listen<SendType::GoldChange, SendType::DiamondChange>();
    StartEconomy();
    EXPECT_EQ(Currency().Gold(), 240.0);
    EXPECT_EQ(Currency().Diamond(), 0.0);
    EXPECT_TRUE(rec.entries.empty());
    // The start balance of 240 lives in memory only; its key appears with the first set.
    EXPECT_FALSE(Has("World_1_Gold"));
    EXPECT_FALSE(Has("World_1_DIAMOND"));
}

TEST_F(CurrencyMgrTest, EverySetWritesTheCurrentWorldsKeyThenAnnouncesEvenWhenUnchanged) {
    StartEconomy();
    MsgRecorder rec;
    rec.Listen<SendType::GoldChange, SendType::DiamondChange>();
    // A listener that reads the balance when told sees the new one: the field is stored first.
    double seen = -1;
    struct Reader {
        double* seen;
        void On() { *seen = CurrencyMgr::Instance().Gold(); }
    } reader{&seen};
    Subscription readGold(SendType::GoldChange, &reader, &Reader::On);

    Currency().SetGold(1234.5);
    EXPECT_EQ(Prefs().GetString("World_1_Gold", ""), "1234.5");
    EXPECT_EQ(seen, 1234.5);
    // Setting the same value again is not filtered out, which is why GoldChange is expected twice
    // below.
    Currency().SetGold(1234.5);
    Currency().SetDiamond(12);
    EXPECT_EQ(Prefs().GetString("World_1_DIAMOND", ""), "12");
    EXPECT_EQ(rec.Ids(),
              (std::vector<SendType>{SendType::GoldChange, SendType::GoldChange, SendType::DiamondChange}));
    // No clamp: spending without checking goes below zero.
    Currency().SetGold(-5);
    EXPECT_EQ(Prefs().GetString("World_1_Gold", ""), "-5");
}

TEST_F(CurrencyMgrTest, AFractionalBalanceReadsBackUnchangedAfterARestart) {
    StartEconomy();
    // This value has exactly 15 significant digits, the most the saved text can hold, so the
    // comparison after the restart can be exact.
    Currency().SetGold(1234.56789012345);
    Currency().SetDiamond(0.5);
    Restart();
    EXPECT_EQ(Currency().Gold(), 1234.56789012345);
    EXPECT_EQ(Currency().Diamond(), 0.5);
}

TEST_F(CurrencyMgrTest, EachWorldKeepsItsOwnBalances) {
    MsgRecorder rec;
    rec.Listen<SendType::RefreshWorld, SendType::GoldChange, SendType::DiamondChange>();
    StartEconomy();
    Currency().SetGold(500);
    Currency().SetDiamond(7);
    // Dropping the messages of the two sets leaves only those of the world change to compare.
    rec.Clear();

    Send::SendMsg(ChangeWorldMsg{2});
    // A world never played starts at 0 and 0, written back, gold announced first.
    EXPECT_EQ(Currency().Gold(), 0.0);
    EXPECT_EQ(Currency().Diamond(), 0.0);
    EXPECT_EQ(Prefs().GetString("World_2_Gold", ""), "0");
    EXPECT_EQ(Prefs().GetString("World_2_DIAMOND", ""), "0");
    // RefreshWorld is heard before either balance, so a listener learns of the new world first.
    EXPECT_EQ(rec.Ids(),
              (std::vector<SendType>{SendType::RefreshWorld, SendType::GoldChange, SendType::DiamondChange}));

    Currency().SetDiamond(3);
    Send::SendMsg(ChangeWorldMsg{1});
    // World 1 comes back with its saved 500, not with the start balance of 240.
    EXPECT_EQ(Currency().Gold(), 500.0);
    EXPECT_EQ(Currency().Diamond(), 7.0);
    Send::SendMsg(ChangeWorldMsg{2});
    EXPECT_EQ(Currency().Diamond(), 3.0);
}

TEST_F(CurrencyMgrTest, ClearStopsFollowingWorldChanges) {
    StartEconomy();
    Currency().SetGold(77);
    Currency().Clear();
    Send::SendMsg(ChangeWorldMsg{2});
    EXPECT_EQ(Currency().Gold(), 77.0);
    // The key is built from the current world while the balance is a held value, so after Clear
    // the two belong to different worlds.
    EXPECT_EQ(Currency().GetKey(CurrencyMgr::GOLD), "World_2_Gold");
}

TEST_F(CurrencyMgrTest, ADamagedBalanceTextIsLoggedReadAsTheDefaultAndLeftUntilTheBalanceChanges) {
    Prefs().SetString("World_1_Gold", "lots");
    Prefs().SetString("World_2_DIAMOND", "1.2.3");
    Prefs().SetString("World_2_Gold", "40");
    LogCapture cap;
    StartEconomy();
    EXPECT_TRUE(
        cap.Contains(LogLevel::Error,
                     "CurrencyMgr: the saved balance \"lots\" under World_1_Gold is not a number; 240 "
                     "is used"));
    EXPECT_EQ(Currency().Gold(), 240.0);
    // The default is used in memory but not written back, so loading does not destroy the damaged
    // text.
    EXPECT_EQ(Prefs().GetString("World_1_Gold", ""), "lots");

    MsgRecorder rec;
    rec.Listen<SendType::GoldChange, SendType::DiamondChange>();
    Send::SendMsg(ChangeWorldMsg{2});
    EXPECT_TRUE(
        cap.Contains(LogLevel::Error,
                     "CurrencyMgr: the saved balance \"1.2.3\" under World_2_DIAMOND is not a number; 0 "
                     "is used"));
    EXPECT_EQ(Currency().Gold(), 40.0);
    EXPECT_EQ(Currency().Diamond(), 0.0);
    EXPECT_EQ(Prefs().GetString("World_2_DIAMOND", ""), "1.2.3");
    // The listeners still hear of both balances.
    EXPECT_EQ(rec.Ids(), (std::vector<SendType>{SendType::GoldChange, SendType::DiamondChange}));

    // The first set after the load is what replaces the damaged text.
    Currency().SetDiamond(4);
    EXPECT_EQ(Prefs().GetString("World_2_DIAMOND", ""), "4");
}

}  // namespace
}  // namespace fry
