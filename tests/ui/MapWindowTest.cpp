// Tests of the map window: icons and entries by each world's state and the gold, buying a world at its
// price (which is not taken), travelling, and the entries of worlds the table does not have.
#include <gtest/gtest.h>

#include <string>

#include "WindowTestFixture.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/core/Messages.h"
#include "framework/tools/ColorMgr.h"
#include "platform/core/LogCapture.h"
#include "platform/ui/UIImage.h"
#include "ui/map/MapWindow.h"

namespace fry {
namespace {

// Opens the map window and reads it back through paths in its scene tree, checking which icons and
// entries show and in which colours. World states and gold are written straight into the economy
// records, while buying and travelling go through taps on the entry buttons. The results are then
// checked in the records as well as in the window. The price constant has to agree with world 2's
// price in the loaded tables, because the cases sit exactly on it and one gold below it.
constexpr double kWorld2Price = 10000000.0;

class MapWindowTest : public test::WindowTest {
protected:
    MapWindow& Open() {
        Windows().OpenWindow("MapWindow");
        MapWindow* window = MapWindow::Instance();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    static Color IconColour(const MapWindow& window, int key) {
        return At<UIImage>(window, "Root/frame/MapIcon/Icon" + std::to_string(key))->color;
    }
    // Entries are found by number, so Entry(2) gives "Root/frame/WorldRoot/World2", and the
    // callers append the child they want, such as "/btn" to buy or "/location" to travel.
    static std::string Entry(int key) { return "Root/frame/WorldRoot/World" + std::to_string(key); }
};

struct MapCase {
    const char* name;
    UnlockState state;  // of world 2
    double gold;
    bool iconShown;
    // Null where the icon is hidden; the colour check is then skipped.
    const char* iconColour;
    bool buyShown;
    bool travelShown;
    // The button's colours follow the gold alone, whatever the state. That is why the locked case,
    // with the full price in hand, expects true although its button is hidden, and the open case,
    // with no gold, expects false.
    bool buyEnabled;
};

class MapStateTest : public MapWindowTest, public ::testing::WithParamInterface<MapCase> {};

TEST_P(MapStateTest, IconsAndEntriesFollowTheWorldsStateAndTheGold) {
    const MapCase& c = GetParam();
    // State and gold are both set before the window opens, so this checks what opening draws and
    // not a later update.
    World(2).SetState(c.state);
    Currency().SetGold(c.gold);
    MapWindow& window = Open();
    // World 1 is being played: its icon is green and its entry offers travel with the current outline.
    EXPECT_TRUE(Shown(window, "Root/frame/MapIcon/Icon1"));
    EXPECT_EQ(IconColour(window, 1), Hex(ColorMgr::ICON_ENABLE));
    EXPECT_TRUE(Shown(window, Entry(1) + "/location"));
    EXPECT_FALSE(Shown(window, Entry(1) + "/btn"));
    EXPECT_EQ(At<Outline>(window, Entry(1) + "/location")->effectColor, Hex(ColorMgr::OUTLINE_ENABLE));

    EXPECT_EQ(Shown(window, "Root/frame/MapIcon/Icon2"), c.iconShown);
    if (c.iconColour) {
        EXPECT_EQ(IconColour(window, 2), Hex(c.iconColour));
    }
    EXPECT_EQ(Shown(window, Entry(2) + "/btn"), c.buyShown);
    EXPECT_EQ(Shown(window, Entry(2) + "/location"), c.travelShown);
    // World 1 stays the current one in each case, so world 2's travel outline is the disabled one
    // even when world 2 is open.
    EXPECT_EQ(At<Outline>(window, Entry(2) + "/location")->effectColor, Hex(ColorMgr::OUTLINE_DISABLE));
    EXPECT_EQ(TextAt(window, Entry(2) + "/btn/Text"), "10M");
    const bool enabled = c.buyEnabled;
    EXPECT_EQ(At<UIImage>(window, Entry(2) + "/btn")->color,
              Hex(enabled ? ColorMgr::WORLD_UI_IMG_ENABLE : ColorMgr::IMG_DISABLE));
    EXPECT_EQ(At<Shadow>(window, Entry(2) + "/btn")->effectColor,
              Hex(enabled ? ColorMgr::WORLD_UI_SHA_ENABLE : ColorMgr::SHA_DISABLE));
}

// The two on-offer cases pin the edge of the price: 9,999,999 gold leaves the button disabled and
// 10,000,000 enables it, so the comparison must include the price itself.
INSTANTIATE_TEST_SUITE_P(
    States, MapStateTest,
    ::testing::Values(MapCase{"Locked", UnlockState::Lock, kWorld2Price, false, nullptr, false, false, true},
                      MapCase{"OnOfferAGoldShort", UnlockState::WaitUnlock, kWorld2Price - 1, true,
                              ColorMgr::ICON_DISABLE, true, false, false},
                      MapCase{"OnOfferAtThePrice", UnlockState::WaitUnlock, kWorld2Price, true,
                              ColorMgr::ICON_DISABLE, true, false, true},
                      MapCase{"Open", UnlockState::Unlock, 0, true, ColorMgr::ICON_ENABLE, false, true,
                              false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(MapWindowTest, BuysTheWorldAtExactlyItsPriceWithoutTakingIt) {
    // No state is set for world 2 here; the test relies on it already being on offer when the map
    // opens.
    Currency().SetGold(kWorld2Price - 1);
    MapWindow& window = Open();
    // Gives the pop-in time to play before the tap; the pop-in test below counts 0.05 s as still
    // inside it.
    Run(0.3f);
    TapAt(window, Entry(2) + "/btn");
    EXPECT_EQ(World(2).State(), UnlockState::WaitUnlock) << "a gold short";

    Currency().SetGold(kWorld2Price);  // the open map follows the gold
    EXPECT_EQ(At<UIImage>(window, Entry(2) + "/btn")->color, Hex(ColorMgr::WORLD_UI_IMG_ENABLE));
    TapAt(window, Entry(2) + "/btn");
    EXPECT_EQ(World(2).State(), UnlockState::Unlock);
    EXPECT_EQ(Currency().Gold(), kWorld2Price) << "the price is a threshold, not a payment";
    EXPECT_FALSE(Shown(window, Entry(2) + "/btn")) << "the buy button turns into the travel button at once";
    EXPECT_TRUE(Shown(window, Entry(2) + "/location"));
    EXPECT_EQ(IconColour(window, 2), Hex(ColorMgr::ICON_ENABLE));
    EXPECT_EQ(WorldMgr::Instance().CurWorldID(), 1) << "buying is not travelling";
}

TEST_F(MapWindowTest, TravelsToAnotherOpenWorldAndClosesButNotToTheCurrentOne) {
    World(2).SetState(UnlockState::Unlock);
    // Recording starts before any tap, so that the zero count after tapping the current world
    // means that no message was sent.
    messages.Record<ChangeWorldMsg>();
    MapWindow& window = Open();
    Run(0.3f);
    TapAt(window, Entry(1) + "/location");
    EXPECT_EQ(messages.Count(SendType::ChangeWorld), 0) << "the current world is no trip";
    EXPECT_TRUE(IsOpen("MapWindow"));

    TapAt(window, Entry(2) + "/location");
    // An assertion that stops the test, because the next line dereferences the last recorded
    // message.
    ASSERT_EQ(messages.Count(SendType::ChangeWorld), 1);
    EXPECT_EQ(messages.Last<ChangeWorldMsg>()->worldId, 2);
    EXPECT_EQ(WorldMgr::Instance().CurWorldID(), 2);
    EXPECT_TRUE(IsOpen("LoadingWindow")) << "the world changes under the loading curtain";
    // The two waits separate the closings: the map must be gone 0.25 s after the trip begins,
    // while the curtain has 1.75 s in all.
    Run(0.25f);
    EXPECT_FALSE(IsOpen("MapWindow")) << "the map closes as the world changes";
    Run(1.5f);
    EXPECT_FALSE(IsOpen("LoadingWindow")) << "the curtain lifts";

    // Opened again to see the outlines swap with the current world. The reference taken before the
    // closing is still used, so the window object has to outlive being closed.
    Open();
    EXPECT_EQ(At<Outline>(window, Entry(2) + "/location")->effectColor, Hex(ColorMgr::OUTLINE_ENABLE));
    EXPECT_EQ(At<Outline>(window, Entry(1) + "/location")->effectColor, Hex(ColorMgr::OUTLINE_DISABLE));
}

TEST_F(MapWindowTest, AWorldChangeDuringThePopInClosesTheMap) {
    MapWindow& window = Open();
    Run(0.05f);
    // World 1 is already the current world and nothing was tapped, so the closing must come from
    // the message itself.
    Send::SendMsg(ChangeWorldMsg{1});
    Run(0.25f);
    EXPECT_FALSE(IsOpen("MapWindow"));
    // A pop-in that kept running after the close would leave the root at some scale above zero.
    EXPECT_EQ(window.root->LocalScale(), Vec3(0.f));
}

TEST_F(MapWindowTest, PlacesForWorldsTheTableDoesNotHaveStayHidden) {
    // The window object exists before it is first opened, which lets the extra places be put under
    // its roots before the entries are made.
    MapWindow* window = MapWindow::Instance();
    ASSERT_NE(window, nullptr);
    // A map drawn for three worlds over a table of two.
    GameObject* icon = engine->GetScene().CreateGameObject("Icon3");
    icon->AddComponent<RectTransform>();
    icon->AddComponent<UIImage>();
    icon->transform().SetParent(window->iconRoot, false);
    GameObject* entry = engine->GetScene().CreateGameObject("World3");
    entry->AddComponent<RectTransform>();
    entry->transform().SetParent(window->worldRoot, false);
    LogCapture cap;
    Open();
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_FALSE(entry->ActiveSelf());
    EXPECT_EQ(window->viewList.size(), 2u);
    EXPECT_TRUE(cap.ContainsSubstring("no world 3"));
    // A place without a world is worth a log line but must not be logged as an error.
    EXPECT_EQ(cap.Count(LogLevel::Error), 0);
    window->CloseWindow();
    Open();
    // Entries added again on each opening would make this 2 + 2 = 4.
    EXPECT_EQ(window->viewList.size(), 2u) << "entries are made once";
}

}  // namespace
}  // namespace fry
