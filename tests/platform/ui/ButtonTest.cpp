// Tests of buttons and pointer triggers driven through the input queue: clicks, releases elsewhere, the
// pressed and disabled tints, bubbling to the parent's button, and listener lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/UIEvent.h"

namespace fry {
namespace {

// Drives one button with queued pointer events and checks what its listeners hear and what colour
// it draws. SetUp puts a 200 x 100 button at the centre of a canvas and gives it a listener that
// counts into clicks. A test calls Frame to run an input step, then reads clicks or draws the
// scene again through DrawnColour. The input object lives as long as the test, so a press in one
// Frame stays held until a later Frame queues the release. The last two tests use UIEvent alone,
// with no scene.
class ButtonTest : public test::UiTest {
protected:
    void SetUp() override {
        canvas = MakeCanvas("Canvas");
        image = MakeImage("Button", canvas, {200, 100}, {0, 0}, Color(1.f, 0.5f, 0.25f, 1.f));
        button = image->gameObject().AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    // One frame of the input step with these events queued.
    void Frame(std::initializer_list<std::pair<char, Vec2>> events) {
        // Events are queued in the order given, so a press and its release can share one frame. A
        // letter other than d, m or u queues nothing.
        for (const auto& [kind, p] : events) {
            if (kind == 'd') input.QueueDown(p);
            if (kind == 'm') input.QueueMove(p);
            if (kind == 'u') input.QueueUp(p);
        }
        // The queue must be filled before this call, so that ProcessInput sees the events in the
        // same frame.
        input.BeginFrame();
        ui.SetScreenSize(kWidth, kHeight);
        ui.ProcessInput(scene, input);
    }
    // Takes the first vertex of the first batch, which is the button's own image as long as
    // nothing is drawn before it. With an empty scene the at calls throw and the test fails.
    Color DrawnColour() {
        const auto lists = Draw();
        return lists.at(0).batches.at(0).vertices.at(0).color;
    }
    // The button reaches 100 pixels to each side of the centre, so 300 to the right is well clear
    // of it.
    Vec2 Outside() const { return Centre() + Vec2(300, 0); }

    Input input;
    GameObject* canvas = nullptr;
    UIImage* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, PressAndReleaseOverItClicksOnRelease) {
    Frame({{'d', Centre()}});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(ui.IsPointerOverUI());
    Frame({{'u', Centre() + Vec2(50, 20)}});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressAndReleaseInOneFrameClicks) {
    Frame({{'d', Centre()}, {'u', Centre()}});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NoClickWhenPressOrReleaseIsElsewhere) {
    Frame({{'d', Centre()}});
    Frame({{'m', Outside()}, {'u', Outside()}});
    EXPECT_EQ(clicks, 0);
    // The reverse case: a press that began off the button must not become a click when the pointer
    // is released over it.
    Frame({{'d', Outside()}});
    EXPECT_FALSE(ui.IsPointerOverUI());
    Frame({{'m', Centre()}, {'u', Centre()}});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, NotInteractableOrInANonInteractableGroupTakesNoClick) {
    button->interactable = false;
    Frame({{'d', Centre()}, {'u', Centre()}});
    EXPECT_EQ(clicks, 0);
    button->interactable = true;
    // The group sits on the canvas, an ancestor of the button, so it blocks the click although the
    // button's own flag is on again.
    canvas->AddComponent<CanvasGroup>()->interactable = false;
    Frame({{'d', Centre()}, {'u', Centre()}});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ClickOnAChildGraphicReachesTheParentsButton) {
    UIImage* icon = MakeImage("Icon", &image->gameObject(), {50, 50});
    // Makes sure the icon really covers the button here; otherwise the click could reach the
    // button directly and prove nothing about bubbling.
    ASSERT_EQ(HitAt(Centre()), &icon->gameObject());
    Frame({{'d', Centre()}, {'u', Centre()}});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressedLooksDarkerUntilReleasedOrDraggedOff) {
    const Color normal = DrawnColour();
    EXPECT_EQ(normal, Color(1.f, 0.5f, 0.25f, 1.f));
    Frame({{'d', Centre()}});
    const Color pressed = DrawnColour();
    // The pressed tint multiplies red, green and blue by 0.8 and leaves alpha alone: 1, 0.5, 0.25
    // become 0.8, 0.4, 0.2.
    EXPECT_NEAR(pressed.r, 0.8f, 1e-5f);
    EXPECT_NEAR(pressed.g, 0.4f, 1e-5f);
    EXPECT_NEAR(pressed.b, 0.2f, 1e-5f);
    EXPECT_NEAR(pressed.a, 1.f, 1e-5f);
    // The field keeps the colour the game set: the tint is applied when drawing.
    EXPECT_EQ(image->color, normal);
    Frame({{'m', Outside()}});
    EXPECT_EQ(DrawnColour(), normal);
    Frame({{'m', Centre()}});
    EXPECT_NEAR(DrawnColour().r, 0.8f, 1e-5f);
    Frame({{'u', Centre()}});
    EXPECT_EQ(DrawnColour(), normal);
}

TEST_F(ButtonTest, NotInteractableLooksDisabled) {
    button->interactable = false;
    const Color c = DrawnColour();
    EXPECT_NEAR(c.r, 200.f / 255.f, 1e-5f);
    EXPECT_NEAR(c.a, 0.5f, 1e-5f);
    // Without a transition the image draws in its own colour, even though the button is still not
    // interactable.
    button->transition = ButtonTransition::None;
    EXPECT_EQ(DrawnColour(), image->color);
}

TEST_F(ButtonTest, TintGoesToTheNamedChildGraphic) {
    UIImage* face = MakeImage("Face", &image->gameObject(), {50, 50}, {}, Color(1.f));
    button->targetGraphic = "Face";
    Frame({{'d', Centre()}});
    const auto lists = Draw();
    const auto& v = lists.at(0).batches.at(0).vertices;
    // Two quads of six vertices: the parent's image comes first, at 0 to 5, and the face follows
    // at 6 to 11.
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0].color, image->color);     // the button's own image is untouched
    EXPECT_NEAR(v[6].color.r, 0.8f, 1e-5f);  // the face is tinted
    (void)face;
}

TEST_F(ButtonTest, TriggerSeesEnterDownUpClickExitInOrder) {
    auto* trigger = image->gameObject().AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    trigger->onPointerEnter.AddListener([&](const PointerEventData&) { seen.push_back("enter"); });
    trigger->onPointerExit.AddListener([&](const PointerEventData&) { seen.push_back("exit"); });
    trigger->onPointerDown.AddListener([&](const PointerEventData& d) {
        seen.push_back("down");
        EXPECT_EQ(d.pointerPress, &image->gameObject());
    });
    trigger->onPointerUp.AddListener([&](const PointerEventData&) { seen.push_back("up"); });
    trigger->onPointerClick.AddListener([&](const PointerEventData&) { seen.push_back("click"); });
    // No move is queued before the press, yet enter is still reported ahead of down.
    Frame({{'d', Centre()}, {'u', Centre()}});
    Frame({{'m', Outside()}});
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
    EXPECT_EQ(clicks, 1);  // the button on the same object hears the same events
}

TEST_F(ButtonTest, ObjectDestroyedWhilePressedIsForgotten) {
    Frame({{'d', Centre()}});
    scene.Destroy(&image->gameObject());
    // Destroy alone only marks the object; the flush removes it while the pointer is still held.
    scene.FlushDestroyed();
    Frame({{'u', Centre()}});  // nothing left to tell, nothing breaks
    EXPECT_EQ(clicks, 0);
}

TEST(UIEventTest, ListenersAddRemoveAndRemoveAll) {
    UIEvent<> ev;
    std::string log;
    const int a = ev.AddListener([&] { log += "a"; });
    const int b = ev.AddListener([&] { log += "b"; });
    EXPECT_NE(a, b);
    ev.Invoke();
    EXPECT_EQ(log, "ab");
    EXPECT_TRUE(ev.RemoveListener(a));
    EXPECT_FALSE(ev.RemoveListener(a));
    ev.Invoke();
    EXPECT_EQ(log, "abb");
    ev.RemoveAllListeners();
    ev.Invoke();
    EXPECT_EQ(log, "abb");
    EXPECT_EQ(ev.ListenerCount(), 0u);
}

TEST(UIEventTest, ListenersChangedDuringInvokeTakeEffectSafely) {
    UIEvent<int> ev;
    std::vector<std::string> log;
    int second = 0;
    ev.AddListener([&](int v) {
        log.push_back("first " + std::to_string(v));
        // The id is captured by reference because second is assigned only after this listener has
        // been added.
        ev.RemoveListener(second);  // removed before its turn: not called
        ev.AddListener([&](int w) { log.push_back("late " + std::to_string(w)); });
    });
    second = ev.AddListener([&](int) { log.push_back("second"); });
    ev.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1"}));
    // The late listener added during the first call runs now. This call adds another one, which
    // has to wait for the next Invoke, so "late 2" appears once.
    ev.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "first 2", "late 2"}));
}

}  // namespace
}  // namespace fry
