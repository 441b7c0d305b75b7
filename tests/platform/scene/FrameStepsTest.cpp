// Tests of the update walks over components with per-frame steps only: which types count as having them,
// and that leaving the others out changes no order, however components come, go or are made.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Recorder.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/ui/RectTransform.h"

namespace fry {
namespace {

using test::Journal;
using test::Recorder;
using testing::ElementsAre;

// Each writes into a journal from the one step it has, if any.
class Plain : public Component {
public:
    Journal* journal = nullptr;
    int enables = 0;

protected:
    void OnEnable() override { ++enables; }
};
class StartOnly : public Component {
public:
    Journal* journal = nullptr;

protected:
    void Start() override { journal->Add("StartOnly", "Start"); }
};
class LateOnly : public Component {
public:
    Journal* journal = nullptr;

protected:
    void LateUpdate() override { journal->Add("LateOnly", "LateUpdate"); }
};
class UpdateOnly : public Component {
public:
    int updates = 0;

private:
    void Update() override { ++updates; }
};
// A type below one without steps that adds its own, privately.
class PlainThenUpdate : public Plain {
    void Update() override {}
};
// A type below one with steps that adds none.
class BelowStepped : public UpdateOnly {};

TEST(FrameSteps, TypesCountAsHavingStepsWhenTheyOrAParentDeclareOne) {
    struct Case {
        const char* type;
        bool has;
        bool expected;
    };
    const Case cases[] = {
        {"Plain", Component::HasFrameSteps<Plain>(), false},
        {"StartOnly", Component::HasFrameSteps<StartOnly>(), true},
        {"LateOnly", Component::HasFrameSteps<LateOnly>(), true},
        {"UpdateOnly (private)", Component::HasFrameSteps<UpdateOnly>(), true},
        {"PlainThenUpdate", Component::HasFrameSteps<PlainThenUpdate>(), true},
        {"BelowStepped", Component::HasFrameSteps<BelowStepped>(), true},
        {"Recorder", Component::HasFrameSteps<Recorder>(), true},
        {"RectTransform", Component::HasFrameSteps<RectTransform>(), false},
        {"Camera", Component::HasFrameSteps<Camera>(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.has, c.expected) << c.type;
}

TEST(FrameSteps, OnlyTypesThatDeclareLateUpdateAreInTheLateWalk) {
    struct Case {
        const char* type;
        bool has;
        bool expected;
    };
    const Case cases[] = {
        {"Plain", Component::HasLateUpdate<Plain>(), false},
        {"StartOnly", Component::HasLateUpdate<StartOnly>(), false},
        {"LateOnly", Component::HasLateUpdate<LateOnly>(), true},
        {"UpdateOnly", Component::HasLateUpdate<UpdateOnly>(), false},
        {"Recorder", Component::HasLateUpdate<Recorder>(), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.has, c.expected) << c.type;
}

class FrameStepsWalk : public testing::Test {
protected:
    Recorder* Add(GameObject* go, const std::string& label, Recorder::Hooks hooks = {}) {
        return go->AddComponent<Recorder>(journal, label, std::move(hooks));
    }
    template <class T>
    T* AddPlain(GameObject* go) {
        T* c = go->AddComponent<T>();
        c->journal = &journal;
        return c;
    }
    void Frame() {
        scene.UpdateComponents();
        scene.LateUpdateComponents();
        scene.FlushDestroyed();
    }
    Journal journal;
    Scene scene;
};

TEST_F(FrameStepsWalk, StepsRunInCreationOrderAroundComponentsWithout) {
    GameObject* go = scene.CreateGameObject("Go");
    Add(go, "A");
    AddPlain<Plain>(go);
    AddPlain<LateOnly>(scene.CreateGameObject("Late"));
    AddPlain<StartOnly>(go);
    Add(scene.CreateGameObject("Other"), "B");
    journal.Take();
    Frame();
    // The late-only one is started (silently) in the update walk, so its LateUpdate runs in the first frame.
    EXPECT_THAT(journal.Take(), ElementsAre("A.Start", "A.Update", "StartOnly.Start", "B.Start", "B.Update",
                                            "A.LateUpdate", "LateOnly.LateUpdate", "B.LateUpdate"));
}

TEST_F(FrameStepsWalk, ComponentsAttachedOrCopiedWithoutTheirTypeKnownStillUpdate) {
    GameObject* go = scene.CreateGameObject("Go");
    go->AttachComponent(std::make_unique<Recorder>(journal, "Attached"));
    ComponentRegistry registry;
    registry.Register<UpdateOnly>("UpdateOnly");
    scene.SetRegistry(&registry);
    Template t;
    t.root.name = "Copy";
    TemplateComponent tc;
    tc.type = registry.Find("UpdateOnly");
    t.root.components.push_back(tc);
    GameObject* copy = scene.Instantiate(t);
    journal.Take();
    Frame();
    EXPECT_THAT(journal.Take(), ElementsAre("Attached.Start", "Attached.Update", "Attached.LateUpdate"));
    EXPECT_EQ(copy->GetComponent<UpdateOnly>()->updates, 1);
}

TEST_F(FrameStepsWalk, ComponentsThatComeAndGoDuringUpdateKeepTheWalkInOrder) {
    GameObject* first = scene.CreateGameObject("First");
    GameObject* doomed = scene.CreateGameObject("Doomed");
    GameObject* last = scene.CreateGameObject("Last");
    Add(first, "A");
    bool armed = false;
    Add(first, "B", Recorder::When(&Recorder::Hooks::update, [&](Recorder&) {
            if (!std::exchange(armed, false)) return;
            scene.DestroyImmediate(doomed);  // its entries go from under the walk
            Add(first, "New");               // waits for the next frame
            scene.Destroy(last->GetComponent<Recorder>());
        }));
    Add(doomed, "C");
    AddPlain<Plain>(doomed);
    Add(last, "D");
    Add(last, "E");
    Frame();
    journal.Take();

    armed = true;
    Frame();
    EXPECT_THAT(journal.Take(), ElementsAre("A.Update", "B.Update", "C.OnDisable", "C.OnDestroy", "New.Awake",
                                            "New.OnEnable", "D.OnDisable", "E.Update", "A.LateUpdate",
                                            "B.LateUpdate", "E.LateUpdate", "D.OnDestroy"));
    Frame();
    EXPECT_THAT(journal.Take(),
                ElementsAre("A.Update", "B.Update", "E.Update", "New.Start", "New.Update", "A.LateUpdate",
                            "B.LateUpdate", "E.LateUpdate", "New.LateUpdate"));
}

// The walks call only what is switched on; switching on and off, by the component or by its objects, keeps
// the creation order whenever it happens.
TEST_F(FrameStepsWalk, SwitchedOffComponentsAreLeftOutAndComeBackInTheirPlace) {
    GameObject* parent = scene.CreateGameObject("Parent");
    GameObject* child = scene.CreateGameObject("Child", &parent->transform());
    Recorder* a = Add(parent, "A");
    Add(child, "B");
    AddPlain<Plain>(child);
    Add(scene.CreateGameObject("Other"), "C");
    Frame();
    journal.Take();
    EXPECT_EQ(scene.FrameListSize(), 3u);
    EXPECT_EQ(scene.FrameListSize(true), 3u);

    struct Case {
        const char* what;
        std::function<void()> off, on;
        std::vector<std::string> whileOff;
    };
    const std::vector<std::string> all = {"A.Update",     "B.Update",     "C.Update",
                                          "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"};
    const Case cases[] = {
        {"component disabled",
         [&] { a->SetEnabled(false); },
         [&] { a->SetEnabled(true); },
         {"B.Update", "C.Update", "B.LateUpdate", "C.LateUpdate"}},
        {"parent inactive",
         [&] { parent->SetActive(false); },
         [&] { parent->SetActive(true); },
         {"C.Update", "C.LateUpdate"}},
        {"child inactive",
         [&] { child->SetActive(false); },
         [&] { child->SetActive(true); },
         {"A.Update", "C.Update", "A.LateUpdate", "C.LateUpdate"}},
        {"child moved under an inactive object",
         [&] {
             GameObject* off = scene.CreateGameObject("Off");
             off->SetActive(false);
             child->transform().SetParent(&off->transform());
         },
         [&] { child->transform().SetParent(&parent->transform()); },
         {"A.Update", "C.Update", "A.LateUpdate", "C.LateUpdate"}},
    };
    for (const Case& c : cases) {
        c.off();
        journal.Take();
        Frame();
        EXPECT_EQ(journal.Take(), c.whileOff) << c.what;
        c.on();
        journal.Take();
        Frame();
        EXPECT_EQ(journal.Take(), all) << c.what << ", on again";
    }
    EXPECT_EQ(scene.FrameListSize(), 3u);
}

TEST_F(FrameStepsWalk, ComponentsSwitchedDuringTheWalkAreCalledOnlyIfTheWalkHasNotPassedThem) {
    GameObject* go = scene.CreateGameObject("Go");
    Recorder* a = Add(go, "A");
    std::function<void()> during;
    Add(go, "B", Recorder::When(&Recorder::Hooks::update, [&](Recorder&) {
            if (during) std::exchange(during, nullptr)();
        }));
    Recorder* c = Add(go, "C");
    Recorder* d = Add(go, "D");
    Frame();

    struct Case {
        const char* what;
        std::function<void()> before, during;
        std::vector<std::string> updates;  // this frame's Update lines
    };
    const Case cases[] = {
        // Switched on behind the walk: passed already, as if it had been switched on after the frame.
        {"on behind",
         [&] { a->SetEnabled(false); },
         [&] { a->SetEnabled(true); },
         {"B.Update", "C.Update", "D.Update"}},
        // Switched on ahead: its turn comes in this very walk.
        {"on ahead",
         [&] { c->SetEnabled(false); },
         [&] { c->SetEnabled(true); },
         {"A.Update", "B.Update", "C.Update", "D.Update"}},
        {"off ahead", nullptr, [&] { c->SetEnabled(false); }, {"A.Update", "B.Update", "D.Update"}},
        // Off and on again ahead: once, in its place.
        {"off and on ahead",
         nullptr,
         [&] {
             d->SetEnabled(false);
             d->SetEnabled(true);
         },
         {"A.Update", "B.Update", "C.Update", "D.Update"}},
        // On behind, then one ahead switched off: the walk still stands where it did.
        {"on behind, off ahead",
         [&] { a->SetEnabled(false); },
         [&] {
             a->SetEnabled(true);
             c->SetEnabled(false);
         },
         {"B.Update", "D.Update"}},
    };
    const auto updatesOnly = [](std::vector<std::string> lines) {
        std::erase_if(lines, [](const std::string& l) { return !l.ends_with(".Update"); });
        return lines;
    };
    for (const Case& k : cases) {
        a->SetEnabled(true);
        c->SetEnabled(true);
        d->SetEnabled(true);
        // A frame between, so that a component switched off before has left its list altogether.
        if (k.before) k.before();
        Frame();
        during = k.during;
        journal.Take();
        Frame();
        EXPECT_EQ(updatesOnly(journal.Take()), k.updates) << k.what;
    }
}

// Has nothing to do while idle: either rests from the walk then, or stays in it and returns at once. Both
// must hear the very same steps in the same order, however it is woken, switched or destroyed.
class Idler : public Component {
public:
    Journal* journal = nullptr;
    std::string label;
    bool rests = false;
    bool idle = false;
    void Work() {
        idle = false;
        if (rests) WakeForUpdates();
    }
    bool Resting() const { return IsRestingFromUpdates(); }

protected:
    void Update() override {
        if (idle) {
            if (rests) RestFromUpdates();
            return;
        }
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }

private:
    void Note(const char* what) {
        if (journal) journal->Add(label, what);  // not yet set while it is being attached
    }
};

TEST_F(FrameStepsWalk, ComponentsRestingFromUpdatesHearWhatIdleOnesHear) {
    // A, B before the driver, C, D after it; each frame the driver runs the case's action for that frame
    // from inside the walk, and `between` runs outside any walk before the frame.
    struct Idlers {
        Idler* a;
        Idler* b;
        Idler* c;
        Idler* d;
    };
    using Action = std::function<void(Idlers&)>;
    struct Case {
        const char* name;
        Action between;  // (frame, idlers) outside the walk, as a message or a tween would
        Action during;   // from the driver's Update, between B and C
    };
    int frame = 0;
    const Case cases[] = {
        {"woken outside the walk",
         [&](Idlers& i) {
             if (frame == 1) i.a->idle = i.c->idle = true;
             if (frame == 4) i.a->Work(), i.c->Work();
         },
         nullptr},
        {"woken from inside the walk, behind it and ahead of it",
         [&](Idlers& i) {
             if (frame == 1) i.a->idle = i.d->idle = true;
         },
         [&](Idlers& i) {
             if (frame == 3) i.a->Work(), i.d->Work();
         }},
        {"idled and woken within one walk",
         [&](Idlers& i) {
             if (frame == 1) i.b->idle = true;
         },
         [&](Idlers& i) {
             if (frame == 2) i.c->idle = true;
             if (frame == 3) i.b->Work(), i.c->Work();
         }},
        {"switched off and on while resting",
         [&](Idlers& i) {
             if (frame == 1) i.b->idle = true;
             if (frame == 3) i.b->SetEnabled(false);
             if (frame == 4) i.b->SetEnabled(true);
             if (frame == 5) i.b->Work();
         },
         nullptr},
        {"its object deactivated and woken while inactive",
         [&](Idlers& i) {
             if (frame == 1) i.c->idle = true;
             if (frame == 3) i.c->gameObject().SetActive(false);
             if (frame == 4) i.c->Work();
             if (frame == 5) i.c->gameObject().SetActive(true);
         },
         nullptr},
        {"destroyed while resting",
         [&](Idlers& i) {
             if (frame == 1) i.d->idle = true;
             if (frame == 3) {
                 i.d->gameObject().GetScene().Destroy(&i.d->gameObject());
                 i.d = nullptr;
             }
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> heard[2];
        bool rested = false;
        for (int rests = 0; rests < 2; ++rests) {
            Journal log;  // outlives the scene, whose tear-down still writes into it
            Scene walked;
            auto make = [&](const char* label) {
                Idler* idler = walked.CreateGameObject(label)->AddComponent<Idler>();
                idler->journal = &log;
                idler->label = label;
                idler->rests = rests == 1;
                return idler;
            };
            Idlers i{make("A"), make("B"), nullptr, nullptr};
            walked.CreateGameObject("Driver")->AddComponent<Recorder>(
                log, "Driver", Recorder::When(&Recorder::Hooks::update, [&](Recorder&) {
                    if (c.during) c.during(i);
                }));
            i.c = make("C");
            i.d = make("D");
            for (frame = 0; frame < 7; ++frame) {
                if (c.between) c.between(i);
                walked.UpdateComponents();
                for (Idler* idler : {i.a, i.b, i.c, i.d})
                    rested = rested || (idler && idler->Resting());
                walked.LateUpdateComponents();
                walked.FlushDestroyed();
                log.lines.push_back("--");
            }
            heard[rests] = log.Take();
        }
        EXPECT_EQ(heard[1], heard[0]);
        EXPECT_TRUE(rested);  // the resting path was really taken
    }
}

}  // namespace
}  // namespace fry
