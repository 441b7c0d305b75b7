// Tests of template copies: component fields, whole-tree waking, independent copies, copies of live objects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../core/VecMatchers.h"
#include "Recorder.h"
#include "platform/core/LogCapture.h"
#include "platform/scene/ComponentFields.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"

namespace fry {
namespace {

using test::EulerNear;
using test::VecNear;

// A stall's stock: one field of each kind that templates carry.
struct Stock : Component {
    // The defaults differ from the values in Stall(), so a field that was not set shows. A refused
    // value leaves this 1 in place.
    int count = 1;
    float price = 0.5f;
    std::string item = "none";
    Vec3 offset{0.f};
    Color tint{1.f};
    std::vector<int> levels;
    bool open = false;

    // What Awake saw, to prove the fields were set before it ran.
    int countAtAwake = -1;
    std::string itemAtAwake;
    // Stays at -1 if Awake has not run or found no child with stock.
    int childCountAtAwake = -1;  // the stock of the first child, found through the tree
    // Tells sleeping (0) from woken (1), and would show a second waking as 2.
    int awakes = 0;

protected:
    void Awake() override {
        ++awakes;
        countAtAwake = count;
        itemAtAwake = item;
        for (Transform* t : transform().Children())
            if (auto* s = t->gameObject().GetComponent<Stock>()) {
                // Reads the child's current count, not what the child saw in its own Awake, so the
                // result doesn't depend on which of the two wakes first. The loop stops at the
                // first child with stock, so the order of the children matters.
                childCountAtAwake = s->count;
                break;
            }
    }
};

struct Sign : Component {
    std::string text;
};

class TemplateInstantiate : public testing::Test {
protected:
    // The scene is given the registry's address before the types are registered in the body, which
    // works because the types are looked up later, when something is instantiated. The registry is
    // declared ahead of the scene, so it is built first and destroyed last.
    TemplateInstantiate() : scene(&registry) {
        // The members that Awake fills in are not registered. A copy therefore starts them from
        // their defaults, and what they hold afterwards comes from the copy's own Awake.
        registry.Register<Stock>("Stock")
            .Field("count", &Stock::count)
            .Field("price", &Stock::price)
            .Field("item", &Stock::item)
            .Field("offset", &Stock::offset)
            .Field("tint", &Stock::tint)
            .Field("levels", &Stock::levels)
            .Field("open", &Stock::open);
        registry.Register<Sign>("Sign").Field("text", &Sign::text);
    }

    TemplateComponent StockFields(nlohmann::json fields) const {
        TemplateComponent tc;
        // The type comes from this fixture's registry, so the template should be used only while
        // that registry lives.
        tc.type = registry.Find("Stock");
        tc.fields = std::move(fields);
        return tc;
    }

    // Stall (Stock: 7 fries) with children Counter (Stock: 42), Shelf (Stock: 3 buns; inactive) and Board
    // (Sign).
    Template Stall() const {
        Template t;
        t.root.name = "Stall";
        t.root.layer = 13;
        t.root.tag = "Shop";
        t.root.position = Vec3(1, 2, 3);
        t.root.rotation = math::QuatFromEuler(Vec3(0, 90, 0));
        t.root.scale = Vec3(2);
        t.root.components.push_back(StockFields({{"count", 7},
                                                 {"price", 1.25},
                                                 {"item", "fries"},
                                                 {"offset", {1, 2, 3}},
                                                 {"tint", "#FF000080"},
                                                 {"levels", {1, 2, 3}},
                                                 {"open", true}}));
        TemplateNode shelf;
        shelf.name = "Shelf";
        shelf.active = false;
        shelf.position = Vec3(0, 0, 1);
        // Sets two fields; the others keep the defaults of Stock.
        shelf.components.push_back(StockFields({{"count", 3}, {"item", "buns"}}));
        TemplateNode board;
        board.name = "Board";
        TemplateComponent sign;
        sign.type = registry.Find("Sign");
        sign.fields = {{"text", "Open!"}};
        board.components.push_back(sign);
        TemplateNode counter;
        counter.name = "Counter";
        counter.components.push_back(StockFields({{"count", 42}}));
        // Counter goes first so that the root's Awake meets its 42 before it meets the Shelf's 3.
        t.root.children = {counter, shelf, board};
        return t;
    }

    test::Journal journal;  // before the scene: its tear-down still writes here
    ComponentRegistry registry;
    Scene scene;
};

TEST_F(TemplateInstantiate, CopiesFieldsPlacementAndTree) {
    // The template is a temporary and is gone by the next line, so the checks below also show that
    // the object doesn't lean on it.
    GameObject* go = scene.Instantiate(Stall());
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->Name(), "Stall");
    EXPECT_EQ(go->Layer(), 13);
    EXPECT_TRUE(go->CompareTag("Shop"));
    EXPECT_THAT(go->transform().LocalPosition(), VecNear(Vec3(1, 2, 3), 1e-6f));
    EXPECT_THAT(go->transform().LocalEulerAngles(), EulerNear(Vec3(0, 90, 0), 1e-3f));
    EXPECT_THAT(go->transform().LocalScale(), VecNear(Vec3(2), 1e-6f));

    auto* s = go->GetComponent<Stock>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->count, 7);
    EXPECT_FLOAT_EQ(s->price, 1.25f);
    EXPECT_EQ(s->item, "fries");
    EXPECT_THAT(s->offset, VecNear(Vec3(1, 2, 3), 0.f));
    // The last two digits of "#FF000080" are the alpha: hexadecimal 80 is 128, out of 255.
    EXPECT_THAT(s->tint, VecNear(Color(1, 0, 0, 128 / 255.f), 1e-6f));
    EXPECT_THAT(s->levels, testing::ElementsAre(1, 2, 3));
    EXPECT_TRUE(s->open);

    // Shelf sits at (0, 0, 1) in its parent. Scaled by 2 that is (0, 0, 2), turned by 90 degrees
    // about y it is (2, 0, 0), and with the parent's (1, 2, 3) added it is (3, 2, 3).
    EXPECT_THAT(go->transform().Find("Shelf")->Position(), VecNear(Vec3(3, 2, 3), 1e-5f));
    EXPECT_EQ(go->transform().Find("Board")->gameObject().GetComponent<Sign>()->text, "Open!");
    EXPECT_EQ(go->transform().ChildCount(), 3);
    // Without a parent argument the copy becomes a root, at the end of the list.
    EXPECT_EQ(scene.Roots().back(), &go->transform());
}

TEST_F(TemplateInstantiate, AwakeSeesEveryFieldOfTheWholeTree) {
    GameObject* go = scene.Instantiate(Stall());
    auto* s = go->GetComponent<Stock>();
    EXPECT_EQ(s->awakes, 1);
    EXPECT_EQ(s->countAtAwake, 7);
    EXPECT_EQ(s->itemAtAwake, "fries");
    EXPECT_EQ(s->childCountAtAwake, 42);  // the child's fields were in place before the root woke
    EXPECT_EQ(go->transform().Find("Counter")->gameObject().GetComponent<Stock>()->awakes, 1);
}

TEST_F(TemplateInstantiate, InactiveNodesAreCopiedButSleepUntilActivated) {
    GameObject* go = scene.Instantiate(Stall());
    GameObject& shelf = go->transform().Find("Shelf")->gameObject();
    EXPECT_FALSE(shelf.ActiveSelf());
    auto* s = shelf.GetComponent<Stock>();
    EXPECT_EQ(s->awakes, 0);
    // The fields are filled in while the object sleeps, so that its first activation wakes it with
    // 3 and not with the default.
    EXPECT_EQ(s->count, 3);
    shelf.SetActive(true);
    EXPECT_EQ(s->awakes, 1);
    EXPECT_EQ(s->countAtAwake, 3);
}

TEST_F(TemplateInstantiate, UnderAnInactiveParentNothingWakes) {
    GameObject* holder = scene.CreateGameObject("Holder");
    holder->SetActive(false);
    // The parent is passed to Instantiate and not set afterwards: a copy made as a root would
    // already have woken by the time it was moved.
    GameObject* go = scene.Instantiate(Stall(), &holder->transform());
    EXPECT_EQ(go->transform().Parent(), &holder->transform());
    EXPECT_EQ(go->GetComponent<Stock>()->awakes, 0);
    // Lets an update pass while the tree is asleep. The count of 1 below then shows that the
    // waking came from the activation, and once.
    scene.UpdateComponents();
    holder->SetActive(true);
    EXPECT_EQ(go->GetComponent<Stock>()->awakes, 1);
    EXPECT_EQ(go->GetComponent<Stock>()->countAtAwake, 7);
}

TEST_F(TemplateInstantiate, CopiesShareNoStateWithEachOtherOrTheTemplate) {
    const Template t = Stall();
    GameObject* one = scene.Instantiate(t);
    GameObject* two = scene.Instantiate(t);
    auto* s1 = one->GetComponent<Stock>();
    auto* s2 = two->GetComponent<Stock>();
    ASSERT_NE(s1, s2);
    // A vector would give away shared storage: the 99 must turn up neither in the second copy nor
    // in the third.
    s1->levels.push_back(99);
    s1->count = 0;
    one->transform().SetLocalPosition(Vec3(50));
    one->transform().Find("Counter")->gameObject().SetName("Renamed");
    EXPECT_THAT(s2->levels, testing::ElementsAre(1, 2, 3));
    EXPECT_EQ(s2->count, 7);
    EXPECT_THAT(two->transform().LocalPosition(), VecNear(Vec3(1, 2, 3), 0.f));
    EXPECT_NE(two->transform().Find("Counter"), nullptr);
    // Made after the first copy was changed, so it would show any change that had leaked back into
    // the template.
    GameObject* three = scene.Instantiate(t);
    EXPECT_THAT(three->GetComponent<Stock>()->levels, testing::ElementsAre(1, 2, 3));
    EXPECT_NE(one->Handle(), two->Handle());
}

TEST_F(TemplateInstantiate, BadFieldValuesAreLoggedAndKeepTheDefault) {
    Template t;
    t.root.name = "Broken";
    // One value of the wrong kind, one unknown field, one array that is too short for a Vec3, and
    // one good value. A bad entry must spoil itself alone, so "item" still has to arrive.
    t.root.components.push_back(
        StockFields({{"count", "many"}, {"bogus", 1}, {"offset", {1, 2}}, {"item", "ok"}}));
    // Starts capturing just before Instantiate, so the count of errors below covers that call.
    LogCapture cap;
    GameObject* go = scene.Instantiate(t);
    auto* s = go->GetComponent<Stock>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->count, 1);
    EXPECT_THAT(s->offset, VecNear(Vec3(0), 0.f));
    EXPECT_EQ(s->item, "ok");
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "Component Stock has no field 'bogus' (object Broken)"));
    EXPECT_TRUE(cap.ContainsSubstring("Component Stock field 'count' on Broken: "));
    EXPECT_TRUE(cap.ContainsSubstring("Component Stock field 'offset' on Broken: "));
    // The errors are for 'count' and 'offset'; the unknown field is worth a warning only.
    EXPECT_EQ(cap.Count(LogLevel::Error), 2);
}

TEST_F(TemplateInstantiate, ComponentWithoutATypeIsSkipped) {
    Template t;
    t.root.name = "Odd";
    // A default TemplateComponent names no type. The component is left out, but the object itself
    // is still made.
    t.root.components.push_back(TemplateComponent{});
    GameObject* go = scene.Instantiate(t);
    EXPECT_TRUE(go->Components().empty());
}

class LiveCopy : public TemplateInstantiate {
protected:
    // A live stall that has been played with: fields, placement and tree differ from any template.
    GameObject* Live() {
        GameObject* go = scene.Instantiate(Stall());
        go->SetLayer(4);
        go->transform().SetLocalPosition(Vec3(-5, 0, 5));
        auto* s = go->GetComponent<Stock>();
        // Changed after the live object woke, so its own countAtAwake is still 7. This lets the
        // tests tell a fresh Awake in a copy from a copied value.
        s->count = 11;
        s->levels = {4};
        s->tint = Color(0, 0.5f, 1, 1);
        GameObject* extra = scene.CreateGameObject("Extra", &go->transform());
        // Switched off before anything is put below it, so the stock on Inner does not wake in the
        // original either.
        extra->SetActive(false);
        extra->AddComponent<Sign>()->text = "hidden";
        GameObject* inner = scene.CreateGameObject("Inner", &extra->transform());
        inner->AddComponent<Stock>()->count = 5;
        // Recorder is not in the registry, so a copy has to do without it. The fixture's journal
        // receives its lines.
        go->AddComponent<test::Recorder>(journal, "unregistered");
        return go;
    }
};

TEST_F(LiveCopy, DeepCopiesCurrentValuesAndInactiveChildren) {
    GameObject* live = Live();
    GameObject* copy = scene.Instantiate(*live);
    ASSERT_NE(copy, live);
    EXPECT_EQ(copy->Layer(), 4);
    EXPECT_THAT(copy->transform().LocalPosition(), VecNear(Vec3(-5, 0, 5), 0.f));
    auto* s = copy->GetComponent<Stock>();
    EXPECT_EQ(s->count, 11);
    // 11 and not 7: the copy ran its own Awake, after the current values had been put in.
    EXPECT_EQ(s->countAtAwake, 11);
    EXPECT_THAT(s->levels, testing::ElementsAre(4));
    EXPECT_THAT(s->tint, VecNear(Color(0, 0.5f, 1, 1), 1e-6f));
    EXPECT_EQ(s->childCountAtAwake, 42);

    Transform* extra = copy->transform().Find("Extra");
    ASSERT_NE(extra, nullptr);
    EXPECT_FALSE(extra->gameObject().ActiveSelf());
    EXPECT_EQ(extra->gameObject().GetComponent<Sign>()->text, "hidden");
    Transform* inner = copy->transform().Find("Extra/Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->gameObject().GetComponent<Stock>()->count, 5);
    EXPECT_EQ(inner->gameObject().GetComponent<Stock>()->awakes, 0);  // under an inactive parent
    // Counter, Shelf and Board from the template, then Extra.
    EXPECT_EQ(copy->transform().ChildCount(), 4);
}

TEST_F(LiveCopy, CopyIsIndependentOfTheOriginal) {
    GameObject* live = Live();
    GameObject* copy = scene.Instantiate(*live);
    // Both changes come after the copying, one on the root and one on an inactive child, so shared
    // data at either level would show.
    live->GetComponent<Stock>()->levels.push_back(8);
    live->transform().Find("Extra")->gameObject().GetComponent<Sign>()->text = "changed";
    EXPECT_THAT(copy->GetComponent<Stock>()->levels, testing::ElementsAre(4));
    EXPECT_EQ(copy->transform().Find("Extra")->gameObject().GetComponent<Sign>()->text, "hidden");
    // The original is really freed here, so the last check reads a copy that has to stand alone.
    scene.Destroy(live);
    scene.FlushDestroyed();
    EXPECT_EQ(copy->GetComponent<Stock>()->count, 11);
}

TEST_F(LiveCopy, UnregisteredComponentsAndDestroyedChildrenAreLeftOut) {
    GameObject* live = Live();
    // Not flushed, so Board is still in memory while the copy is made and has to be passed over
    // because it is dying.
    scene.Destroy(&live->transform().Find("Board")->gameObject());
    // Clears the lines of the live recorder. A line written after this would mean that copying had
    // made a second recorder or disturbed the first.
    journal.Take();
    GameObject* copy = scene.Instantiate(*live);
    EXPECT_EQ(copy->GetComponent<test::Recorder>(), nullptr);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(copy->transform().Find("Board"), nullptr);
    EXPECT_EQ(copy->transform().ChildCount(), 3);
}

TEST_F(LiveCopy, DisabledComponentsStayDisabled) {
    GameObject* live = Live();
    // Whether a component is enabled is not a registered field, yet it has to travel with the
    // copy.
    live->transform().Find("Board")->gameObject().GetComponent<Sign>()->SetEnabled(false);
    GameObject* copy = scene.Instantiate(*live);
    EXPECT_FALSE(copy->transform().Find("Board")->gameObject().GetComponent<Sign>()->Enabled());
    EXPECT_TRUE(copy->GetComponent<Stock>()->Enabled());
}

TEST_F(LiveCopy, CopyGoesUnderTheGivenParent) {
    GameObject* live = Live();
    GameObject* holder = scene.CreateGameObject("Holder");
    GameObject* copy = scene.Instantiate(*live, &holder->transform());
    EXPECT_EQ(copy->transform().Parent(), &holder->transform());
    // The original is a root that is also called "Stall", so the path starts at Holder to be sure
    // of reaching the copy.
    EXPECT_EQ(scene.FindPath("Holder/Stall/Counter"), copy->transform().Find("Counter"));
}

TEST_F(LiveCopy, MakeTemplateWritesFieldsAsJson) {
    GameObject* live = Live();
    const Template t = scene.MakeTemplate(*live);
    ASSERT_EQ(t.root.components.size(), 1u);  // the unregistered recorder is not there
    const nlohmann::json& f = t.root.components[0].fields;
    // The values are those of the live object: 11 where the template had 7, and one level in place
    // of three. Item and offset were left alone and come out as they went in.
    EXPECT_EQ(f.at("count"), 11);
    EXPECT_EQ(f.at("item"), "fries");
    EXPECT_EQ(f.at("levels"), nlohmann::json::array({4}));
    EXPECT_EQ(f.at("offset"), nlohmann::json::array({1.f, 2.f, 3.f}));
    EXPECT_EQ(t.root.children.size(), 4u);
    // Index 3 is Extra, added behind the three children from the template. An inactive child is
    // written out with its state, not dropped.
    EXPECT_FALSE(t.root.children[3].active);
}

class ComponentRegistryTest : public testing::Test {
protected:
    ComponentRegistry registry;
};

TEST_F(ComponentRegistryTest, FindsTypesByNameAndByType) {
    // Registers one field of Stock, so that asking for "price" below gives null although the
    // struct has such a member.
    registry.Register<Stock>("Stock").Field("count", &Stock::count);
    registry.Register<Sign>("Sign");
    const ComponentTypeInfo* info = registry.Find("Stock");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->name, "Stock");
    // Looking up by type gives the very same entry as looking up by name, not an equal copy.
    EXPECT_EQ(registry.Find<Stock>(), info);
    EXPECT_EQ(registry.Find(std::type_index(typeid(Sign))), registry.Find("Sign"));
    // Names are matched with regard to case.
    EXPECT_EQ(registry.Find("stock"), nullptr);
    EXPECT_EQ(registry.Find<test::Recorder>(), nullptr);
    // Listed by name and not in the order of registration, which was Stock first.
    EXPECT_THAT(registry.Names(), testing::ElementsAre("Sign", "Stock"));
    ASSERT_NE(info->FindField("count"), nullptr);
    EXPECT_EQ(info->FindField("price"), nullptr);
}

TEST_F(ComponentRegistryTest, FieldsReadAndWriteThroughJson) {
    registry.Register<Stock>("Stock").Field("count", &Stock::count).Field("tint", &Stock::tint);
    const ComponentTypeInfo* info = registry.Find("Stock");
    // Makes a component without any object or scene, which is enough to try the fields. The casts
    // to Stock below hold because this is the entry for Stock.
    auto c = info->create();
    std::string error;
    // The direction is seen from the component: read takes JSON into it, write gives its value
    // back as JSON.
    EXPECT_TRUE(info->FindField("count")->read(*c, 12, error));
    EXPECT_TRUE(info->FindField("tint")->read(*c, "#00FF00", error));
    EXPECT_EQ(static_cast<Stock&>(*c).count, 12);
    EXPECT_EQ(info->FindField("count")->write(*c), 12);
    // A refused value gives false and a message, and the field keeps the 12 it had.
    EXPECT_FALSE(info->FindField("count")->read(*c, "twelve", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(static_cast<Stock&>(*c).count, 12);
    // Five digits are not a colour, so the green from before stays. Its alpha is 1 because the
    // six-digit form sets none.
    EXPECT_FALSE(info->FindField("tint")->read(*c, "#00FF0", error));
    EXPECT_THAT(static_cast<Stock&>(*c).tint, VecNear(Color(0, 1, 0, 1), 0.f));
}

TEST_F(ComponentRegistryTest, RegisteringANameTwiceWarnsAndTheLaterWins) {
    LogCapture cap;
    registry.Register<Stock>("Thing");
    registry.Register<Sign>("Thing");
    EXPECT_TRUE(
        cap.Contains(LogLevel::Warning, "Component type registered twice: Thing (the later one is used)"));
    // The second registration takes over the name, so looking it up gives Sign and no longer
    // Stock.
    EXPECT_EQ(registry.Find("Thing")->type, std::type_index(typeid(Sign)));
}

TEST_F(ComponentRegistryTest, AddComponentByName) {
    registry.Register<Stock>("Stock");
    // This fixture has no scene, so the test makes one. It is a local and goes before the registry
    // it points to.
    Scene scene(&registry);
    GameObject* go = scene.CreateGameObject("Go");
    Component* c = go->AddComponentByName("Stock");
    ASSERT_NE(dynamic_cast<Stock*>(c), nullptr);
    // The object is active, so the component woke during the call, without waiting for an update.
    EXPECT_EQ(static_cast<Stock*>(c)->awakes, 1);
    LogCapture cap;
    EXPECT_EQ(go->AddComponentByName("Nope"), nullptr);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Unknown component type: Nope"));
    // A scene made without a registry knows no names: even "Stock", which the other scene can
    // make, gives null.
    Scene bare;
    EXPECT_EQ(bare.CreateGameObject("X")->AddComponentByName("Stock"), nullptr);
    // The failed call for "Nope" left nothing behind on the object.
    EXPECT_EQ(go->Components().size(), 1u);
}

}  // namespace
}  // namespace fry
