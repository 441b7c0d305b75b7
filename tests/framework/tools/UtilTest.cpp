// Tests of the scene helpers and the flying arc.
#include "framework/tools/Util.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "framework/assets/LocalAssetMgr.h"
#include "framework/core/Singleton.h"
#include "framework/tools/EMath.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/PngIo.h"
#include "platform/core/LogCapture.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace fry {
namespace {

// Calls the scene helpers on objects built in a new Scene and reads those objects back, then
// checks the flying arc by its numbers. Two empty component types let a lookup tell a wanted
// component from another kind. The widget tests share a fixture that withdraws the asset store and
// destroys the singletons, because the sprite test writes a picture to a temporary folder and
// loads it through a store of its own. Null targets are passed in several tests to pin that they
// are tolerated.
class Marker : public Component {};
class Other : public Component {};

TEST(UtilTest, GetChildControlFollowsThePathBelowTheObject) {
    Scene scene;
    GameObject* root = scene.CreateGameObject("Win_Map");
    GameObject* panel = scene.CreateGameObject("Panel", &root->transform());
    GameObject* button = scene.CreateGameObject("Btn_Close", &panel->transform());
    Marker* marker = button->AddComponent<Marker>();
    EXPECT_EQ(Util::GetChildControl<Marker>(root, "Panel/Btn_Close"), marker);
    EXPECT_EQ(Util::GetChildControl<Marker>(marker, "Panel/Btn_Close"), nullptr);  // path is below the object
    EXPECT_EQ(Util::GetChildControl<Marker>(root, "Panel/Missing"), nullptr);
    // The object is there but has no Other, which gives null just as a missing path does.
    EXPECT_EQ(Util::GetChildControl<Other>(root, "Panel/Btn_Close"), nullptr);
    // The cast picks the overload: a bare nullptr would fit a GameObject as well as a component.
    EXPECT_EQ(Util::GetChildControl<Marker>(static_cast<GameObject*>(nullptr), "Panel"), nullptr);
}

TEST(UtilTest, AddMissingComponentAddsOnlyWhenAbsent) {
    Scene scene;
    GameObject* go = scene.CreateGameObject("Launch");
    Marker* first = Util::AddMissingComponent<Marker>(go);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Util::AddMissingComponent<Marker>(go), first);
    // Given a component, the helper works on the object that carries it, so it finds the same
    // Marker again.
    EXPECT_EQ(Util::AddMissingComponent<Marker>(first), first);
    // Three calls must have left one component, not three.
    EXPECT_EQ(go->GetComponents<Marker>().size(), 1u);
    EXPECT_EQ(Util::AddMissingComponent<Marker>(static_cast<GameObject*>(nullptr)), nullptr);
}

TEST(UtilTest, SingleCoordinateSettersKeepTheOthers) {
    Scene scene;
    Transform& t = scene.CreateGameObject("Node")->transform();
    t.SetLocalPosition(Vec3(1, 2, 3));
    Util::SetPosY(&t, 9);
    EXPECT_EQ(t.LocalPosition(), Vec3(1, 9, 3));
    Util::SetPosX(&t, -1);
    Util::SetPosZ(&t, 0);
    EXPECT_EQ(t.LocalPosition(), Vec3(-1, 9, 0));
    // Turning about y and then x must keep the first angle. Angles are compared with a tolerance,
    // whereas the positions above must match exactly.
    Util::SetRotY(&t, 90);
    Util::SetRotX(&t, 30);
    const Vec3 e = t.LocalEulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3f);
    EXPECT_NEAR(e.y, 90, 1e-3f);
    EXPECT_NEAR(e.z, 0, 1e-3f);
    Util::SetScale(&t, 2);
    EXPECT_EQ(t.LocalScale(), Vec3(2));
    Util::SetPosX(nullptr, 1);  // nothing to move: no effect, no crash
}

class UtilWidgetTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The sprite test's store is a local that is already gone by now, so the pointer is
        // withdrawn before anything else runs.
        LocalAssetMgr::SetAssetStore(nullptr);
        ISingleton::DestroyAllForTests();
    }
    Scene m_scene;
};

TEST_F(UtilWidgetTest, TextsGoThroughTheTextTableAndSlots) {
    Text* label = m_scene.CreateGameObject("Label")->AddComponent<Text>();
    // No text table is loaded, so a key shows as itself.
    Util::SetText(label, std::string("Tap to collect"));
    EXPECT_EQ(label->text, "Tap to collect");
    Util::SetText(label, std::string());
    EXPECT_EQ(label->text, "");
    // Each slot takes the argument at its index, and the float is written without padding zeros.
    Util::SetTextFormat(label, "{0} of {1}", 2, 3.5f);
    EXPECT_EQ(label->text, "2 of 3.5");
    // The float prints as the short 0.1, not as the longer decimal value it really holds.
    Util::SetText(label, 0.1f);
    EXPECT_EQ(label->text, "0.1");
    Util::SetText(label, std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{1},
                                                     std::chrono::day{5}});
    // Month and day are written without leading zeros.
    EXPECT_EQ(label->text, "2026-1-5");
    Util::SetText(static_cast<Text*>(nullptr), std::string("x"));  // no label: nothing happens
}

TEST_F(UtilWidgetTest, SetSpriteLoadsFromTheAtlasAndCanTakeTheNativeSize) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("fryline-util-" + std::to_string(getpid()));
    // The folders mirror the later call: atlas Icons and sprite coin lead to Atlas/Icons/coin.png.
    std::filesystem::create_directories(root / "Atlas" / "Icons");
    Image picture;
    picture.width = 3;
    picture.height = 2;
    // Four bytes per pixel, so 3 by 2 pixels need 24. The unequal sides would reveal width and
    // height being swapped.
    picture.rgba.assign(3 * 2 * 4, 255);
    ASSERT_TRUE(SavePng((root / "Atlas" / "Icons" / "coin.png").string(), picture));
    AssetStore store(root.string(), nullptr);
    LocalAssetMgr::SetAssetStore(&store);

    GameObject* go = m_scene.CreateGameObject("Icon");
    RectTransform* rect = go->AddComponent<RectTransform>();
    // The anchors start apart so that taking the native size has something to change.
    rect->anchorMin = Vec2(0.2f, 0.3f);
    rect->anchorMax = Vec2(0.8f, 0.9f);
    UIImage* image = go->AddComponent<UIImage>();
    Util::SetSprite(image, "coin", "Icons", true);
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(rect->sizeDelta, Vec2(3, 2));
    // Taking the native size also moves the upper anchor onto the lower one, so the rectangle no
    // longer stretches between them.
    EXPECT_EQ(rect->anchorMax, Vec2(0.2f, 0.3f));

    LogCapture cap;
    // A missing sprite clears the image instead of leaving the coin on it. The size stays 3 by 2,
    // as the last argument is false.
    Util::SetSprite(image, "none", "Icons", false);
    EXPECT_EQ(image->GetSprite(), nullptr);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Sprite is null Icons/none"));
    EXPECT_EQ(rect->sizeDelta, Vec2(3, 2));
    std::filesystem::remove_all(root);
}

TEST_F(UtilWidgetTest, AlphaAndColourAreReplacedSeparately) {
    UIImage* image = m_scene.CreateGameObject("Face")->AddComponent<UIImage>();
    image->color = Color(0.1f, 0.2f, 0.3f, 0.4f);
    Util::SetAlpha(image, 0.9f);
    EXPECT_EQ(image->color, Color(0.1f, 0.2f, 0.3f, 0.9f));
    // The colour passed in has alpha 0, which must be ignored: the 0.9 set before stays.
    Util::SetRGB(image, Color(1, 0, 1, 0));
    EXPECT_EQ(image->color, Color(1, 0, 1, 0.9f));
}

TEST_F(UtilWidgetTest, PointerListenersAreAddedAndRemovedPerEvent) {
    EventTrigger* trigger = m_scene.CreateGameObject("Area")->AddComponent<EventTrigger>();
    int clicks = 0, downs = 0;
    // The returned number is kept because RemoveListener needs it, together with the event type,
    // to find this listener.
    const int click = Util::AddListener(trigger, EventTriggerType::PointerClick,
                                        [&](const PointerEventData&) { ++clicks; });
    Util::AddListener(trigger, EventTriggerType::PointerDown, [&](const PointerEventData&) { ++downs; });
    const PointerEventData data;
    trigger->OnPointerClick(data);
    trigger->OnPointerDown(data);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    Util::RemoveListener(trigger, EventTriggerType::PointerClick, click);
    // Both events are sent again: the click count must stay at 1, while the other event's listener
    // still answers.
    trigger->OnPointerClick(data);
    trigger->OnPointerDown(data);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 2);
    // Without a trigger there is nothing to register, and 0 is returned in place of a listener's
    // number.
    EXPECT_EQ(Util::AddListener(nullptr, EventTriggerType::PointerUp, [](const PointerEventData&) {}), 0);
}

TEST(EMathTest, ParabolaPeaksAtHeightHalfWayAndClampsOnlyTheLine) {
    const Vec3 start(0, 1, 0), end(4, 3, 8);
    EXPECT_EQ(EMath::Parabola(start, end, 2, 0), start);
    EXPECT_EQ(EMath::Parabola(start, end, 2, 1), end);
    // Half way, the straight line is at (2, 2, 4) and the arc adds its full height of 2 to y. The
    // arc term is 4 * height * t * (1 - t), which is zero at both ends and -6 at t = 1.5.
    EXPECT_EQ(EMath::Parabola(start, end, 2, 0.5f), Vec3(2, 4, 4));
    // Past the end the line stays at the end, while the arc term keeps going down.
    EXPECT_EQ(EMath::Parabola(start, end, 2, 1.5f), Vec3(4, 3 - 6, 8));
    // The flat overload lifts y in the same way: the line is at (1, 1) and the height adds 1.
    EXPECT_EQ(EMath::Parabola(Vec2(0, 0), Vec2(2, 2), 1, 0.5f), Vec2(1, 2));
}

}  // namespace
}  // namespace fry
