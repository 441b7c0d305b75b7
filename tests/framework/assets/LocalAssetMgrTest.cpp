// Tests of asset loading by short name: the folders each loader reads and the fixed texts for missing assets.
#include "framework/assets/LocalAssetMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/ISingleton.h"
#include "platform/assets/AssetStore.h"
#include "platform/core/LogCapture.h"
#include "platform/scene/ComponentRegistry.h"

namespace fry {
namespace {

// Checks how short asset names become paths and what is logged when nothing is found there. The
// manager reads from a store set through a static pointer, so the fixture puts its own store in
// before a test and removes it afterwards. Loaders return null for a missing asset, except for
// tables, which go to a callback that then receives null.
class LocalAssetMgrTest : public ::testing::Test {
protected:
    void SetUp() override { LocalAssetMgr::SetAssetStore(&store); }
    void TearDown() override {
        // The pointer is static and would outlive this fixture's store, so it is cleared before
        // the store is destroyed.
        LocalAssetMgr::SetAssetStore(nullptr);
        ISingleton::DestroyAllForTests();
    }
    static LocalAssetMgr& Mgr() { return LocalAssetMgr::Instance(); }

    ComponentRegistry registry;
    // The store is given the registry's address, so the registry is declared first and destroyed
    // last.
    AssetStore store{FRYLINE_TEST_DATA, &registry};
};

// A case fills in either foundPath or error. An empty foundPath is what selects the checks for a
// missing template.
struct TemplateCase {
    const char* what;
    std::function<TemplatePtr()> load;
    std::string foundPath;  // the template's path, or empty when it is missing
    std::string error;      // the logged error when missing
};

// The folder comes from the loader: Load_UI puts "ui/Win_" before the name, Load_UITemplate
// "ui/Prefab/" and Load_Template "Prefab/". The last two share one error text, so only the path in
// it tells them apart.
std::vector<TemplateCase> TemplateCases() {
    return {
        {"window", [] { return LocalAssetMgr::Instance().Load_UI("AssetProbeWindow"); },
         "ui/Win_AssetProbeWindow", ""},
        {"missing window", [] { return LocalAssetMgr::Instance().Load_UI("Nope"); }, "",
         "Failed UIPrb_Local from ui/Win_Nope"},
        {"interface part", [] { return LocalAssetMgr::Instance().Load_UITemplate("AssetProbeMask"); },
         "ui/Prefab/AssetProbeMask", ""},
        {"missing interface part", [] { return LocalAssetMgr::Instance().Load_UITemplate("Nope"); }, "",
         "Failed Load_UIPrefab from ui/Prefab/Nope"},
        {"scene object", [] { return LocalAssetMgr::Instance().Load_Template("NPC/NPC_worker"); },
         "Prefab/NPC/NPC_worker", ""},
        {"missing scene object", [] { return LocalAssetMgr::Instance().Load_Template("NPC/Nope"); }, "",
         "Failed Load_UIPrefab from Prefab/NPC/Nope"},
    };
}

TEST_F(LocalAssetMgrTest, TemplateLoadersReadTheirFoldersAndLogAMissingTemplate) {
    for (const TemplateCase& c : TemplateCases()) {
        // A new capture for each case keeps the line counts below from including earlier cases.
        LogCapture cap;
        TemplatePtr t = c.load();
        if (c.foundPath.empty()) {
            EXPECT_EQ(t, nullptr) << c.what;
            EXPECT_TRUE(cap.Contains(LogLevel::Error, c.error)) << c.what;
            // Exactly one line: the layers below the loader must not report the same missing
            // template again.
            EXPECT_EQ(cap.Lines().size(), 1u) << c.what;
        } else {
            ASSERT_NE(t, nullptr) << c.what;
            EXPECT_EQ(t->path, c.foundPath) << c.what;
            EXPECT_EQ(cap.Lines().size(), 0u) << c.what;
        }
    }
}

TEST_F(LocalAssetMgrTest, SpritesComeFromTheirAtlasFolder) {
    LogCapture cap;
    SpritePtr sprite = Mgr().Load_UISprite("UI", "icon_gold");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size, Vec2(4.f, 2.f));
    EXPECT_EQ(Mgr().Load_UISprite("UI", "none"), nullptr);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Load_UISprite: sprite = Atlas/UI/none, failed!"));
    // Avatars have their own folder but share the sprite error text, so the log names
    // Load_UISprite here as well.
    EXPECT_EQ(Mgr().Load_Avatar("none"), nullptr);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Load_UISprite: sprite = Atlas/Avatar/none, failed!"));
}

TEST_F(LocalAssetMgrTest, TablesAreHandedToTheCallbackAtOnceOrNothingAfterTheError) {
    bool called = false;
    // The callback runs before Load_RefData returns. That is why it may capture locals by
    // reference and why the flag can be checked on the next line.
    Mgr().Load_RefData("units", [&](const TextAsset* asset) {
        called = true;
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->name, "units");
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test on the table's first two lines.
        EXPECT_EQ(asset->text.rfind("units\nUnitsID\tPart\n", 0), 0u);
    });
    EXPECT_TRUE(called);

    LogCapture cap;
    called = false;
    Mgr().Load_RefData("nothing", [&](const TextAsset* asset) {
        called = true;
        EXPECT_EQ(asset, nullptr);
        // Checked inside the callback to fix the order: the error is logged first, then null is
        // handed over.
        EXPECT_TRUE(cap.Contains(LogLevel::Error, "Failed Load_RefData from refdata/nothing"));
    });
    EXPECT_TRUE(called);
}

TEST_F(LocalAssetMgrTest, SoundsAreWavClipsReadOnceAndBrokenOrMissingOnesAreLogged) {
    LogCapture cap;
    AudioClipPtr click = Mgr().Load_Music("click");
    ASSERT_NE(click, nullptr);
    EXPECT_NEAR(click->Length(), 0.1f, 0.002f);
    EXPECT_EQ(click->Name(), "click");
    // Equal pointers show that the second call gives back the clip already read.
    EXPECT_EQ(Mgr().Load_Music("click"), click);
    EXPECT_NE(Mgr().Load_Music("click.wav"), nullptr);
    EXPECT_EQ(cap.Lines().size(), 0u);

    EXPECT_EQ(Mgr().Load_Music("none"), nullptr);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Failed Load_Music from Sound/none"));
    // A file that exists but cannot be read leaves two errors, the reason first checked by its
    // beginning and then the same text as for a missing sound.
    EXPECT_EQ(Mgr().Load_Music("broken"), nullptr);
    EXPECT_TRUE(cap.ContainsSubstring("Sound Sound/broken is not a readable WAV file: "));
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Failed Load_Music from Sound/broken"));
}

TEST_F(LocalAssetMgrTest, WithoutAnyAssetStoreEveryLoaderReportsItsAssetMissing) {
    // The assets asked for below are found by the other tests, so it is the absent store alone
    // that makes them missing.
    LocalAssetMgr::SetAssetStore(nullptr);
    LogCapture cap;
    EXPECT_EQ(Mgr().Load_Template("NPC/NPC_worker"), nullptr);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Failed Load_UIPrefab from Prefab/NPC/NPC_worker"));
    EXPECT_EQ(Mgr().Load_Music("click"), nullptr);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Failed Load_Music from Sound/click"));
    bool gotNothing = false;
    Mgr().Load_RefData("units", [&](const TextAsset* asset) { gotNothing = asset == nullptr; });
    EXPECT_TRUE(gotNothing);
}

}  // namespace
}  // namespace fry
