// Tests of single instances: plain managers made once, scene components found, created or refused.
#include "framework/core/Singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/SingletonComponent.h"
#include "platform/core/LogCapture.h"
#include "platform/scene/Scene.h"

namespace fry {
namespace {

// Checks two kinds of single instance: plain managers built on first access, and components that
// live on scene objects. The managers' constructors and destructors write to one static list,
// which the first fixture clears before each test, so their order of creation and destruction can
// be compared. The component tests hand a scene of their own to SingletonComponentBase before any
// access and take it back afterwards. The last test runs without a fixture because it needs that
// scene pointer to be null.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

class CounterMgr : public Singleton<CounterMgr> {
public:
    CounterMgr() { Events().push_back("make CounterMgr"); }
    ~CounterMgr() override { Events().push_back("drop CounterMgr"); }
    int value = 0;
};

// A second type is needed to show the order in which different managers are dropped.
class OtherMgr : public Singleton<OtherMgr> {
public:
    OtherMgr() { Events().push_back("make OtherMgr"); }
    ~OtherMgr() override { Events().push_back("drop OtherMgr"); }
};

class SingletonTest : public ::testing::Test {
protected:
    // Cleared at the start and not at the end, because TearDown itself destroys managers and so
    // adds "drop" entries.
    void SetUp() override { Events().clear(); }
    void TearDown() override { ISingleton::DestroyAllForTests(); }
};

// The list is empty before the first access, so nothing is built ahead of need. The 7 written
// through one reference is read through the other.
TEST_F(SingletonTest, InstanceIsMadeOnceOnFirstAccess) {
    EXPECT_TRUE(Events().empty());
    CounterMgr& first = CounterMgr::Instance();
    first.value = 7;
    CounterMgr& second = CounterMgr::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.value, 7);
    EXPECT_EQ(Events(), std::vector<std::string>{"make CounterMgr"});
}

// A manager is dropped before those made ahead of it. The value 5 dies with the old instance and
// the new one starts at 0, so a reference taken before the call must not be used after it.
TEST_F(SingletonTest, DestroyAllForTestsDropsNewestFirstAndTheNextAccessStartsFresh) {
    OtherMgr::Instance();
    CounterMgr::Instance().value = 5;
    ISingleton::DestroyAllForTests();
    EXPECT_EQ(Events(), (std::vector<std::string>{"make OtherMgr", "make CounterMgr", "drop CounterMgr",
                                                  "drop OtherMgr"}));
    EXPECT_EQ(CounterMgr::Instance().value, 0);
}

class Probe : public SingletonComponent<Probe> {};

// Replaces the creation step but keeps the duplicate check, as derived managers do.
class LoudProbe : public SingletonComponent<LoudProbe> {
public:
    int awakeCount = 0;

protected:
    void Awake() override {
        // Counted before the base step, which may mark this component's object as destroyed; a
        // refused duplicate therefore still shows a count of 1.
        ++awakeCount;
        SingletonComponent<LoudProbe>::Awake();
    }
};

class SingletonComponentTest : public ::testing::Test {
protected:
    void SetUp() override { SingletonComponentBase::SetScene(&m_scene); }
    // Runs before the fixture's scene member is destroyed, so the static pointer does not outlive
    // the scene.
    void TearDown() override { SingletonComponentBase::SetScene(nullptr); }
    Scene m_scene;
};

TEST_F(SingletonComponentTest, InstanceCreatesAnObjectNamedAfterTheClassWhenNoneExists) {
    Probe* probe = Probe::Instance();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->gameObject().Name(), "Probe");
    // The second access finds the component made by the first, and the object count stays at 1.
    EXPECT_EQ(Probe::Instance(), probe);
    EXPECT_EQ(m_scene.ObjectCount(), 1u);
}

// The hidden object is older, but being inactive it is passed over. A count of 2 shows that
// Instance() found the live component and did not create a third object.
TEST_F(SingletonComponentTest, InstanceFindsTheFirstActiveComponentAndSkipsInactiveOnes) {
    // Built inactive, so its creation step (and the duplicate check) waits until it is activated.
    GameObject* hidden = m_scene.CreateGameObject("Hidden");
    hidden->SetActive(false);
    hidden->AddComponent<LoudProbe>();
    LoudProbe* live = m_scene.CreateGameObject("Live")->AddComponent<LoudProbe>();
    EXPECT_EQ(LoudProbe::Instance(), live);
    EXPECT_EQ(m_scene.ObjectCount(), 2u);
}

// The duplicate is woken and its object marked as destroyed before AddComponent returns. The
// object stays readable until FlushDestroyed takes it out of the scene, so the checks on it come
// before that call.
TEST_F(SingletonComponentTest, ALaterComponentIsDestroyedWithItsObjectAndWarned) {
    LogCapture cap;
    LoudProbe* first = m_scene.CreateGameObject("First")->AddComponent<LoudProbe>();
    GameObject* secondObject = m_scene.CreateGameObject("Second");
    LoudProbe* second = secondObject->AddComponent<LoudProbe>();
    EXPECT_EQ(second->awakeCount, 1);
    EXPECT_TRUE(secondObject->IsDestroyed());
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "has instance destory LoudProbe"));
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
    m_scene.FlushDestroyed();
    EXPECT_EQ(m_scene.FindByName("Second"), nullptr);
    EXPECT_EQ(LoudProbe::Instance(), first);
}

// The object is called "Launch" and not "Probe", yet its component is the instance: the search
// goes by component type, not by object name.
TEST_F(SingletonComponentTest, TheFirstComponentAloneIsKeptWithoutWarning) {
    LogCapture cap;
    GameObject* go = m_scene.CreateGameObject("Launch");
    Probe* probe = go->AddComponent<Probe>();
    EXPECT_FALSE(go->IsDestroyed());
    EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
    EXPECT_EQ(Probe::Instance(), probe);
}

TEST_F(SingletonComponentTest, ADestroyedInstanceIsForgottenAndTheNextAccessCreatesAnother) {
    Probe* probe = Probe::Instance();
    m_scene.Destroy(&probe->gameObject());
    m_scene.FlushDestroyed();
    // The two pointers are not compared, since a new component may be given the old one's address.
    // The object count and the name are checked instead.
    Probe* again = Probe::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(m_scene.ObjectCount(), 1u);
    EXPECT_EQ(again->gameObject().Name(), "Probe");
}

// Failure shows as a null pointer and a logged error, so callers have to be ready for null.
TEST(SingletonComponentNoScene, InstanceWithoutAnySceneIsNullAndLogged) {
    LogCapture cap;
    EXPECT_EQ(Probe::Instance(), nullptr);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "No scene to find or create the single Probe in"));
}

}  // namespace
}  // namespace fry
