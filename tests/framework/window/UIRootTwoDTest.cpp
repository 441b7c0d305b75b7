// Tests of the interface root: its layer canvases, the one-root rule, placing windows, scene loads.
#include <gtest/gtest.h>

#include "WindowTestFixture.h"
#include "framework/window/TandoGraphicRaycaster.h"
#include "platform/core/LogCapture.h"

namespace fry {
namespace {

using test::AlphaWindow;
using Log = std::vector<std::string>;

// Checks the interface root that windows are placed under: its four layer canvases, its rule that
// one root stays, where it puts a window of each type, and what happens across a scene load or
// with no root at all. The fixture supplies a ready root as uiRoot, and the tests compare it with
// what UIRootTwoD::Instance gives. The placement test calls SortWindow directly on a plain object,
// while the last two tests go through real windows. Destroying the root is followed by a frame
// before its absence is checked.
class UIRootTest : public test::WindowTest {};

TEST_F(UIRootTest, FindsItsFourLayerCanvasesDrawnInLayerOrder) {
    UIRootTwoD* root = UIRootTwoD::Instance();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(&root->gameObject(), uiRoot);
    EXPECT_TRUE(uiRoot->Persistent());
    // Listed from the lowest layer to the highest. The loop compares each sorting order with the
    // one before it, so this order and that of the panel names have to match.
    const Canvas* canvases[] = {root->normalCanvas, root->modalCanvas, root->tipCanvas, root->systemCanvas};
    const char* panels[] = {"NormalPanel", "ModalPanel", "TipsPanel", "SystemPanel"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(panels[i]);
        ASSERT_NE(canvases[i], nullptr);
        EXPECT_EQ(&canvases[i]->gameObject(), &Panel(panels[i]).gameObject());
        EXPECT_EQ(canvases[i]->renderMode, RenderMode::ScreenSpaceOverlay);
        EXPECT_NE(canvases[i]->gameObject().GetComponent<TandoGraphicRaycaster>(), nullptr);
        if (i > 0) {
            EXPECT_GT(canvases[i]->sortingOrder, canvases[i - 1]->sortingOrder);
        }
    }
}

TEST_F(UIRootTest, ASecondRootDestroysItselfAndTheFirstStays) {
    LogCapture cap;
    // The second root notices the first while it is being instantiated, so the message and the
    // destroyed mark are there before a frame has run.
    GameObject* second = engine.GetScene().Instantiate(*engine.Assets().LoadTemplate("ui/UIRoot"));
    EXPECT_TRUE(cap.Contains(LogLevel::Info, " UIRoot2D Already Awaked !!! "));
    EXPECT_TRUE(second->IsDestroyed());
    engine.Frame(kStep);
    EXPECT_EQ(&UIRootTwoD::Instance()->gameObject(), uiRoot);
}

struct SortCase {
    // The layer asked for, which may also be a value outside the enum.
    WindowType type;
    const char* panel;  // null: stays where it is
};

class UIRootSortTest : public test::WindowTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(UIRootSortTest, PutsTheWindowUnderItsLayerCanvasKeepingItsLocalPlacement) {
    GameObject* holder = engine.GetScene().CreateGameObject("Holder");
    // The holder is moved and scaled so that the two ways of changing parent give different
    // results. The window's local x of 10 is 100 + 3 * 10 = 130 in the world, so keeping the world
    // placement would alter the local values checked below.
    holder->transform().SetLocalPosition(Vec3(100.f, 0.f, 0.f));
    holder->transform().SetLocalScale(Vec3(3.f));
    GameObject* window = engine.GetScene().CreateGameObject("Win", &holder->transform());
    const Vec3 position(10.f, 20.f, 0.f);
    const Vec3 angles(0.f, 0.f, 30.f);
    window->transform().SetLocalPosition(position);
    window->transform().SetLocalEulerAngles(angles);
    window->transform().SetLocalScale(Vec3(2.f));
    // Read back as a quaternion, so the comparison does not depend on how the angles are
    // converted.
    const Quat rotation = window->transform().LocalRotation();

    UIRootTwoD::Instance()->SortWindow(window->transform(), GetParam().type);
    // For a type without a layer the window has to stay under its holder.
    const Transform* expected = GetParam().panel ? &Panel(GetParam().panel) : &holder->transform();
    EXPECT_EQ(window->transform().Parent(), expected);
    EXPECT_EQ(window->transform().LocalPosition(), position);
    EXPECT_EQ(window->transform().LocalRotation(), rotation);
    EXPECT_EQ(window->transform().LocalScale(), Vec3(2.f));
}

// The value 9 matches no layer and covers the case where SortWindow leaves the parent alone.
INSTANTIATE_TEST_SUITE_P(
    UIRootLayers, UIRootSortTest,
    ::testing::Values(SortCase{WindowType::Normal, "NormalPanel"}, SortCase{WindowType::Modal, "ModalPanel"},
                      SortCase{WindowType::Tips, "TipsPanel"}, SortCase{WindowType::System, "SystemPanel"},
                      SortCase{static_cast<WindowType>(9), nullptr}),
    [](const auto& c) { return c.param.panel ? std::string(c.param.panel) : "NoLayer"; });

TEST_F(UIRootTest, TheRootAndItsWindowsSurviveASceneLoad) {
    engine.GetScene().CreateGameObject("Level");
    Mgr().OpenWindow<AlphaWindow>();
    AlphaWindow* alpha = AlphaWindow::Instance();
    // Drops the entries from creating and opening, so the empty log at the end proves that no hook
    // ran during or after the unload.
    TakeLog();
    engine.GetScene().Unload();
    EXPECT_EQ(engine.GetScene().FindByName("Level"), nullptr);
    EXPECT_EQ(&UIRootTwoD::Instance()->gameObject(), uiRoot);
    EXPECT_EQ(AlphaWindow::Instance(), alpha);
    EXPECT_TRUE(alpha->hasOpen);
    EXPECT_TRUE(TakeLog().empty()) << "not made again";
}

TEST_F(UIRootTest, WithoutARootWindowsAreMadeButReportedUnplaced) {
    // The root goes before Alpha is first requested, because a window is placed when it is
    // created.
    engine.GetScene().Destroy(uiRoot);
    engine.Frame(kStep);
    EXPECT_EQ(UIRootTwoD::Instance(), nullptr);
    LogCapture cap;
    AlphaWindow* alpha = AlphaWindow::Instance();
    ASSERT_NE(alpha, nullptr);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "No interface root to place window Win_AlphaWindow in"));
    // The window is still created and usable, but stays at the top of the scene without a parent.
    EXPECT_EQ(alpha->transform().Parent(), nullptr);
}

}  // namespace
}  // namespace fry
