// Tests of the dimming masks: one per masked window, directly beneath it, reused, blocking the pointer.
#include <gtest/gtest.h>

#include "WindowTestFixture.h"
#include "platform/ui/UISystem.h"

namespace fry {
namespace {

using test::AlphaWindow;
using test::BetaWindow;
using test::GammaWindow;

// Checks how masked windows get, keep and give back a dimming mask, and what the mask does to
// drawing order and pointer hits. Each test sets the mask flag on a window that exists but is
// still closed, then opens and closes through the manager. Results are read from the window's mask
// pointer, the manager's mask list, the child order of the layer panel and raycasts. A closed
// window's mask object stays in the panel, inactive, and the next masked opening takes it over.
class MaskTest : public test::WindowTest {
protected:
    void Masked(BaseWindow* window) { window->windowInfo()->mask = true; }
    std::vector<std::string> ChildNames(Transform& panel) {
        std::vector<std::string> out;
        for (const Transform* child : panel.Children())
            out.push_back(child->gameObject().Name());
        return out;
    }
};

TEST_F(MaskTest, TwoMaskedWindowsUseTwoMasksAndAClosedOneFreesItsMaskForTheNext) {
    Masked(AlphaWindow::Instance());
    Masked(BetaWindow::Instance());
    Masked(GammaWindow::Instance());
    Mgr().OpenWindow<AlphaWindow>();
    Mgr().OpenWindow<BetaWindow>();
    // Both views are kept in locals because closing clears the window's own mask pointer, and the
    // checks after the close still need the old view.
    MaskItemView* alphaMask = AlphaWindow::Instance()->mask;
    MaskItemView* betaMask = BetaWindow::Instance()->mask;
    ASSERT_NE(alphaMask, nullptr);
    ASSERT_NE(betaMask, nullptr);
    EXPECT_NE(alphaMask, betaMask);
    EXPECT_NE(alphaMask->ItemGO(), betaMask->ItemGO());
    EXPECT_EQ(Mgr().maskItemViewList.size(), 2u);

    Mgr().CloseWindow<AlphaWindow>();
    EXPECT_EQ(AlphaWindow::Instance()->mask, nullptr);
    EXPECT_EQ(alphaMask->State, UIMaskState::None);
    EXPECT_FALSE(alphaMask->ItemGO()->ActiveSelf());
    EXPECT_EQ(alphaMask->ItemGO()->transform().Parent(), &Panel("NormalPanel")) << "left where it was";

    Mgr().OpenWindow<GammaWindow>();
    EXPECT_EQ(GammaWindow::Instance()->mask, alphaMask);
    EXPECT_EQ(alphaMask->State, UIMaskState::Use);
    // Gamma is the third masked window, but the list stays at two because the view Alpha gave back
    // is reused instead of a new one being added.
    EXPECT_EQ(Mgr().maskItemViewList.size(), 2u);
}

TEST_F(MaskTest, TheMaskIsDrawnDirectlyBeneathItsWindowAndAboveTheEarlierWindows) {
    Masked(GammaWindow::Instance());
    Mgr().OpenWindow<AlphaWindow>();
    Mgr().OpenWindow<BetaWindow>();
    Mgr().OpenWindow<GammaWindow>();
    EXPECT_EQ(ChildNames(Panel("NormalPanel")),
              (std::vector<std::string>{"Win_AlphaWindow", "Win_BetaWindow", "Mask", "Win_GammaWindow"}));
    const GameObject* mask = GammaWindow::Instance()->mask->ItemGO();
    EXPECT_TRUE(mask->ActiveSelf());
    EXPECT_EQ(mask->Layer(), GammaWindow::Instance()->gameObject().Layer());

    // A masked window opened again later takes its freed mask along to its new place.
    Mgr().CloseWindow<GammaWindow>();
    Mgr().CloseWindow<AlphaWindow>();
    Masked(AlphaWindow::Instance());
    Mgr().OpenWindow<AlphaWindow>();
    // Closed windows remain children of the panel, so Gamma still counts here. From Alpha, Beta,
    // Mask, Gamma the reopening moves the mask and then Alpha to the end, which gives Beta, Gamma,
    // Mask, Alpha.
    EXPECT_EQ(ChildNames(Panel("NormalPanel")),
              (std::vector<std::string>{"Win_BetaWindow", "Win_GammaWindow", "Mask", "Win_AlphaWindow"}));
}

TEST_F(MaskTest, TheMaskTakesThePointerFromTheWindowsBeneathIt) {
    Masked(BetaWindow::Instance());
    Mgr().OpenWindow<AlphaWindow>();
    Mgr().OpenWindow<BetaWindow>();
    Scene& scene = engine.GetScene();
    UISystem& ui = engine.UI();
    // No frame is run in this test, so the layout is computed by hand before the raycasts read any
    // rectangles.
    ui.UpdateLayout(scene, engine.ScreenWidth(), engine.ScreenHeight());
    // Alpha's content is 300 units (216 pixels) wide, Beta's 200 (144 pixels), both centred.
    const Vec2 centre(270.f, 480.f);
    // 90 pixels right of the centre is inside Alpha's half width of 108 and outside Beta's 72, so
    // of the two contents this point touches Alpha's alone.
    const Vec2 onAlphaOnly = centre + Vec2(90.f, 0.f);
    auto hits = ui.RaycastAll(scene, onAlphaOnly);
    ASSERT_EQ(hits.size(), 1u) << "one hit for the canvas";
    EXPECT_EQ(hits[0].gameObject, BetaWindow::Instance()->mask->ItemGO());
    hits = ui.RaycastAll(scene, centre);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject, &BetaWindow::Instance()->transform().Find("Content")->gameObject());

    Mgr().CloseWindow<BetaWindow>();
    ui.UpdateLayout(scene, engine.ScreenWidth(), engine.ScreenHeight());
    // The same point now reaches Alpha's content, which shows that the freed mask no longer blocks
    // the pointer.
    hits = ui.RaycastAll(scene, onAlphaOnly);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject, &AlphaWindow::Instance()->transform().Find("Content")->gameObject());
}

}  // namespace
}  // namespace fry
