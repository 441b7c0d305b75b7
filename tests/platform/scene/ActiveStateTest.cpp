// Tests of the kept active-in-hierarchy state: it agrees with a walk up the parents after every kind of
// change, callbacks already see the new state, and changes made during Update count for the rest of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Recorder.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"

namespace fry {
namespace {

using test::Journal;
using test::Recorder;
using testing::ElementsAre;

// What being active in the hierarchy means: not destroyed, and this object and every parent active.
bool WalkedActive(const GameObject& go) {
    // Asks for the object's own destroyed mark; the loop below looks at the active flags of its
    // parents.
    if (go.IsDestroyed()) return false;
    // Starts at the object itself, so its own flag counts too, and ends past the root, whose
    // parent is null.
    for (const Transform* t = &go.transform(); t; t = t->Parent())
        if (!t->gameObject().ActiveSelf()) return false;
    return true;
}

// Every object of the scene whose kept state differs from the walk, by name.
std::vector<std::string> Disagreeing(const Scene& scene) {
    std::vector<std::string> out;
    // Held in a std::function so that the lambda can call itself through the captured variable.
    // Children of inactive objects are visited as well, since a wrong state is most likely to hide
    // there.
    std::function<void(const Transform&)> visit = [&](const Transform& t) {
        if (t.gameObject().ActiveInHierarchy() != WalkedActive(t.gameObject()))
            out.push_back(t.gameObject().Name());
        for (const Transform* c : t.Children())
            visit(*c);
    };
    for (const Transform* r : scene.Roots())
        visit(*r);
    return out;
}

// A tree of objects by name: A > B > C, D (inactive) > E, and F.
struct Tree {
    Scene scene;
    std::map<std::string, GameObject*> at;
    // Parents are made before their children, because Make looks the parent up by name and at()
    // throws for one not yet there.
    Tree() {
        Make("A", nullptr);
        Make("B", "A");
        Make("C", "B");
        // Switched off before E is made, so E begins its life under an inactive parent.
        Make("D", nullptr)->SetActive(false);
        Make("E", "D");
        Make("F", nullptr);
    }
    GameObject* Make(const std::string& name, const char* parent) {
        GameObject* go = scene.CreateGameObject(name, parent ? &at.at(parent)->transform() : nullptr);
        // The map holds plain pointers and the scene owns the objects, so an entry must not be
        // used after its object has been freed.
        at[name] = go;
        return go;
    }
    Transform* T(const std::string& name) { return &at.at(name)->transform(); }
};

TEST(ActiveState, AgreesWithTheWalkUpAfterEveryChange) {
    struct Case {
        const char* name;
        std::function<void(Tree&)> change;
        std::map<std::string, bool> expected;  // a few objects whose value the change decides
    };
    const std::vector<Case> cases = {
        {"a root deactivated", [](Tree& t) { t.at["A"]->SetActive(false); }, {{"B", false}, {"C", false}}},
        {"a root reactivated over a child that is off",
         [](Tree& t) {
             // C has its own flag off. Switching A off and on again must bring B back but leave C
             // as it was.
             t.at["C"]->SetActive(false);
             t.at["A"]->SetActive(false);
             t.at["A"]->SetActive(true);
         },
         {{"B", true}, {"C", false}}},
        {"re-parented under an inactive parent",
         [](Tree& t) { t.T("B")->SetParent(t.T("E")); },
         {{"B", false}, {"C", false}, {"A", true}}},
        {"re-parented under an inactive parent, local placement kept",
         [](Tree& t) { t.T("B")->SetParent(t.T("E"), false); },
         {{"C", false}}},
        {"re-parented out of an inactive parent",
         [](Tree& t) { t.T("E")->SetParent(t.T("A")); },
         {{"E", true}}},
        {"made a root while its old parent is off",
         [](Tree& t) {
             t.at["A"]->SetActive(false);
             // C's own flag is on and it no longer has a parent, so it becomes active while B
             // stays off under A.
             t.T("C")->SetParent(nullptr);
         },
         {{"B", false}, {"C", true}}},
        {"created under an inactive parent, then the parent activated",
         [](Tree& t) {
             t.Make("G", "E");
             t.Make("H", "G");
             // The change has to reach E, G and H, three levels below D, two of which were added
             // while D was off.
             t.at["D"]->SetActive(true);
         },
         {{"G", true}, {"H", true}}},
        {"inactive template copy placed under an active parent",
         [](Tree& t) {
             // Builds Copy > Off > Below. Just the root is put in the map; the two below it are
             // covered by the comparison over the whole scene.
             Template tpl;
             tpl.root.name = "Copy";
             tpl.root.children.push_back({});
             tpl.root.children[0].name = "Off";
             tpl.root.children[0].active = false;
             tpl.root.children[0].children.push_back({});
             tpl.root.children[0].children[0].name = "Below";
             t.at["Copy"] = t.scene.Instantiate(tpl, t.T("C"));
         },
         {{"Copy", true}}},
        {"destroyed this frame",
         [](Tree& t) { t.scene.Destroy(t.at["B"]); },
         {{"A", true}, {"B", false}, {"C", false}}},
        {"made under an object destroyed this frame",
         [](Tree& t) {
             t.scene.Destroy(t.at["B"]);
             // No value is listed for G; the case requires only that the kept state and the walk
             // agree.
             t.Make("G", "B");
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tree for each case, so that one change cannot affect the next.
        Tree tree;
        c.change(tree);
        EXPECT_THAT(Disagreeing(tree.scene), testing::IsEmpty());
        for (const auto& [name, active] : c.expected)
            EXPECT_EQ(tree.at.at(name)->ActiveInHierarchy(), active) << name;
    }
}

TEST(ActiveState, CallbacksSeeTheStateTheChangeMade) {
    Journal journal;
    Tree tree;
    std::vector<std::string> seen;
    // Notes the object's state as seen from inside the callback, and adds a star when the
    // component does not count as active and enabled at that moment.
    auto look = [&](Recorder& r) {
        const GameObject& go = r.gameObject();
        seen.push_back(go.Name() + (go.ActiveInHierarchy() ? " on" : " off") +
                       (r.IsActiveAndEnabled() ? "" : "*"));
    };
    Recorder::Hooks hooks;
    hooks.onDisable = look;
    hooks.onEnable = look;
    tree.at["C"]->AddComponent<Recorder>(journal, "C", hooks);
    tree.at["E"]->AddComponent<Recorder>(journal, "E", hooks);
    // Drops whatever was noted while the recorders were being attached.
    seen.clear();

    tree.T("B")->SetParent(tree.T("E"));  // C goes under the inactive D
    tree.at["D"]->SetActive(true);        // C and E wake together
    // Destroying D switches off E and then C, which now lies below it through B; both already read
    // as off in their callbacks.
    tree.scene.Destroy(tree.at["D"]);
    // An object's own components hear first, then its children's.
    EXPECT_THAT(seen, ElementsAre("C off*", "E on", "C on", "E off*", "C off*"));
    EXPECT_THAT(Disagreeing(tree.scene), testing::IsEmpty());
}

TEST(ActiveState, ChangesMadeDuringUpdateCountForTheRestOfTheWalk) {
    // Declared before the scene, so it is destroyed after the recorders that write to it.
    Journal journal;
    Scene scene;
    GameObject* actor = scene.CreateGameObject("Actor");
    GameObject* early = scene.CreateGameObject("Early");
    GameObject* sleeper = scene.CreateGameObject("Sleeper");
    GameObject* shelf = scene.CreateGameObject("Shelf");
    shelf->SetActive(false);
    sleeper->SetActive(false);
    // Keeps the first update quiet, so that Actor and Early get through their start-up callbacks
    // before the change is made.
    bool armed = false;
    actor->AddComponent<Recorder>(journal, "Actor", Recorder::When(&Recorder::Hooks::update, [&](Recorder&) {
                                      if (!armed) return;
                                      armed = false;
                                      // Early was created after Actor, so its Update is still to
                                      // come when this moves it under the inactive Shelf.
                                      early->transform().SetParent(&shelf->transform());
                                      sleeper->SetActive(true);
                                  }));
    early->AddComponent<Recorder>(journal, "Early");
    sleeper->AddComponent<Recorder>(journal, "Sleeper");
    scene.UpdateComponents();
    // Throws away the entries of the first frame.
    journal.Take();

    armed = true;
    scene.UpdateComponents();
    scene.LateUpdateComponents();
    // The re-parented one stops at once; the one woken later in creation order still starts this frame.
    EXPECT_THAT(journal.Take(),
                ElementsAre("Actor.Update", "Early.OnDisable", "Sleeper.Awake", "Sleeper.OnEnable",
                            "Sleeper.Start", "Sleeper.Update", "Actor.LateUpdate", "Sleeper.LateUpdate"));
    // Early is enabled again inside this call, before the next update, so OnEnable comes first.
    // Awake and Start do not run a second time, and its Update returns to its place in creation
    // order.
    shelf->SetActive(true);
    scene.UpdateComponents();
    EXPECT_THAT(journal.Take(),
                ElementsAre("Early.OnEnable", "Actor.Update", "Early.Update", "Sleeper.Update"));
}

}  // namespace
}  // namespace fry
