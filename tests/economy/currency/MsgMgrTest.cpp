// Tests of the tip text table.
#include "economy/currency/MsgMgr.h"

#include <gtest/gtest.h>

#include "framework/core/ISingleton.h"

namespace fry {
namespace {

// Checks that Init fills the tip table with one fixed text for each of five message types.
TEST(MsgMgrTest, InitFillsTheFiveTipTexts) {
    MsgMgr::Instance().Init();
    const auto& dic = MsgMgr::Instance().MsgDic();
    ASSERT_EQ(dic.size(), 5u);
    EXPECT_EQ(dic.at(MsgType::NoMoney), "The money is not enough");
    EXPECT_EQ(dic.at(MsgType::LevelMax), "Achieve max level");
    EXPECT_EQ(dic.at(MsgType::NoAD), "Please wait, AD not ready");
    EXPECT_EQ(dic.at(MsgType::NotUnlockRestaurant), "Next area is not unlock");
    EXPECT_EQ(dic.at(MsgType::NoDiamond), "The diamond is not enough");
    EXPECT_EQ(static_cast<int>(MsgType::NoDiamond), 4);
    // A second Init must leave the table at five entries.
    MsgMgr::Instance().Init();
    EXPECT_EQ(MsgMgr::Instance().MsgDic().size(), 5u);
    // Without a fixture, the test itself must tear down the singletons it created.
    ISingleton::DestroyAllForTests();
}

}  // namespace
}  // namespace fry
