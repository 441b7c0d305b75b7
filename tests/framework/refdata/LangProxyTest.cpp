// Tests of labels kept in the current text language.
#include "framework/refdata/LangProxy.h"

#include <gtest/gtest.h>

#include "framework/core/ISingleton.h"
#include "framework/core/Send.h"
#include "framework/refdata/D2TableMgr.h"
#include "framework/refdata/RefLanguage.h"
#include "platform/core/LogCapture.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

namespace fry {
namespace {

// The label tests share one two-row text table and start with English current. SetUp fills the
// static cacheMap and fixes the language, each test builds its own objects in the scene member,
// and TearDown puts the language back before it empties the table and drops the singletons.
class LangProxyTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogCapture quiet;
        RefLanguage::cacheMap.Clear();
        // The arguments 2 and 3 say that row 2 holds the column names and that records start at
        // row 3; row 1 is only a title.
        D2TableMgr::LoadByTable<std::string, RefLanguage>(
            RefLanguage::cacheMap,
            D2TableMgr::LoadTableByText("language", "texts\nKey\tCN\nStart\t开始\nShop\t商店\n", 2, 3));
        // This has to follow the load, because each loaded text row switches the current language
        // to the device's.
        RefLanguage::SetCurLang(SystemLanguage::English);
    }
    void TearDown() override {
        {
            LogCapture quiet;
            RefLanguage::SetCurLang(SystemLanguage::English);
        }
        RefLanguage::cacheMap.Clear();
        ISingleton::DestroyAllForTests();
    }
    Scene scene;
};

TEST_F(LangProxyTest, TheLabelShowsItsKeysTextAndFollowsLanguageChanges) {
    // Components added by code wake at once, before a key could be set: the label's own text is the key.
    GameObject* go = scene.CreateGameObject("Label");
    go->SetActive(false);
    go->AddComponent<Text>()->text = "Start";
    go->AddComponent<LangProxy>();
    // Waking happens here, with the text already in place, so the proxy can take "Start" as its
    // langKey.
    go->SetActive(true);
    Text* text = go->GetComponent<Text>();
    EXPECT_EQ(go->GetComponent<LangProxy>()->langKey, "Start");
    EXPECT_EQ(text->text, "Start");
    LogCapture quiet;
    RefLanguage::SetCurLang(SystemLanguage::ChineseSimplified);
    EXPECT_EQ(text->text, "开始");
    RefLanguage::SetCurLang(SystemLanguage::English);
    EXPECT_EQ(text->text, "Start");
}

TEST_F(LangProxyTest, ATemplateKeyWinsOverTheLabelsText) {
    GameObject* go = scene.CreateGameObject("Label");
    go->SetActive(false);
    go->AddComponent<Text>()->text = "placeholder";
    go->AddComponent<LangProxy>()->key = "Shop";
    LogCapture quiet;
    // The language changes while the object is still inactive, so the Chinese text below must come
    // from the proxy reading the current language as it wakes.
    RefLanguage::SetCurLang(SystemLanguage::Chinese);
    go->SetActive(true);
    EXPECT_EQ(go->GetComponent<LangProxy>()->langKey, "Shop");
    EXPECT_EQ(go->GetComponent<Text>()->text, "商店");
}

TEST_F(LangProxyTest, WithoutALabelItDoesNothingAndARemovedLabelIsNotTouched) {
    GameObject* bare = scene.CreateGameObject("Bare");
    LangProxy* lonely = bare->AddComponent<LangProxy>();
    EXPECT_EQ(lonely->txt, nullptr);
    EXPECT_EQ(Send::Instance().HandlerCount(SendType::LangChange), 0u);

    GameObject* go = scene.CreateGameObject("Label");
    go->AddComponent<Text>()->text = "Start";
    go->AddComponent<LangProxy>();
    EXPECT_EQ(Send::Instance().HandlerCount(SendType::LangChange), 1u);
    // Only the label goes; the proxy stays on the object. FlushDestroyed carries the removal out
    // now, so the next language change meets a proxy without its label.
    scene.Destroy(go->GetComponent<Text>());
    scene.FlushDestroyed();
    LogCapture quiet;
    RefLanguage::SetCurLang(SystemLanguage::Chinese);  // must not reach the removed label
    scene.DestroyImmediate(go);
    // Destroying the object must also take the proxy's handler out of Send, which brings the count
    // from 1 back to 0.
    EXPECT_EQ(Send::Instance().HandlerCount(SendType::LangChange), 0u);
    RefLanguage::SetCurLang(SystemLanguage::English);
}

TEST_F(LangProxyTest, TheProxyIsNamedInTemplatesWithItsKey) {
    ComponentRegistry registry;
    LangProxy::Register(registry);
    const ComponentTypeInfo* info = registry.Find("LangProxy");
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->FindField("key"), nullptr);
}

}  // namespace
}  // namespace fry
