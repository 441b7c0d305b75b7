// Tests of the shipped interface templates and of the framework's component registration.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "framework/core/ISingleton.h"
#include "framework/window/FrameworkComponents.h"
#include "framework/window/GameOverWindow.h"
#include "framework/window/MainWindow.h"
#include "framework/window/UIRootTwoD.h"
#include "framework/window/WindowInfo.h"
#include "framework/window/WindowMgr.h"
#include "platform/assets/AssetStore.h"
#include "platform/core/LogCapture.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

namespace fry {
namespace {

// Loads the shipped templates into a real engine and checks the layout and behaviour that the
// window code depends on. The fixture registers the framework's components before a test
// instantiates a template, and drops the singletons when the test ends. The window test needs the
// interface root in the scene first, since windows are parented under its normal canvas. The last
// test runs without an engine and compares file contents, so tests that use the copied templates
// see the same interface as the shipped one.
EngineConfig ShippedConfig() {
    EngineConfig cfg;
    cfg.savePath = ":memory:";
    cfg.assetRoot = FRYLINE_ASSET_DIR;
    return cfg;
}

class WindowShippedTemplatesTest : public ::testing::Test {
protected:
    WindowShippedTemplatesTest() { RegisterFrameworkComponents(engine.Registry()); }
    // This body runs before the members are destroyed, so the singletons go while the engine still
    // exists.
    ~WindowShippedTemplatesTest() override { ISingleton::DestroyAllForTests(); }

    // Gives null when the template does not load, so callers assert on the result before using it.
    GameObject* Make(const char* path) {
        TemplatePtr t = engine.Assets().LoadTemplate(path);
        return t ? engine.GetScene().Instantiate(*t) : nullptr;
    }
    // Anchors from 0 to 1 with no size delta make the rectangle as large as its parent at any
    // resolution. The ASSERT leaves only this helper; the calling test carries on after it fails.
    static void ExpectFullScreen(const GameObject& go) {
        const RectTransform* rt = go.GetComponent<RectTransform>();
        ASSERT_NE(rt, nullptr);
        EXPECT_EQ(rt->anchorMin, Vec2(0.f));
        EXPECT_EQ(rt->anchorMax, Vec2(1.f));
        EXPECT_EQ(rt->sizeDelta, Vec2(0.f));
    }

    Engine engine{ShippedConfig()};
};

TEST_F(WindowShippedTemplatesTest, EveryFrameworkComponentTypeIsKnownByName) {
    for (const char* name : {"WindowInfo", "UIRootTwoD", "TandoGraphicRaycaster", "GameOverWindow",
                             "MainWindow", "AutoRecycleFX", "LangProxy"})
        EXPECT_NE(engine.Registry().Find(name), nullptr) << name;
}

TEST_F(WindowShippedTemplatesTest, TheFrameworkWindowsOpenAndCloseInTheNormalLayer) {
    LogCapture cap;
    ASSERT_NE(Make("ui/UIRoot"), nullptr);
    WindowMgr::Instance().OpenWindow<GameOverWindow>();
    WindowMgr::Instance().OpenWindow<MainWindow>();
    GameOverWindow* gameOver = GameOverWindow::Instance();
    MainWindow* main = MainWindow::Instance();
    ASSERT_NE(gameOver, nullptr);
    ASSERT_NE(main, nullptr);
    for (BaseWindow* window : {static_cast<BaseWindow*>(gameOver), static_cast<BaseWindow*>(main)}) {
        EXPECT_TRUE(window->hasOpen);
        EXPECT_TRUE(window->gameObject().ActiveSelf());
        EXPECT_EQ(window->transform().Parent(), &UIRootTwoD::Instance()->normalCanvas->transform());
        ExpectFullScreen(window->gameObject());
    }
    EXPECT_EQ(gameOver->WindowName(), "GameOverWindow");
    EXPECT_EQ(main->WindowName(), "MainWindow");
    gameOver->CloseWindow();
    EXPECT_FALSE(gameOver->gameObject().ActiveSelf());
    EXPECT_EQ(WindowMgr::Instance().openList, std::vector<std::string>{"MainWindow"});
    // The capture began before the root was made, so a warning or error logged while loading,
    // opening or closing also fails the test.
    EXPECT_EQ(cap.Count(LogLevel::Error), 0);
    EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
}

TEST_F(WindowShippedTemplatesTest, TheCloserIsAFullScreenTransparentButton) {
    GameObject* closer = Make("ui/Prefab/WindowClose");
    ASSERT_NE(closer, nullptr);
    ExpectFullScreen(*closer);
    const UIImage* image = closer->GetComponent<UIImage>();
    ASSERT_NE(image, nullptr);
    // Zero alpha hides the image, while the raycast target below still lets it receive clicks.
    EXPECT_FLOAT_EQ(image->color.a, 0.f);
    EXPECT_TRUE(image->raycastTarget);
    EXPECT_NE(closer->GetComponent<Button>(), nullptr);
}

TEST_F(WindowShippedTemplatesTest, TheMaskIsAFullScreenDimmerThatTakesThePointer) {
    GameObject* mask = Make("ui/Prefab/WindowMask");
    ASSERT_NE(mask, nullptr);
    ExpectFullScreen(*mask);
    const UIImage* image = mask->GetComponent<UIImage>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Vec3(image->color), Vec3(0.f));
    // Black at 0.6 alpha leaves 40 % of what is beneath: a white 1.0 shows as 0.4.
    EXPECT_NEAR(image->color.a, 0.6f, 0.05f);
    EXPECT_TRUE(image->raycastTarget);
}

// Binary mode keeps line endings as stored, so the comparison is exact. A file that cannot be
// opened reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(WindowTestDataTest, TheTestCopiesOfTheInterfaceTemplatesMatchTheShippedOnes) {
    for (const char* path : {"ui/UIRoot.json", "ui/Prefab/WindowClose.json", "ui/Prefab/WindowMask.json"}) {
        const std::string shipped = ReadFile(std::string(FRYLINE_ASSET_DIR) + "/" + path);
        // Without this check, a file missing from both directories would compare equal as two
        // empty strings.
        EXPECT_FALSE(shipped.empty()) << path;
        EXPECT_EQ(ReadFile(std::string(FRYLINE_TEST_DATA) + "/windows/" + path), shipped) << path;
    }
}

}  // namespace
}  // namespace fry
