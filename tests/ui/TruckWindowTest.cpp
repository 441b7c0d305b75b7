// Tests of the truck window: what it shows of a truck at each level and balance, the diamond upgrade by
// tap, and the pop-in and pop-out of its content.
#include <gtest/gtest.h>

#include <string>

#include "WindowTestFixture.h"
#include "economy/EconomyMessages.h"
#include "economy/transport/TruckInfo.h"
#include "framework/tools/ColorMgr.h"
#include "platform/core/LogCapture.h"
#include "ui/truck/TruckWindow.h"

namespace fry {
namespace {

// Opens the truck window by its name, sends it a truck by message and reads its labels, colours
// and models back. The window takes the diamond balance in when a truck message arrives or a level
// is bought, so the tests set the balance before OpenFor or send the truck again. Taps run through
// TapAt, which runs two frames, and the scale animations move only as frames are run. The window
// object outlives a closing, so a reference from OpenFor still serves after it is opened again.
class TruckWindowTest : public test::WindowTest {
protected:
    // As the truck's upgrade button does: open, then send the truck.
    TruckWindow& OpenFor(TruckInfo& truck) {
        Windows().OpenWindow("TruckWindow");
        Send::SendMsg(SetTruckMsg{&truck});
        TruckWindow* window = TruckWindow::Instance();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // The index counts from zero while the shown name counts from one: Truck(0) is shown as 汽车1.
    static TruckInfo& Truck(int index) { return *Car().InfoList()[static_cast<size_t>(index)]; }
    // Packs the places of the active models into decimal digits, counted from one: only the second
    // gives 2, the first two together give 12, none gives 0. One comparison with the level thus
    // catches a wrong model as well as an extra one.
    static int ShownModel(const TruckWindow& window) {
        int shown = 0;
        for (int i = 0; i < window.modelRoot->ChildCount(); ++i)
            if (window.modelRoot->GetChild(i)->gameObject().ActiveSelf()) shown = shown * 10 + i + 1;
        return shown;
    }
};

struct TruckCase {
    const char* name;
    int level;
    double diamonds;
    const char* levelText;
    const char* capacity;
    const char* cost;
    bool enabled;
};

class TruckDisplayTest : public TruckWindowTest, public ::testing::WithParamInterface<TruckCase> {};

TEST_P(TruckDisplayTest, ShowsTheTruckOfItsLevelWithItsPriceAndColours) {
    const TruckCase& c = GetParam();
    // Each pass hands over exactly the 5 diamonds of one upgrade. Level 1 needs no pass, level 2
    // needs one.
    for (int level = 1; level < c.level; ++level) {
        Currency().SetDiamond(5);
        Truck(0).Upgrade();
    }
    // Set after the upgrades, which spend diamonds, and before the window opens, which picks its
    // colours by this balance.
    Currency().SetDiamond(c.diamonds);
    TruckWindow& window = OpenFor(Truck(0));
    EXPECT_EQ(window.txtLevel->text, c.levelText);
    EXPECT_EQ(window.txtDesc->text, c.capacity);
    EXPECT_EQ(window.txtName->text, "汽车1");
    EXPECT_EQ(window.txtCost->text, c.cost);
    EXPECT_EQ(ShownModel(window), c.level) << "only the model of the truck's level shows";
    EXPECT_EQ(window.imgUpgrade->color,
              Hex(c.enabled ? ColorMgr::UPGRADE_IMG_ENABLE : ColorMgr::IMG_DISABLE));
    EXPECT_EQ(window.shaUpgrade->effectColor,
              Hex(c.enabled ? ColorMgr::UPGRADE_SHA_ENABLE : ColorMgr::SHA_DISABLE));
}

// 5 and 4 diamonds lie on either side of the price. The top level has 100, so only the level cap
// can be what disables its button.
INSTANTIATE_TEST_SUITE_P(Levels, TruckDisplayTest,
                         ::testing::Values(TruckCase{"Level1With5", 1, 5, "Level 1", "容量: 4", "5", true},
                                           TruckCase{"Level1With4", 1, 4, "Level 1", "容量: 4", "5", false},
                                           TruckCase{"TopLevel", 2, 100, "Level Max", "容量: 6", "--",
                                                     false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TruckWindowTest, EachTruckIsNamedFromOne) {
    Currency().SetDiamond(10);
    Truck(1).Unlock();
    TruckWindow& window = OpenFor(Truck(0));
    EXPECT_EQ(window.txtName->text, "汽车1");
    // Goes to the window that is already open: the message alone switches the truck.
    Send::SendMsg(SetTruckMsg{&Truck(1)});
    EXPECT_EQ(window.txtName->text, "汽车2");
    EXPECT_EQ(window.curTruck, &Truck(1));
}

TEST_F(TruckWindowTest, ATapLevelsTheTruckForFiveDiamondsAndNothingElseDoes) {
    Currency().SetDiamond(4);
    TruckWindow& window = OpenFor(Truck(0));
    Run(0.3f);  // popped in
    TapAt(window, "Root/BG/btnBuy");
    EXPECT_EQ(Truck(0).Level(), 1) << "4 diamonds do not buy a level";
    EXPECT_EQ(Currency().Diamond(), 4);

    Currency().SetDiamond(5);
    Send::SendMsg(SetTruckMsg{&Truck(0)});  // the window does not follow diamond changes
    EXPECT_EQ(window.txtCost->text, "5");
    // No truck message follows this tap, so the new texts and model below show that the purchase
    // itself refreshes the window.
    TapAt(window, "Root/BG/btnBuy");
    EXPECT_EQ(Truck(0).Level(), 2);
    EXPECT_EQ(Truck(0).maxCapacity(), 6);
    EXPECT_EQ(Currency().Diamond(), 0);
    EXPECT_EQ(window.txtLevel->text, "Level Max");
    EXPECT_EQ(window.txtCost->text, "--");
    EXPECT_EQ(ShownModel(window), 2);

    Currency().SetDiamond(50);
    TapAt(window, "Root/BG/btnBuy");
    EXPECT_EQ(Truck(0).Level(), 2) << "the maximum takes no more";
    EXPECT_EQ(Currency().Diamond(), 50);
    Run(0.3f);
    EXPECT_EQ(window.btnUpgrade->transform().LocalScale(), Vec3(1.f)) << "the press springs back";
}

TEST_F(TruckWindowTest, PopsInAndOutAndCanBeClosedDuringThePopIn) {
    TruckWindow& window = OpenFor(Truck(0));
    EXPECT_EQ(window.root->LocalScale(), Vec3(0.f));
    Run(0.1f);
    // Copied before the tap, whose frames change the scale again.
    const float half = window.root->LocalScale().x;
    EXPECT_GT(half, 0.f);
    EXPECT_LT(half, 1.f);

    TapAt(window, "Root/BG/btnClose");  // two frames of the tap run on
    EXPECT_TRUE(IsOpen("TruckWindow")) << "still popping out";
    EXPECT_LT(window.root->LocalScale().x, half + 0.05f) << "the pop-out takes over from the pop-in";
    Run(0.25f);
    EXPECT_FALSE(IsOpen("TruckWindow"));
    EXPECT_FALSE(window.gameObject().ActiveSelf());

    // The scale was left by the pop-out, so zero here has to come from the new opening.
    OpenFor(Truck(0));
    EXPECT_EQ(window.root->LocalScale(), Vec3(0.f)) << "every opening pops in from nothing";
    Run(0.25f);
    EXPECT_EQ(window.root->LocalScale(), Vec3(1.f));
}

TEST_F(TruckWindowTest, ATruckMessageWithoutATruckKeepsWhatItShowed) {
    TruckWindow& window = OpenFor(Truck(0));
    LogCapture cap;
    Send::SendMsg(SetTruckMsg{nullptr});
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
    EXPECT_EQ(window.txtName->text, "汽车1");
    // Five diamonds would pay for the level, so only the missing truck can stop the upgrade. The
    // handler is called directly to keep the button out of it.
    Currency().SetDiamond(5);
    window.OnUpgradeClick();
    EXPECT_EQ(Truck(0).Level(), 1) << "no truck shown, nothing levelled";
}

TEST_F(TruckWindowTest, ItsTemplateHasEveryPartAndOneModelPerLevel) {
    // Capturing starts before the window is asked for, so errors logged during that call count.
    LogCapture cap;
    TruckWindow* window = TruckWindow::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(cap.Count(LogLevel::Error), 0);
    // Ties the template to the truck data: raising maxLevel without adding a model fails here.
    EXPECT_EQ(window->modelRoot->ChildCount(), Truck(0).maxLevel) << "one model per level";
}

}  // namespace
}  // namespace fry
