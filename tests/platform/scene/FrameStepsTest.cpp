// Tests of the update walks over components with per-frame steps only: which types count as having them,
// and that leaving the others out changes no order, however components come, go or are made.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace fry
