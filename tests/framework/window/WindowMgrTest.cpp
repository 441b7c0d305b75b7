// Tests of the window manager: creation and its failures, hook order, groups, open list, the closer.
#include <gtest/gtest.h>

#include "WindowTestFixture.h"
#include "platform/core/LogCapture.h"
#include "platform/ui/Button.h"

namespace fry {
namespace {

using test::AlphaWindow;
using test::BetaWindow;
using test::EmptyCloseWindow;
using test::GammaWindow;
using test::MsgTipWindow;
using test::SleepyWindow;
using Log = std::vector<std::string>;

// Checks the window manager from the first request for a window to its closing: creation and its
// failures, the order of the hooks, groups, the open list, the count without the tip window and
// the closer behind a window's content. Requests go through Mgr or a window type's Instance, and
// both reach the same stored window. The test windows write their hooks to a shared log that
// TakeLog returns and empties, so tests empty it just before the step they examine. The helper
// here filters captured lines down to errors, in order, for the failure tests.
std::vector<std::string> ErrorLines(const LogCapture& cap) {
    std::vector<std::string> out;
    for (const auto& line : cap.Lines())
        if (line.level == LogLevel::Error) out.push_back(line.text);
    return out;
}

class WindowCreationTest : public test::WindowTest {};

TEST_F(WindowCreationTest, TheFirstRequestMakesTheWindowOnceHiddenAndUnopened) {
    AlphaWindow* alpha = AlphaWindow::Instance();
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->gameObject().Name(), "Win_AlphaWindow");
    EXPECT_FALSE(alpha->gameObject().ActiveSelf());
    EXPECT_FALSE(alpha->hasOpen);
    EXPECT_TRUE(Mgr().openList.empty());
    EXPECT_EQ(alpha->canvasGroup, alpha->gameObject().GetComponent<CanvasGroup>()) << "added at creation";
    // InitCtrl is the one hook that belongs to creation. OnPreOpen and InitMsg wait for a real
    // opening.
    EXPECT_EQ(TakeLog(), Log{"AlphaWindow.InitCtrl"});

    // Every later request, through either door, gives the same window without making it again.
    EXPECT_EQ(AlphaWindow::Instance(), alpha);
    EXPECT_EQ(Mgr().GetWindow("AlphaWindow"), alpha);
    // One entry after requests by type and by name shows that both use the same key.
    EXPECT_EQ(Mgr().allList.size(), 1u);
    EXPECT_TRUE(TakeLog().empty());
}

struct LayerCase {
    const char* window;
    const char* panel;
};

class WindowLayerTest : public test::WindowTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(WindowLayerTest, TheWindowIsPlacedInTheCanvasItsTemplateNames) {
    // Asked for by name, so the parameter can choose the window. Placement happens at creation,
    // and no opening is needed to check it.
    BaseWindow* window = Mgr().GetWindow(GetParam().window);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->transform().Parent(), &Panel(GetParam().panel));
}

INSTANTIATE_TEST_SUITE_P(WindowLayers, WindowLayerTest,
                         ::testing::Values(LayerCase{"AlphaWindow", "NormalPanel"},
                                           LayerCase{"EmptyCloseWindow", "ModalPanel"},
                                           LayerCase{"MsgTipWindow", "TipsPanel"}),
                         [](const auto& c) { return std::string(c.param.window); });

TEST_F(WindowCreationTest, TheTemplateSetsEveryWindowInfoField) {
    // The window type, both animation types tested here, the duration, the mask flag and the group
    // differ from the defaults further down, so a field that was not read from the template would
    // be noticed.
    const WindowInfo& info = *EmptyCloseWindow::Instance()->windowInfo();
    EXPECT_EQ(info.windowType, WindowType::Modal);
    EXPECT_EQ(info.openAnimType, OpenAnimType::ScaleAndAlpha);
    EXPECT_EQ(info.closeAnimType, OpenAnimType::Scale);
    EXPECT_FLOAT_EQ(info.animTime, 0.2f);
    EXPECT_TRUE(info.closeOnEmpty);
    EXPECT_TRUE(info.mask);
    EXPECT_EQ(info.openPos, Vec3(0, 40, 0));
    EXPECT_EQ(info.defaultPos, Vec3(0, -600, 0));
    EXPECT_EQ(info.group, 3);
    // A template that leaves them out gets the defaults.
    const WindowInfo& plain = *AlphaWindow::Instance()->windowInfo();
    EXPECT_EQ(plain.windowType, WindowType::Normal);
    EXPECT_EQ(plain.openAnimType, OpenAnimType::None);
    EXPECT_FLOAT_EQ(plain.animTime, 0.3f);
    EXPECT_FALSE(plain.mask);
    EXPECT_EQ(plain.group, 0);
}

TEST_F(WindowCreationTest, ATemplateSavedInactiveStillRunsItsCreationStepBeforeOpening) {
    SleepyWindow* sleepy = SleepyWindow::Instance();
    ASSERT_NE(sleepy, nullptr);
    // The canvas group is set during the creation step, so finding it shows that the step ran
    // although the object was saved inactive.
    EXPECT_NE(sleepy->canvasGroup, nullptr);
    EXPECT_EQ(TakeLog(), Log{"SleepyWindow.InitCtrl"});
    Mgr().OpenWindow<SleepyWindow>();
    // No InitCtrl here, so activating the object for the first time does not run the creation step
    // again.
    EXPECT_EQ(TakeLog(), (Log{"SleepyWindow.OnPreOpen", "SleepyWindow.InitMsg", "SleepyWindow.OnOpen"}));
    EXPECT_TRUE(sleepy->gameObject().ActiveInHierarchy());
}

TEST_F(WindowCreationTest, AWindowWithoutWindowInfoIsReportedAndOpensWithTheDefaults) {
    LogCapture cap;
    Mgr().OpenWindow<test::NoInfoWindow>();
    EXPECT_TRUE(cap.Contains(
        LogLevel::Warning, "Window Win_NoInfoWindow has no WindowInfo; it opens with the default settings"));
    test::NoInfoWindow* window = test::NoInfoWindow::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->hasOpen);
    EXPECT_EQ(window->transform().Parent(), &Panel("NormalPanel"));
    EXPECT_EQ(window->windowInfo(), window->gameObject().GetComponent<WindowInfo>());
    // The window has been opened and requested again by now, yet the warning belongs to its
    // creation and appears once.
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1) << "reported once";
}

struct FailureCase {
    const char* window;
    // Differs by the stage that failed. The error of the opening call is the same for each case
    // and is added by the test.
    std::vector<std::string> creationErrors;  // in order, before the opening's own error
};

class WindowCreationFailureTest : public test::WindowTest,
                                  public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WindowCreationFailureTest, IsReportedOnceAndEveryLaterRequestOnlySaysTheWindowIsNull) {
    const std::string name = GetParam().window;
    const std::string nullText = "open window fail window is null " + name;
    LogCapture cap;
    // The first request tries to create the window, logs why that failed, and then logs the
    // opening's own error for the null window.
    Mgr().OpenWindow(name);
    std::vector<std::string> expected = GetParam().creationErrors;
    expected.push_back(nullText);
    // A template that fails to parse logs its own details first; the fixed texts come last, in order.
    std::vector<std::string> errors = ErrorLines(cap);
    // Guards the next step, which counts back from the end of the list and would go past its
    // beginning if fewer errors had been logged.
    ASSERT_GE(errors.size(), expected.size());
    // Keeps the last expected lines. With three expected and five logged, for example, the first
    // two are dropped.
    errors.erase(errors.begin(), errors.end() - static_cast<std::ptrdiff_t>(expected.size()));
    EXPECT_EQ(errors, expected);
    // The entry exists but holds null. This tells a failed window from one that was never
    // requested, and it is why later requests do not try the creation again.
    ASSERT_EQ(Mgr().allList.count(name), 1u);
    EXPECT_EQ(Mgr().allList.at(name).Get(), nullptr) << "stored as failed";
    EXPECT_TRUE(Mgr().openList.empty());

    cap.Clear();
    Mgr().OpenWindow(name);
    Mgr().CloseWindow(name);
    EXPECT_EQ(Mgr().GetWindow(name), nullptr);
    // Opening and closing each add one line and GetWindow adds none, which makes two lines for
    // three calls. The creation errors must not come back.
    EXPECT_EQ(ErrorLines(cap), (std::vector<std::string>{nullText, nullText}));
    EXPECT_TRUE(test::HookLog().empty());
}

// A missing template and one that does not load end in the same pair of messages. The window
// without its script gets past loading, so it has a single message of its own.
INSTANTIATE_TEST_SUITE_P(
    WindowFailures, WindowCreationFailureTest,
    ::testing::Values(
        FailureCase{"MissingWindow",
                    {"Failed UIPrb_Local from ui/Win_MissingWindow", "无法获得窗口MissingWindow资源！"}},
        FailureCase{"NoScriptWindow", {"预制上没有挂对应的脚本:NoScriptWindow"}},
        // "windowType": "Top" is no layer: the template does not load at all.
        FailureCase{"BadTypeWindow",
                    {"Failed UIPrb_Local from ui/Win_BadTypeWindow", "无法获得窗口BadTypeWindow资源！"}}),
    [](const auto& c) { return std::string(c.param.window); });

TEST_F(WindowCreationTest, InstanceOfAFailedWindowIsNullWithoutFurtherReports) {
    LogCapture cap;
    EXPECT_EQ(test::MissingWindow::Instance(), nullptr);
    // Compared with a count taken after the first request, so the test does not depend on how many
    // errors that request logs.
    const int first = cap.Count(LogLevel::Error);
    EXPECT_EQ(test::MissingWindow::Instance(), nullptr);
    EXPECT_EQ(cap.Count(LogLevel::Error), first);
}

class WindowOpeningTest : public test::WindowTest {};

TEST_F(WindowOpeningTest, HooksRunInOrderAroundTheAnimationsAndCreationOnlyOnce) {
    AlphaWindow* alpha = AlphaWindow::Instance();
    // Set after creation and before opening. The changes last because the window is made once and
    // keeps its settings component.
    alpha->windowInfo()->openAnimType = OpenAnimType::Scale;
    alpha->windowInfo()->closeAnimType = OpenAnimType::Scale;
    TakeLog();

    Mgr().OpenWindow<AlphaWindow>();
    EXPECT_EQ(TakeLog(), (Log{"AlphaWindow.OnPreOpen", "AlphaWindow.InitMsg"}));
    // The window records in OnPreOpen whether it was active. False means that its content can be
    // filled before the first visible frame.
    EXPECT_FALSE(alpha->activeAtPreOpen) << "filled before it shows";
    EXPECT_TRUE(alpha->gameObject().ActiveSelf());
    EXPECT_TRUE(alpha->hasOpen);
    EXPECT_EQ(Mgr().openList, Log{"AlphaWindow"});
    // Longer than the default duration of 0.3 seconds, so the animation has ended.
    Run(0.5f);
    EXPECT_EQ(TakeLog(), Log{"AlphaWindow.OnOpen"});

    Mgr().CloseWindow<AlphaWindow>();
    EXPECT_EQ(TakeLog(), (Log{"AlphaWindow.ClearMsg", "AlphaWindow.OnPreClose"}));
    // The manager counts the window as closed from the start of the close, although it stays
    // visible until the animation ends. Code that asks hasOpen during that time already gets
    // false.
    EXPECT_FALSE(alpha->hasOpen);
    EXPECT_TRUE(Mgr().openList.empty());
    EXPECT_TRUE(alpha->gameObject().ActiveSelf()) << "shown while its close animation runs";
    Run(0.5f);
    EXPECT_EQ(TakeLog(), Log{"AlphaWindow.OnClose"});
    EXPECT_FALSE(alpha->gameObject().ActiveSelf());

    Mgr().OpenWindow<AlphaWindow>();
    EXPECT_EQ(TakeLog(), (Log{"AlphaWindow.OnPreOpen", "AlphaWindow.InitMsg"})) << "no second InitCtrl";
}

// Beta has no animation for either direction, so both calls run their last hook before they return
// and no frame is needed.
TEST_F(WindowOpeningTest, OpeningCreatesTheWindowAndWithoutAnimationFinishesInsideTheCall) {
    Mgr().OpenWindow<BetaWindow>();
    EXPECT_EQ(TakeLog(), (Log{"BetaWindow.InitCtrl", "BetaWindow.OnPreOpen", "BetaWindow.InitMsg",
                              "BetaWindow.OnOpen"}));
    Mgr().CloseWindow<BetaWindow>();
    EXPECT_EQ(TakeLog(), (Log{"BetaWindow.ClearMsg", "BetaWindow.OnPreClose", "BetaWindow.OnClose"}));
}

TEST_F(WindowOpeningTest, AWindowHearsItsMessagesOnlyWhileItIsOpen) {
    Send::SendMsg(SendType::GoldChange);
    Mgr().OpenWindow<BetaWindow>();
    TakeLog();
    Send::SendMsg(SendType::GoldChange);
    EXPECT_EQ(TakeLog(), Log{"BetaWindow.GoldChange"});
    Mgr().CloseWindow<BetaWindow>();
    // Removes the hooks of the close, so that whatever is in the log afterwards would come from
    // the message.
    TakeLog();
    Send::SendMsg(SendType::GoldChange);
    EXPECT_TRUE(TakeLog().empty());
    // Opened again, it listens again, once.
    Mgr().OpenWindow<BetaWindow>();
    TakeLog();
    Send::SendMsg(SendType::GoldChange);
    // Exactly one entry shows that the listener was removed on closing. Had it stayed, the second
    // opening would have added another and the message would be heard twice.
    EXPECT_EQ(TakeLog(), Log{"BetaWindow.GoldChange"});
}

TEST_F(WindowOpeningTest, OpeningAnOpenWindowAgainRunsNoHookAndKeepsItsPlace) {
    AlphaWindow* alpha = AlphaWindow::Instance();
    alpha->windowInfo()->openAnimType = OpenAnimType::Scale;
    Mgr().OpenWindow<AlphaWindow>();
    Mgr().OpenWindow<BetaWindow>();
    TakeLog();
    // This call and the one after 0.1 seconds both fall inside the 0.3 second animation, and
    // neither may restart it or repeat its hooks.
    Mgr().OpenWindow<AlphaWindow>();  // still in its open animation
    Run(0.1f);
    Mgr().OpenWindow<AlphaWindow>();
    Run(0.5f);
    EXPECT_EQ(TakeLog(), Log{"AlphaWindow.OnOpen"}) << "only the first opening's end";
    // Alpha keeps its first place in the list, because a repeated opening does not add it again or
    // move it to the end.
    EXPECT_EQ(Mgr().openList, (Log{"AlphaWindow", "BetaWindow"}));
    EXPECT_LT(Index(alpha), Index(BetaWindow::Instance())) << "not moved above the later window";
}

TEST_F(WindowOpeningTest, TheWindowOpenedLastIsDrawnAboveTheOthersOfItsLayer) {
    Mgr().OpenWindow<AlphaWindow>();
    Mgr().OpenWindow<BetaWindow>();
    AlphaWindow* alpha = AlphaWindow::Instance();
    BetaWindow* beta = BetaWindow::Instance();
    EXPECT_LT(Index(alpha), Index(beta));
    Mgr().CloseWindow<AlphaWindow>();
    Mgr().OpenWindow<AlphaWindow>();
    EXPECT_GT(Index(alpha), Index(beta));
    // Closing took Alpha out of the list and the reopening added it at the end, so the list and
    // the drawing order agree.
    EXPECT_EQ(Mgr().openList, (Log{"BetaWindow", "AlphaWindow"}));
}

TEST_F(WindowOpeningTest, TheWindowsOwnCloseGoesThroughTheManager) {
    Mgr().OpenWindow<AlphaWindow>();
    // Called on the window itself. The manager's list is checked next, because a window that just
    // hid itself would leave its name there.
    AlphaWindow::Instance()->CloseWindow();
    EXPECT_TRUE(Mgr().openList.empty());
    EXPECT_FALSE(AlphaWindow::Instance()->hasOpen);
}

class WindowClosingTest : public test::WindowTest {};

TEST_F(WindowClosingTest, ClosingAWindowNeverOpenedCreatesItHiddenAndRunsNoHook) {
    LogCapture cap;
    Mgr().CloseWindow<GammaWindow>();
    // The close request goes through the same lookup as an opening, so it creates the window, but
    // nothing beyond InitCtrl runs because the window is not open.
    EXPECT_EQ(TakeLog(), Log{"GammaWindow.InitCtrl"});
    ASSERT_EQ(Mgr().allList.count("GammaWindow"), 1u);
    GammaWindow* gamma = GammaWindow::Instance();
    ASSERT_NE(gamma, nullptr);
    EXPECT_FALSE(gamma->gameObject().ActiveSelf());
    EXPECT_EQ(cap.Count(LogLevel::Error), 0);
    // The window exists now, so not even the creation hook is logged.
    Mgr().CloseWindow<GammaWindow>();
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(WindowClosingTest, ClosingAClosedWindowAgainDoesNothing) {
    Mgr().OpenWindow<AlphaWindow>();
    Mgr().CloseWindow<AlphaWindow>();
    TakeLog();
    // The second close finds the window already marked as closed and returns before ClearMsg, so
    // clean-up in the hooks does not run twice.
    Mgr().CloseWindow<AlphaWindow>();
    EXPECT_TRUE(TakeLog().empty());
}

class WindowGroupTest : public test::WindowTest {
protected:
    // Sets the group and the close animation before the windows are opened, since the group
    // decides what an opening closes.
    void SetGroup(BaseWindow* window, int group, OpenAnimType closeAnim = OpenAnimType::None) {
        window->windowInfo()->group = group;
        window->windowInfo()->closeAnimType = closeAnim;
    }
};

TEST_F(WindowGroupTest, OpeningAWindowStartsClosingTheOpenWindowOfItsGroupFirst) {
    // Alpha gets an animated close so that the beginning and the end of its closing can be told
    // apart in the log.
    SetGroup(AlphaWindow::Instance(), 2, OpenAnimType::Scale);
    SetGroup(BetaWindow::Instance(), 2);
    SetGroup(GammaWindow::Instance(), 0);
    SetGroup(MsgTipWindow::Instance(), 0);
    Mgr().OpenWindow<AlphaWindow>();
    Mgr().OpenWindow<GammaWindow>();
    Mgr().OpenWindow<MsgTipWindow>();
    TakeLog();

    Mgr().OpenWindow<BetaWindow>();
    // Alpha's close begins before Beta's first hook, but Beta does not wait for it to finish:
    // OnClose is missing here and comes after the run below.
    EXPECT_EQ(TakeLog(), (Log{"AlphaWindow.ClearMsg", "AlphaWindow.OnPreClose", "BetaWindow.OnPreOpen",
                              "BetaWindow.InitMsg", "BetaWindow.OnOpen"}));
    // Alpha leaves the list as soon as its close begins, although it is still visible.
    EXPECT_EQ(Mgr().openList, (Log{"GammaWindow", "MsgTipWindow", "BetaWindow"}))
        << "windows of group 0 stay open together";
    Run(0.5f);
    EXPECT_EQ(TakeLog(), Log{"AlphaWindow.OnClose"});
}

TEST_F(WindowGroupTest, CloseGroupWindowClosesOnlyThatGroupInOrderOfOpening) {
    // Group 0 never closes its members on opening, so several of them can be open for the state switch to
    // close.
    SetGroup(AlphaWindow::Instance(), 0);
    SetGroup(BetaWindow::Instance(), 1);
    SetGroup(GammaWindow::Instance(), 0);
    Mgr().OpenWindow<GammaWindow>();
    // Beta is opened between the two windows of group 0, so the manager has to skip it and still
    // reach Alpha behind it.
    Mgr().OpenWindow<BetaWindow>();
    Mgr().OpenWindow<AlphaWindow>();
    TakeLog();

    Mgr().CloseGroupWindow(0);
    // Without animations each window finishes closing before the next one starts, in the order
    // Gamma, Alpha. This order comes from the open list, not from the order of creation.
    EXPECT_EQ(TakeLog(), (Log{"GammaWindow.ClearMsg", "GammaWindow.OnPreClose", "GammaWindow.OnClose",
                              "AlphaWindow.ClearMsg", "AlphaWindow.OnPreClose", "AlphaWindow.OnClose"}));
    EXPECT_EQ(Mgr().openList, Log{"BetaWindow"});
    // No window belongs to group 4, so the call leaves the list as it was.
    Mgr().CloseGroupWindow(4);
    EXPECT_EQ(Mgr().openList, Log{"BetaWindow"});
}

class WindowOpenCountTest : public test::WindowTest {};

// The tip window adds nothing when it opens and takes nothing away when it closes. The count goes
// 0 with the tip alone, 2 with Alpha and Beta, 3 with Gamma, still 3 once the tip is closed, and 2
// after Gamma.
TEST_F(WindowOpenCountTest, TheTipWindowIsNotCounted) {
    EXPECT_EQ(Mgr().GetOpenCountWithoutTip(), 0);
    Mgr().OpenWindow<MsgTipWindow>();
    EXPECT_EQ(Mgr().GetOpenCountWithoutTip(), 0);
    Mgr().OpenWindow<AlphaWindow>();
    Mgr().OpenWindow<BetaWindow>();
    EXPECT_EQ(Mgr().GetOpenCountWithoutTip(), 2);
    Mgr().OpenWindow<GammaWindow>();
    EXPECT_EQ(Mgr().GetOpenCountWithoutTip(), 3);
    Mgr().CloseWindow<MsgTipWindow>();
    EXPECT_EQ(Mgr().GetOpenCountWithoutTip(), 3);
    Mgr().CloseWindow<GammaWindow>();
    EXPECT_EQ(Mgr().GetOpenCountWithoutTip(), 2);
}

class WindowEmptyCloseTest : public test::WindowTest {
protected:
    // Queues the press and the release at the same point and runs one frame, which handles both as
    // a click.
    void Click(Vec2 p) {
        engine.GetInput().QueueDown(p);
        engine.GetInput().QueueUp(p);
        engine.Frame(kStep);
    }
    // The screen is 540 x 960: the canvas centre, and the window's content 40 units (28.8 pixels) above it.
    static constexpr Vec2 kContent{270.f, 480.f + 28.8f};
};

TEST_F(WindowEmptyCloseTest, TheCloserSitsFirstUnderTheWindowWithTheWindowsCloseAsItsOnlyListener) {
    EmptyCloseWindow* window = EmptyCloseWindow::Instance();
    ASSERT_NE(window->emptyClose, nullptr);
    EXPECT_EQ(window->emptyClose->Name(), "EmptyClose");
    EXPECT_EQ(window->emptyClose->transform().Parent(), &window->transform());
    // The lowest sibling is drawn first, so the content lies above the closer and takes the
    // touches that land on it. At a higher index the closer would catch touches meant for the
    // content.
    EXPECT_EQ(window->emptyClose->transform().GetSiblingIndex(), 0) << "beneath the content";
    EXPECT_EQ(window->emptyClose->Layer(), window->gameObject().Layer());
    const Button* button = window->emptyClose->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    // A second listener would send the close request twice for a single touch.
    EXPECT_EQ(button->onClick.ListenerCount(), 1u);
    // Windows without the setting get no closer.
    EXPECT_EQ(AlphaWindow::Instance()->emptyClose, nullptr);
    EXPECT_EQ(AlphaWindow::Instance()->transform().Find("EmptyClose"), nullptr);
}

TEST_F(WindowEmptyCloseTest, ATouchBesideTheContentClosesTheWindowAndOneOnItDoesNot) {
    Mgr().OpenWindow<EmptyCloseWindow>();
    // The template opens this window over 0.2 seconds with scale and alpha. Waiting for the end
    // gives the content its full size before it is touched.
    Run(0.5f);
    EmptyCloseWindow* window = EmptyCloseWindow::Instance();
    Click(kContent);
    EXPECT_TRUE(window->hasOpen);
    // This point lies well away from the content near the middle of the screen, so the touch
    // reaches the closer behind it.
    Click({40.f, 100.f});
    // No further time is needed for this check, because the window counts as closed from the start
    // of its closing animation.
    EXPECT_FALSE(window->hasOpen);
    EXPECT_TRUE(Mgr().openList.empty());
}

}  // namespace
}  // namespace fry
