// Loading templates through the asset store: paths, faults and their messages, references, cycles, copies.
#include <gtest/gtest.h>

#include "AssetTestSupport.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/TemplateParser.h"
#include "platform/core/LogCapture.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"

namespace fry {
namespace {

using test::Dish;
using test::Flavor;
using test::Marker;

// Checks how JSON templates become node trees and how those trees become game objects. A test
// hands AssetStore a root folder and the fixture's component registry; LoadTemplate reads the
// file, resolves references to other templates and returns a cached TemplatePtr, or null on a
// fault. Scene::Instantiate then makes independent objects from the tree. Faults are judged by the
// exact Error line and by the number of such lines, so a LogCapture has to be open before the load
// it watches.
void ExpectVec3(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Expects unit quaternions. Their dot product is the cosine of half the angle between the
// rotations, so a tolerance of 1e-5 lets through a difference of about half a degree.
void ExpectQuat(const Quat& actual, const Quat& expected) {
    // q and -q are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.f, 1e-5f);
}

// Takes direct children only, in their stored order, so a single comparison checks number, names
// and order together.
std::vector<std::string> ChildNames(const TemplateNode& node) {
    std::vector<std::string> names;
    for (const auto& c : node.children)
        names.push_back(c.name);
    return names;
}

class TemplateLoad : public ::testing::Test {
protected:
    // Types are registered before the test body runs, so the registry is complete by the time a
    // store or parser receives its address.
    TemplateLoad() { test::RegisterTestComponents(m_registry); }
    // Stores, parsers and scenes are given a pointer to this registry. As a fixture member it
    // outlives the locals of the test body that use it.
    ComponentRegistry m_registry;
};

// ---- Loading by path ----

TEST_F(TemplateLoad, LoadsByPathWithEveryNodeKey) {
    AssetStore store(test::FixtureRoot(), &m_registry);
    LogCapture cap;
    TemplatePtr t = store.LoadTemplate("Prefab/Test/Food");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(cap.Lines().empty());
    EXPECT_EQ(t->path, "Prefab/Test/Food");

    const TemplateNode& root = t->root;
    EXPECT_EQ(root.name, "Fries");
    EXPECT_TRUE(root.active);
    EXPECT_EQ(root.layer, Layers::NameToLayer("FoodRank2"));
    EXPECT_EQ(root.tag, "Food");
    ExpectVec3(root.position, {1, 2, 3});
    ExpectQuat(root.rotation, math::QuatFromEuler({0, 90, 0}));
    ExpectVec3(root.scale, {2, 2, 2});  // a single number scales all three axes
    ASSERT_EQ(root.components.size(), 2u);
    // Component types are compared with what this same registry finds, so the store must have been
    // built on m_registry and not on a second registry with equal names.
    EXPECT_EQ(root.components[0].type, m_registry.Find("Dish"));
    EXPECT_EQ(root.components[1].type, m_registry.Find("Marker"));
    // The "type" key selects the component and is taken out; left among the fields it would look
    // like a field that the component has to know.
    EXPECT_FALSE(root.components[0].fields.contains("type"));

    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"Box", "Steam", "GameObject"}));
    ExpectVec3(root.children[0].scale, {1, 0.5f, 1});
    EXPECT_FALSE(root.children[1].active);
    EXPECT_EQ(root.children[1].layer, Layers::NameToLayer("TransparentFX"));
    // Keys left out keep their defaults.
    const TemplateNode& bare = root.children[2];
    EXPECT_TRUE(bare.active);
    EXPECT_EQ(bare.layer, Layers::Default);
    EXPECT_EQ(bare.tag, "Untagged");
    ExpectVec3(bare.position, {0, 0, 0});
    ExpectVec3(bare.scale, {1, 1, 1});
    EXPECT_TRUE(bare.components.empty());
}

TEST_F(TemplateLoad, RootNameDefaultsToTheFileName) {
    AssetStore store(test::FixtureRoot(), &m_registry);
    TemplatePtr t = store.LoadTemplate("Prefab/Test/Sauce");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->root.name, "Sauce");
}

TEST_F(TemplateLoad, CachedByPathWithOrWithoutTheExtension) {
    AssetStore store(test::FixtureRoot(), &m_registry);
    TemplatePtr first = store.LoadTemplate("Prefab/Test/Sauce");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(store.LoadTemplate("Prefab/Test/Sauce"), first);
    // Both spellings must lead to one cache entry. Comparing pointers shows this, where comparing
    // contents would also accept a second load.
    EXPECT_EQ(store.LoadTemplate("Prefab/Test/Sauce.json"), first);
    store.ClearCache();
    TemplatePtr reloaded = store.LoadTemplate("Prefab/Test/Sauce");
    ASSERT_NE(reloaded, nullptr);
    // The old template is still held by first, so the reloaded one cannot land at the same address
    // and the pointers must differ.
    EXPECT_NE(reloaded, first);
    EXPECT_EQ(first->root.name, "Sauce");  // what was handed out stays valid
}

TEST_F(TemplateLoad, MissingTemplateGivesNothingAndLogsNothing) {
    AssetStore store(test::FixtureRoot(), &m_registry);
    LogCapture cap;
    // A missing file is no fault when asked for directly: the caller just gets null. A missing
    // template named inside another one is an error, as the MissingReference case shows.
    EXPECT_EQ(store.LoadTemplate("Prefab/Test/Nope"), nullptr);
    EXPECT_EQ(store.LoadTemplate("Prefab/Test"), nullptr);  // a folder is not a template
    EXPECT_TRUE(cap.Lines().empty());
}

TEST_F(TemplateLoad, MissingTemplateIsFoundOnceItAppears) {
    test::ScratchDir dir;
    AssetStore store(dir.Path(), &m_registry);
    // This miss must not be remembered, or the load after the file is written would fail too. A
    // file that exists but is broken is treated the other way: its failure is kept.
    EXPECT_EQ(store.LoadTemplate("Late"), nullptr);
    dir.Write("Late.json", "{}");
    EXPECT_NE(store.LoadTemplate("Late"), nullptr);
}

// ---- Malformed templates ----

struct BadCase {
    // Also becomes the test's name in GoogleTest, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    std::string text;
    std::string where;  // after "Template Prefab/Bad (<file>) "; "{root}" stands for the asset root
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadCase.
// Without it, a failing case would be shown as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class MalformedTemplate : public TemplateLoad, public ::testing::WithParamInterface<BadCase> {};

TEST_P(MalformedTemplate, LoadsNothingAndNamesFileAndPlace) {
    test::ScratchDir dir;
    dir.Write("Prefab/Bad.json", GetParam().text);
    AssetStore store(dir.Path(), &m_registry);
    LogCapture cap;
    EXPECT_EQ(store.LoadTemplate("Prefab/Bad"), nullptr);

    std::string where = GetParam().where;
    // The scratch folder is known only at run time, so the table carries a placeholder. Just the
    // first occurrence is replaced; 6 is the length of "{root}".
    if (const size_t at = where.find("{root}"); at != std::string::npos) where.replace(at, 6, dir.Path());
    const std::string expected = "Template Prefab/Bad (" + dir.File("Prefab/Bad.json") + ") " + where;
    EXPECT_TRUE(cap.Contains(LogLevel::Error, expected))
        << "expected: " << expected << "\nfirst line: " << (cap.Lines().empty() ? "" : cap.Lines()[0].text);
    // One fault must give one line, with no follow-on errors. A table row with two faults would
    // fail here; such files belong in EveryFaultInOneFileIsReported.
    EXPECT_EQ(cap.Count(LogLevel::Error), 1);
}

// Text that does not parse is placed by line and column, counted from 1; text that parses but has
// wrong content is placed by JSON pointer. In MissingComma the column is the last character of the
// unexpected token: two spaces and the eight characters of "active" in quotes end at column 10.
// NumberTooBig points at the number's first digit instead, column 16. In CutShort the second line
// has four characters, so the end of input is column 5. In pointers a slash in a key becomes ~1
// and a tilde ~0, while the message shows the key as written.
const BadCase kBadCases[] = {
    {"MissingComma", "{\n  \"name\": \"Bad\"\n  \"active\": true\n}",
     "line 3, column 10: syntax error while parsing object - unexpected string literal; expected '}'"},
    {"BadLiteralAfterCrLf", "{\r\n  \"active\": tru }",
     "line 2, column 16: syntax error while parsing value - invalid literal; last read: '\"active\": tru '"},
    {"EmptyFile", "",
     "line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a "
     "literal"},
    {"CutShort", "{\"children\": [\n  {}",
     "line 2, column 5: syntax error while parsing array - unexpected end of input; expected ']'"},
    {"RootNotObject", "[1, 2]", "at the top level: expected an object"},
    {"NumberTooBig", "{\n  \"position\": [33e3006, 0, 0]\n}",
     "line 2, column 16: number overflow parsing '33e3006'"},
    {"UnknownKey", R"({"name": "A", "colour": "red"})", "at /colour: unknown key 'colour'"},
    {"KeyEscapedInPointer", R"({"a/b~c": 1})", "at /a~1b~0c: unknown key 'a/b~c'"},
    {"NameNotText", R"({"name": 5})", "at /name: expected a string"},
    {"CommentNotText", R"({"comment": ["a", "note"]})", "at /comment: expected a string"},
    {"TagNotText", R"({"tag": null})", "at /tag: expected a string"},
    {"ActiveNotBool", R"({"active": "yes"})", "at /active: expected true or false"},
    {"UnknownLayer", R"({"layer": "Lava"})", "at /layer: unknown layer 'Lava'"},
    {"LayerAsNumber", R"({"layer": 5})", "at /layer: expected a layer name"},
    {"ShortPosition", R"({"position": [1, 2]})", "at /position: expected [x, y, z] (three numbers)"},
    {"RotationWithText", R"({"rotation": [0, "90", 0]})", "at /rotation: expected [x, y, z] (three numbers)"},
    {"ScaleAsText", R"({"scale": "big"})", "at /scale: expected a number or [x, y, z] (three numbers)"},
    {"ComponentsNotList", R"({"components": {"type": "Dish"}})",
     "at /components: expected a list of components"},
    {"ComponentNotObject", R"({"components": ["Dish"]})",
     "at /components/0: expected an object with a \"type\""},
    {"ComponentWithoutType", R"({"components": [{"weight": 2}]})", "at /components/0: missing \"type\""},
    {"UnknownComponentType", R"({"children": [{}, {"components": [{"type": "Dish"}, {"type": "Teapot"}]}]})",
     "at /children/1/components/1/type: unknown component type 'Teapot'"},
    {"UnknownField", R"({"components": [{"type": "Dish", "wieght": 2}]})",
     "at /components/0/wieght: component Dish has no field 'wieght'"},
    {"FieldOfWrongType", R"({"components": [{"type": "Dish", "portions": "two"}]})",
     "at /components/0/portions: type must be number, but is string"},
    {"NotAColour", R"({"children": [{}, {}, {"components": [{"type": "Dish", "tint": "#GG0000"}]}]})",
     "at /children/2/components/0/tint: not a colour: #GG0000"},
    {"ShortVector", R"({"components": [{"type": "Dish", "offset": [1, 2]}]})",
     "at /components/0/offset: expected an array of 3 numbers"},
    {"EnumUnknownName", R"({"components": [{"type": "Dish", "flavor": "Umami"}]})",
     "at /components/0/flavor: \"Umami\" is not a value of this field"},
    {"EnumAsNumber", R"({"components": [{"type": "Dish", "flavor": 2}]})",
     "at /components/0/flavor: 2 is not a value of this field"},
    {"ChildrenNotList", R"({"children": {}})", "at /children: expected a list of objects"},
    {"ChildNotObject", R"({"children": ["Sauce"]})", "at /children/0: expected an object"},
    {"TemplateOnRoot", R"({"template": "Prefab/Other"})", "at /template: only a child can name a template"},
    {"ReferenceNotText", R"({"children": [{"template": 3}]})",
     "at /children/0/template: expected a template path"},
    {"MissingReference", R"({"children": [{"template": "Prefab/Nope"}]})",
     "at /children/0/template: template Prefab/Nope not found ({root}/Prefab/Nope.json)"},
    {"UnsafeReference", R"({"children": [{"children": [{"template": "../Outside"}]}]})",
     "at /children/0/children/0/template: unsafe asset path \"../Outside\": it contains \"..\""},
};

INSTANTIATE_TEST_SUITE_P(Cases, MalformedTemplate, ::testing::ValuesIn(kBadCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TemplateLoad, EveryFaultInOneFileIsReported) {
    test::ScratchDir dir;
    // The two faults sit at different depths, one on the root and one in a child, so the parser
    // has to go on into the children after the first fault to find both.
    dir.Write("Bad.json", R"({"layer": "Lava", "children": [{"colour": 1}]})");
    AssetStore store(dir.Path(), &m_registry);
    LogCapture cap;
    EXPECT_EQ(store.LoadTemplate("Bad"), nullptr);
    const std::string prefix = "Template Bad (" + dir.File("Bad.json") + ") ";
    EXPECT_TRUE(cap.Contains(LogLevel::Error, prefix + "at /layer: unknown layer 'Lava'"));
    EXPECT_TRUE(cap.Contains(LogLevel::Error, prefix + "at /children/0/colour: unknown key 'colour'"));
    EXPECT_EQ(cap.Count(LogLevel::Error), 2);
}

TEST_F(TemplateLoad, BrokenTemplateIsReportedOnceHoweverOftenItIsAskedFor) {
    test::ScratchDir dir;
    dir.Write("Bad.json", R"({"colour": 1})");
    dir.Write("User.json", R"({"children": [{"template": "Bad"}]})");
    AssetStore store(dir.Path(), &m_registry);
    LogCapture cap;
    EXPECT_EQ(store.LoadTemplate("Bad"), nullptr);
    // The store remembers that the file is broken, so asking again gives null without a second
    // report. The single count below covers all three loads.
    EXPECT_EQ(store.LoadTemplate("Bad"), nullptr);
    EXPECT_EQ(store.LoadTemplate("User"), nullptr);  // fails with it, without a second line
    EXPECT_EQ(cap.Count(LogLevel::Error), 1);
}

TEST_F(TemplateLoad, BrokenReferencedTemplateFailsItsUserWithOneLine) {
    test::ScratchDir dir;
    dir.Write("Bad.json", R"({"components": [{"type": "Teapot"}]})");
    dir.Write("User.json", R"({"children": [{"template": "Bad"}]})");
    AssetStore store(dir.Path(), &m_registry);
    LogCapture cap;
    EXPECT_EQ(store.LoadTemplate("User"), nullptr);
    // The line names the file that holds the fault, not the one that refers to it, even though
    // only User was asked for. User adds no line of its own.
    EXPECT_TRUE(
        cap.Contains(LogLevel::Error, "Template Bad (" + dir.File("Bad.json") +
                                          ") at /components/0/type: unknown component type 'Teapot'"));
    EXPECT_EQ(cap.Count(LogLevel::Error), 1);
}

TEST_F(TemplateLoad, NestingTooDeepIsRefused) {
    std::string text = "{}";
    // Each turn wraps the text so far in one more children list, giving 70 levels below the root,
    // well past the limit of 64.
    for (int i = 0; i < 70; ++i)
        text = R"({"children": [)" + text + "]}";
    TemplateParser parser(&m_registry);
    LogCapture cap;
    // The parser works on text in memory; the last two arguments only name the template and its
    // source in messages, and no deep.json is written.
    EXPECT_FALSE(parser.Parse(text, "Deep", "deep.json").has_value());
    EXPECT_TRUE(cap.ContainsSubstring("children nested more than 64 levels deep"));
    // Reading must stop at the limit. Reporting each of the levels beyond it would give several
    // lines.
    EXPECT_EQ(cap.Count(LogLevel::Error), 1);
}

TEST_F(TemplateLoad, ParserWithoutStoreRefusesReferences) {
    // Built with the registry alone, the parser has no means of loading other templates. The path
    // used below does exist among the fixtures, so the refusal is about the missing loader and not
    // a missing file.
    TemplateParser parser(&m_registry);
    LogCapture cap;
    EXPECT_FALSE(parser.Parse(R"({"children": [{"template": "Prefab/Test/Sauce"}]})", "Mem", "<memory>"));
    EXPECT_TRUE(cap.Contains(LogLevel::Error,
                             "Template Mem (<memory>) at /children/0/template: template references cannot be "
                             "loaded here"));
}

// ---- Child template references ----

TEST_F(TemplateLoad, ReferencedTemplateIsCopiedInAndOverridden) {
    AssetStore store(test::FixtureRoot(), &m_registry);
    LogCapture cap;
    TemplatePtr plate = store.LoadTemplate("Prefab/Test/Plate");
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(cap.Lines().empty());
    ASSERT_EQ(plate->root.children.size(), 2u);

    // Without overrides the child is the referenced template's root as it is.
    const TemplateNode& plain = plate->root.children[0];
    EXPECT_EQ(plain.name, "Sauce");
    EXPECT_EQ(plain.tag, "Sauce");
    ExpectVec3(plain.position, {0, 1, 0});
    ASSERT_EQ(plain.components.size(), 1u);
    EXPECT_EQ(plain.components[0].fields.at("label"), "Sauce");
    EXPECT_EQ(ChildNames(plain), (std::vector<std::string>{"Drip"}));

    // Placement and identity are replaced; components and children are added after the template's own.
    const TemplateNode& hot = plate->root.children[1];
    EXPECT_EQ(hot.name, "HotSauce");
    EXPECT_FALSE(hot.active);
    EXPECT_EQ(hot.layer, Layers::NameToLayer("FoodRank1"));
    EXPECT_EQ(hot.tag, "Spicy");
    ExpectVec3(hot.position, {0, 0, 5});
    ExpectQuat(hot.rotation, math::QuatFromEuler({0, 0, 90}));
    ExpectVec3(hot.scale, {2, 3, 4});
    // The order matters: index 0 is the Dish that came with Sauce, index 1 the Marker that Plate
    // adds. The child names below follow the same rule, Drip from Sauce and then Chili from Plate.
    ASSERT_EQ(hot.components.size(), 2u);
    EXPECT_EQ(hot.components[0].type, m_registry.Find("Dish"));
    EXPECT_EQ(hot.components[1].type, m_registry.Find("Marker"));
    EXPECT_EQ(hot.components[1].fields.at("id"), 3);
    EXPECT_EQ(ChildNames(hot), (std::vector<std::string>{"Drip", "Chili"}));

    // The referenced template itself is untouched by the overrides.
    TemplatePtr sauce = store.LoadTemplate("Prefab/Test/Sauce");
    ASSERT_NE(sauce, nullptr);
    EXPECT_EQ(sauce->root.name, "Sauce");
    EXPECT_EQ(sauce->root.components.size(), 1u);
    EXPECT_EQ(ChildNames(sauce->root), (std::vector<std::string>{"Drip"}));
}

TEST_F(TemplateLoad, SameTemplateReachedByTwoRoutesIsNotACycle) {
    AssetStore store(test::FixtureRoot(), &m_registry);
    LogCapture cap;
    // Meal -> Plate -> Sauce (twice) and Meal -> Sauce.
    TemplatePtr meal = store.LoadTemplate("Prefab/Test/Meal");
    ASSERT_NE(meal, nullptr);
    // Sauce is reached three times here. A check that recorded each template it had met would call
    // the second visit a loop; only a reference back to a template still being loaded is one.
    EXPECT_TRUE(cap.Lines().empty());
    EXPECT_EQ(ChildNames(meal->root), (std::vector<std::string>{"Plate", "Dip"}));
    EXPECT_EQ(ChildNames(meal->root.children[0]), (std::vector<std::string>{"Sauce", "HotSauce"}));
    EXPECT_EQ(meal->root.children[1].tag, "Sauce");
}

TEST_F(TemplateLoad, ReferencesAreLoadedThroughTheCache) {
    test::ScratchDir dir;
    dir.Write("Sauce.json", R"({"tag": "Sauce"})");
    dir.Write("Plate.json", R"({"children": [{"template": "Sauce"}]})");
    AssetStore store(dir.Path(), &m_registry);
    ASSERT_NE(store.LoadTemplate("Plate"), nullptr);
    // With the file gone, the next load can succeed only if loading Plate left Sauce in the cache.
    dir.Remove("Sauce.json");
    TemplatePtr sauce = store.LoadTemplate("Sauce");
    ASSERT_NE(sauce, nullptr);
    EXPECT_EQ(sauce->root.tag, "Sauce");
}

// For each case, load is the template asked for, and chain begins and ends with it. The reporter
// is the last template before the chain returns to its start, and where is the JSON pointer of the
// closing reference inside the reporter's own file.
struct CycleCase {
    const char* name;
    const char* load;
    const char* reporter;  // the template whose reference closes the loop
    const char* where;
    const char* chain;
};
void PrintTo(const CycleCase& c, std::ostream* os) {
    *os << c.name;
}

class TemplateCycle : public TemplateLoad, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(TemplateCycle, IsReportedOnceWhereTheLoopClosesAndLoadsNothing) {
    const CycleCase& c = GetParam();
    AssetStore store(test::FixtureRoot(), &m_registry);
    LogCapture cap;
    EXPECT_EQ(store.LoadTemplate(c.load), nullptr);
    const std::string expected = std::string("Template ") + c.reporter + " (" + test::FixtureRoot() + "/" +
                                 c.reporter + ".json) at " + c.where +
                                 ": template reference cycle: " + c.chain;
    EXPECT_TRUE(cap.Contains(LogLevel::Error, expected)) << expected;
    EXPECT_EQ(cap.Count(LogLevel::Error), 1);
    // Every template in the loop is broken, and stays reported once.
    EXPECT_EQ(store.LoadTemplate(c.reporter), nullptr);
    EXPECT_EQ(cap.Count(LogLevel::Error), 1);
}

// The same pair of files is entered from both ends, and the reporter changes with the entry.
// Starting at CycleA, the loader goes on to CycleB, whose second child names CycleA again, so
// CycleB reports at /children/1/template. Starting at CycleB, it is the first child of CycleA that
// closes the loop.
const CycleCase kCycles[] = {
    {"TwoStepsFromA", "Prefab/Test/CycleA", "Prefab/Test/CycleB", "/children/1/template",
     "Prefab/Test/CycleA -> Prefab/Test/CycleB -> Prefab/Test/CycleA"},
    {"TwoStepsFromB", "Prefab/Test/CycleB", "Prefab/Test/CycleA", "/children/0/template",
     "Prefab/Test/CycleB -> Prefab/Test/CycleA -> Prefab/Test/CycleB"},
    {"Self", "Prefab/Test/Self", "Prefab/Test/Self", "/children/0/template",
     "Prefab/Test/Self -> Prefab/Test/Self"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TemplateCycle, ::testing::ValuesIn(kCycles),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- Copies made from loaded templates ----

TEST_F(TemplateLoad, FieldsAndPlacementReachTheCopy) {
    AssetStore store(test::FixtureRoot(), &m_registry);
    Scene scene(&m_registry);
    TemplatePtr t = store.LoadTemplate("Prefab/Test/Food");
    ASSERT_NE(t, nullptr);
    // Opened after the load, so the check for no lines below concerns Instantiate alone.
    LogCapture cap;
    GameObject* go = scene.Instantiate(*t);
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(cap.Lines().empty());

    EXPECT_EQ(go->Name(), "Fries");
    EXPECT_EQ(go->Layer(), Layers::NameToLayer("FoodRank2"));
    EXPECT_EQ(go->Tag(), "Food");
    ExpectVec3(go->transform().LocalPosition(), {1, 2, 3});
    ExpectVec3(math::Forward(go->transform().LocalRotation()), {1, 0, 0});  // (0, 90, 0) turns +z to +x
    ExpectVec3(go->transform().LocalScale(), {2, 2, 2});

    // From here on the values are typed members of the component, no longer JSON, so these checks
    // cover the conversion of each kind of field: numbers, flag, text, vector, colour and enum.
    Dish* dish = go->GetComponent<Dish>();
    ASSERT_NE(dish, nullptr);
    EXPECT_FLOAT_EQ(dish->weight, 2.5f);
    EXPECT_EQ(dish->portions, 3);
    EXPECT_TRUE(dish->hot);
    EXPECT_EQ(dish->label, "Fries");
    ExpectVec3(dish->offset, {0.5f, 0, -1});
    EXPECT_NEAR(dish->tint.r, 1.f, 1e-6f);
    // A colour channel is stored as the plain fraction of 255, so 128 gives about 0.502, with no
    // gamma conversion.
    EXPECT_NEAR(dish->tint.g, 128.f / 255.f, 1e-6f);
    EXPECT_NEAR(dish->tint.b, 0.f, 1e-6f);
    EXPECT_NEAR(dish->tint.a, 1.f, 1e-6f);
    EXPECT_EQ(dish->flavor, Flavor::Sweet);
    ASSERT_NE(go->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(go->GetComponent<Marker>()->id, 7);

    const auto& kids = go->transform().Children();
    ASSERT_EQ(kids.size(), 3u);
    EXPECT_EQ(kids[0]->gameObject().GetComponent<Marker>()->id, 8);
    EXPECT_FALSE(kids[1]->gameObject().ActiveSelf());
    EXPECT_EQ(kids[2]->gameObject().Name(), "GameObject");
}

TEST_F(TemplateLoad, CopiesDoNotShareStateWithEachOtherOrTheTemplate) {
    AssetStore store(test::FixtureRoot(), &m_registry);
    Scene scene(&m_registry);
    TemplatePtr t = store.LoadTemplate("Prefab/Test/Plate");
    ASSERT_NE(t, nullptr);
    GameObject* a = scene.Instantiate(*t);
    // Both copies exist before anything is changed, so state shared between them would show up in
    // b after a is altered.
    GameObject* b = scene.Instantiate(*t);

    GameObject& aSauce = a->transform().Children()[0]->gameObject();
    aSauce.GetComponent<Dish>()->label = "Changed";
    aSauce.GetComponent<Dish>()->flavor = Flavor::Salty;
    aSauce.transform().SetLocalPosition({9, 9, 9});
    aSauce.SetName("Renamed");
    // Removes the second child of a at once. The first child, which aSauce refers to, stays, and b
    // must still have two children.
    scene.DestroyImmediate(&a->transform().Children()[1]->gameObject());

    GameObject& bSauce = b->transform().Children()[0]->gameObject();
    EXPECT_EQ(bSauce.Name(), "Sauce");
    EXPECT_EQ(bSauce.GetComponent<Dish>()->label, "Sauce");
    EXPECT_EQ(bSauce.GetComponent<Dish>()->flavor, Flavor::Sour);
    ExpectVec3(bSauce.transform().LocalPosition(), {0, 1, 0});
    EXPECT_EQ(b->transform().Children().size(), 2u);

    // The cached template is unchanged, so a later copy starts from the file's values again.
    TemplatePtr again = store.LoadTemplate("Prefab/Test/Plate");
    // The same pointer means that the checks on t below look at the very template later copies are
    // made from.
    ASSERT_EQ(again, t);
    EXPECT_EQ(t->root.children[0].name, "Sauce");
    EXPECT_EQ(t->root.children[0].components[0].fields.at("label"), "Sauce");
    // This copy is made after the changes to a, so it would reveal a value written back into the
    // template, which b, made earlier, could not show.
    GameObject* c = scene.Instantiate(*again);
    EXPECT_EQ(c->transform().Children()[0]->gameObject().GetComponent<Dish>()->label, "Sauce");
    EXPECT_EQ(c->transform().Children().size(), 2u);
}

}  // namespace
}  // namespace fry
