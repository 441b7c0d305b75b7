// Tests of the open and close animations: start and end values, unscaled time, interruptions.
#include <gtest/gtest.h>

#include "WindowTestFixture.h"
#include "platform/core/LogCapture.h"

namespace fry {
namespace {

using test::AlphaWindow;
using Log = std::vector<std::string>;

// Checks the open and close animations through the values they change on the window and the hooks
// that mark their beginning and end. The fixture creates Alpha first, gives it fixed positions and
// a duration of 0.3 seconds, and stops game time, so progress made by Run shows that unscaled time
// is used. Tests then choose the animation types, open or close through the manager, run part or
// all of the duration and compare position, scale, alpha and the hook log. Later tests interrupt
// one animation with the opposite call and check which parts stop, restart or carry on.
constexpr Vec3 kOpenPos{0.f, 50.f, 0.f};
// Where a Position opening starts and a Position close ends. It differs from kOpenPos so that a
// move that did not happen would show.
constexpr Vec3 kDefaultPos{0.f, -400.f, 0.f};

// What an animation touches, read off the window.
struct Look {
    Vec3 position;
    float scale;
    float alpha;
};

class WindowAnimTest : public test::WindowTest {
protected:
    // Creates the window before changing its settings, so they are in place for the first opening.
    // The log is emptied last, which removes the creation hook from what the tests see.
    void SetUp() override {
        alpha = AlphaWindow::Instance();
        ASSERT_NE(alpha, nullptr);
        WindowInfo& info = *alpha->windowInfo();
        info.openPos = kOpenPos;
        info.defaultPos = kDefaultPos;
        info.animTime = 0.3f;
        // Unscaled time: the animations run while the game is paused.
        engine.Time().SetTimeScale(0.f);
        TakeLog();
    }
    void SetAnims(OpenAnimType open, OpenAnimType close) {
        alpha->windowInfo()->openAnimType = open;
        alpha->windowInfo()->closeAnimType = close;
    }
    // Reads the x scale alone, which stands for the whole scale in these tests, and takes alpha
    // from the canvas group.
    Look Now() const {
        return {alpha->transform().LocalPosition(), alpha->transform().LocalScale().x,
                alpha->canvasGroup->alpha};
    }

    AlphaWindow* alpha = nullptr;
};

struct AnimCase {
    const char* name;
    OpenAnimType type;
    Look start;  // open: right after the opening call; close: right after the closing call
    Look end;
};

// Uses expectations that do not stop the test, so one run reports each of the three values that is
// wrong, labelled with the moment it was read.
void ExpectLook(const Look& actual, const Look& expected, const char* when) {
    EXPECT_EQ(actual.position, expected.position) << when;
    EXPECT_FLOAT_EQ(actual.scale, expected.scale) << when;
    EXPECT_FLOAT_EQ(actual.alpha, expected.alpha) << when;
}

class WindowOpenAnimTest : public WindowAnimTest, public ::testing::WithParamInterface<AnimCase> {};

TEST_P(WindowOpenAnimTest, StartsFromItsStartValuesAndRunsOnOpenOnlyAtTheEnd) {
    const AnimCase& c = GetParam();
    SetAnims(c.type, OpenAnimType::None);
    Mgr().OpenWindow<AlphaWindow>();
    ExpectLook(Now(), c.start, "start");
    EXPECT_TRUE(alpha->tweener.IsActive());
    // Half of the 0.3 seconds, so the opening hooks have run but OnOpen must still be waiting.
    Run(0.15f);
    EXPECT_EQ(TakeLog(), (Log{"AlphaWindow.OnPreOpen", "AlphaWindow.InitMsg"})) << "still animating";
    // Brings the total to 0.45 seconds, past the end of the animation.
    Run(0.3f);
    ExpectLook(Now(), c.end, "end");
    EXPECT_EQ(TakeLog(), Log{"AlphaWindow.OnOpen"});
    EXPECT_FALSE(alpha->tweener.IsActive()) << "cleared when it completed";
}

// Each row changes just the values its type animates and leaves the others at their open state.
// Position goes from y -400 to 50 with scale and alpha at 1, while Scale stays at y 50 and grows
// from 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    WindowAnimTypes, WindowOpenAnimTest,
    ::testing::Values(AnimCase{"Position", OpenAnimType::Position, {kDefaultPos, 1, 1}, {kOpenPos, 1, 1}},
                      AnimCase{"Scale", OpenAnimType::Scale, {kOpenPos, 0, 1}, {kOpenPos, 1, 1}},
                      AnimCase{"Alpha", OpenAnimType::Alpha, {kOpenPos, 1, 0}, {kOpenPos, 1, 1}},
                      AnimCase{
                          "ScaleAndAlpha", OpenAnimType::ScaleAndAlpha, {kOpenPos, 0, 0}, {kOpenPos, 1, 1}}),
    [](const auto& c) { return std::string(c.param.name); });

class WindowCloseAnimTest : public WindowAnimTest, public ::testing::WithParamInterface<AnimCase> {};

TEST_P(WindowCloseAnimTest, RunsToItsEndValuesThenOnCloseHidesTheWindow) {
    const AnimCase& c = GetParam();
    // Opening without an animation puts the window in its full open state at once, so the start
    // values checked belong to the close alone.
    SetAnims(OpenAnimType::None, c.type);
    Mgr().OpenWindow<AlphaWindow>();
    TakeLog();
    Mgr().CloseWindow<AlphaWindow>();
    ExpectLook(Now(), c.start, "start");
    Run(0.15f);
    EXPECT_EQ(TakeLog(), (Log{"AlphaWindow.ClearMsg", "AlphaWindow.OnPreClose"}));
    // The window has to stay active while the close runs, or the animation could not be seen.
    EXPECT_TRUE(alpha->gameObject().ActiveSelf());
    Run(0.3f);
    // The end values remain on the hidden window, so the next opening has to reset them.
    ExpectLook(Now(), c.end, "end");
    EXPECT_EQ(TakeLog(), Log{"AlphaWindow.OnClose"});
    EXPECT_FALSE(alpha->gameObject().ActiveSelf());
}

// The opening's rows with start and end exchanged.
INSTANTIATE_TEST_SUITE_P(
    WindowAnimTypes, WindowCloseAnimTest,
    ::testing::Values(AnimCase{"Position", OpenAnimType::Position, {kOpenPos, 1, 1}, {kDefaultPos, 1, 1}},
                      AnimCase{"Scale", OpenAnimType::Scale, {kOpenPos, 1, 1}, {kOpenPos, 0, 1}},
                      AnimCase{"Alpha", OpenAnimType::Alpha, {kOpenPos, 1, 1}, {kOpenPos, 1, 0}},
                      AnimCase{
                          "ScaleAndAlpha", OpenAnimType::ScaleAndAlpha, {kOpenPos, 1, 1}, {kOpenPos, 0, 0}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(WindowAnimTest, CustomHasNoAnimationItsHookRunsAtOnceAndItIsReported) {
    SetAnims(OpenAnimType::Custom, OpenAnimType::Custom);
    LogCapture cap;
    Mgr().OpenWindow<AlphaWindow>();
    // OnOpen is in the log without any time having run, so an unsupported type still completes the
    // opening instead of leaving the window waiting.
    EXPECT_EQ(TakeLog(), (Log{"AlphaWindow.OnPreOpen", "AlphaWindow.InitMsg", "AlphaWindow.OnOpen"}));
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "未实现"));
    // Cleared so that the second match can come from the close alone.
    cap.Clear();
    Mgr().CloseWindow<AlphaWindow>();
    EXPECT_EQ(TakeLog(), (Log{"AlphaWindow.ClearMsg", "AlphaWindow.OnPreClose", "AlphaWindow.OnClose"}));
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "未实现"));
    EXPECT_FALSE(alpha->gameObject().ActiveSelf());
}

TEST_F(WindowAnimTest, WithoutAnOpenAnimationOnOpenRunsBeforeTheMaskIsPlaced) {
    alpha->windowInfo()->mask = true;
    SetAnims(OpenAnimType::None, OpenAnimType::None);
    Mgr().OpenWindow<AlphaWindow>();
    EXPECT_EQ(TakeLog().back(), "AlphaWindow.OnOpen") << "inside the opening call";
    // The flag holds what OnOpen saw and the pointer holds the state after the call. False
    // together with a mask that is now there shows that the hook ran first.
    EXPECT_FALSE(alpha->maskAtOpen);
    EXPECT_NE(alpha->mask, nullptr);

    // With an animation the mask is there from the first frame, long before OnOpen.
    Mgr().CloseWindow<AlphaWindow>();
    SetAnims(OpenAnimType::Scale, OpenAnimType::None);
    Mgr().OpenWindow<AlphaWindow>();
    EXPECT_NE(alpha->mask, nullptr);
    // Longer than the 0.3 second animation, so OnOpen has run and recorded that the mask was
    // already there.
    Run(0.5f);
    EXPECT_TRUE(alpha->maskAtOpen);
}

struct InterruptCase {
    const char* name;
    OpenAnimType type;
};

class WindowCloseDuringOpenTest : public WindowAnimTest,
                                  public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(WindowCloseDuringOpenTest, TheOpeningNeverEndsAndTheCloseStartsFromWhatWasReached) {
    const OpenAnimType type = GetParam().type;
    SetAnims(type, type);
    Mgr().OpenWindow<AlphaWindow>();
    // A third of the duration, which leaves the animated value strictly between its start and its
    // end.
    Run(0.1f);
    // Has to be read before the close, because a Position close sets the position anew.
    const Look reached = Now();
    Mgr().CloseWindow<AlphaWindow>();
    const Look closing = Now();
    if (type == OpenAnimType::Position) {
        EXPECT_EQ(closing.position, kOpenPos) << "a Position close starts from openPos";
    } else {
        ExpectLook(closing, reached, "the close starts where the opening stopped");
        // Picks the value that this type animates, as the other one stays at 1 and would tell
        // nothing.
        const float reachedValue = type == OpenAnimType::Scale ? reached.scale : reached.alpha;
        EXPECT_GT(reachedValue, 0.f);
        EXPECT_LT(reachedValue, 1.f);
        engine.Frame(kStep);
        const float next = type == OpenAnimType::Scale ? Now().scale : Now().alpha;
        // A close that first jumped back to the full value would still be near 1 after a single
        // frame, above the value reached.
        EXPECT_LT(next, reachedValue) << "on its way down from there";
    }
    // Enough time for the opening to have finished as well, so the missing OnOpen shows that it
    // was stopped and not just late.
    Run(0.5f);
    const Log log = TakeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "AlphaWindow.OnOpen"), 0);
    EXPECT_EQ(log.back(), "AlphaWindow.OnClose");
}

INSTANTIATE_TEST_SUITE_P(WindowAnimTypes, WindowCloseDuringOpenTest,
                         ::testing::Values(InterruptCase{"Position", OpenAnimType::Position},
                                           InterruptCase{"Scale", OpenAnimType::Scale},
                                           InterruptCase{"Alpha", OpenAnimType::Alpha}),
                         [](const auto& c) { return std::string(c.param.name); });

struct ReopenCase {
    const char* name;
    OpenAnimType openType;
    float scaleAfterReopen;  // the reset's 1, or the open animation's own start value
};

class WindowReopenDuringCloseTest : public WindowAnimTest,
                                    public ::testing::WithParamInterface<ReopenCase> {};

TEST_P(WindowReopenDuringCloseTest, TheCloseNeverEndsTheWindowIsResetAndTheMaskPlacedAgain) {
    alpha->windowInfo()->mask = true;
    // The first opening has no animation, so the window is fully open before the animated close
    // begins.
    SetAnims(OpenAnimType::None, OpenAnimType::Scale);
    Mgr().OpenWindow<AlphaWindow>();
    MaskItemView* firstMask = alpha->mask;
    ASSERT_NE(firstMask, nullptr);
    Mgr().CloseWindow<AlphaWindow>();
    // Stops the close after a third of its time, with the scale already below 1 as asserted below.
    Run(0.1f);
    alpha->transform().SetLocalPosition(Vec3(7.f));  // moved meanwhile
    ASSERT_LT(Now().scale, 1.f);
    TakeLog();

    // The open type is switched while the window is closing, and the reopening reads the new
    // setting.
    SetAnims(GetParam().openType, OpenAnimType::Scale);
    Mgr().OpenWindow<AlphaWindow>();
    EXPECT_EQ(Now().position, kOpenPos);
    // With None the reset to 1 is what remains, while with Scale the animation then sets its own
    // start value of 0.
    EXPECT_FLOAT_EQ(Now().scale, GetParam().scaleAfterReopen);
    EXPECT_FLOAT_EQ(Now().alpha, 1.f);
    // The old mask was freed and the first free one, the same, placed again directly beneath.
    EXPECT_EQ(alpha->mask, firstMask);
    EXPECT_EQ(Mgr().maskItemViewList.size(), 1u);
    EXPECT_EQ(firstMask->State, UIMaskState::Use);
    // Sibling indexes in the panel are compared, so a sum of one means that no other window lies
    // between the mask and its window.
    EXPECT_EQ(firstMask->ItemGO()->transform().GetSiblingIndex() + 1, Index(alpha));
    EXPECT_TRUE(firstMask->ItemGO()->ActiveSelf());

    // Longer than both the rest of the old close and a full reopening, so a close that had
    // survived would have logged OnClose and hidden the window by now.
    Run(0.6f);
    const Log log = TakeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "AlphaWindow.OnClose"), 0) << "the close never completed";
    EXPECT_EQ(std::count(log.begin(), log.end(), "AlphaWindow.OnOpen"), 1);
    EXPECT_TRUE(alpha->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Now().scale, 1.f);
    EXPECT_EQ(alpha->mask, firstMask);
}

INSTANTIATE_TEST_SUITE_P(WindowAnimTypes, WindowReopenDuringCloseTest,
                         ::testing::Values(ReopenCase{"None", OpenAnimType::None, 1.f},
                                           ReopenCase{"Scale", OpenAnimType::Scale, 0.f}),
                         [](const auto& c) { return std::string(c.param.name); });

// ScaleAndAlpha runs its scale and its fade separately, and the close stops the scale but not the
// fade. The fade has reached a third at 0.1 seconds and keeps rising to 1 while the close brings
// the scale to 0. A change that stops both would leave alpha below 1 here.
TEST_F(WindowAnimTest, TheFadeOfScaleAndAlphaIsNotStoppedByTheNextClosing) {
    SetAnims(OpenAnimType::ScaleAndAlpha, OpenAnimType::Scale);
    Mgr().OpenWindow<AlphaWindow>();
    Run(0.1f);
    ASSERT_LT(Now().alpha, 1.f);
    // This close is of type Scale and does not touch alpha, so the later value of 1 can come from
    // the opening's fade alone.
    Mgr().CloseWindow<AlphaWindow>();
    Run(0.5f);
    EXPECT_FLOAT_EQ(Now().alpha, 1.f) << "the opening's fade ran to its end";
    EXPECT_FLOAT_EQ(Now().scale, 0.f);
    EXPECT_EQ(TakeLog().back(), "AlphaWindow.OnClose");
}

}  // namespace
}  // namespace fry
