// Tests of the peripheral managers: the keys they read and write, their defaults and their messages.
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/ISingleton.h"
#include "framework/core/Send.h"
#include "framework/core/Subscription.h"
#include "framework/peripheral/GradeMgr.h"
#include "framework/peripheral/RateMgr.h"
#include "framework/peripheral/ScoreMgr.h"
#include "framework/peripheral/SettingsMgr.h"
#include "framework/peripheral/SignMgr.h"
#include "framework/peripheral/TaskMgr.h"
#include "framework/refdata/RefTask.h"
#include "framework/save/LocalSave.h"
#include "platform/core/LogCapture.h"
#include "platform/prefs/PrefStore.h"

namespace fry {
namespace {

// Runs the managers on a store that is opened anew for each test and handed to LocalSave. Values
// put into the store beforehand show what Init reads, and reading the store afterwards shows which
// keys the setters wrote. Changes are also followed over the bus, where a new best score leads
// TaskMgr to look at its tasks again. The store has to be attached before a manager is used.
class PeripheralMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_store.Open(":memory:"));
        LocalSave::SetStore(&m_store);
    }
    void TearDown() override {
        // This cache is static and would carry its tasks into the next test.
        RefTask::cacheMap.Clear();
        // The singletons end while LocalSave still has its store; detaching it comes last.
        ISingleton::DestroyAllForTests();
        LocalSave::SetStore(nullptr);
    }

    // Records which ids go out on the bus.
    struct Listener {
        std::vector<SendType> seen;
        // A handler without a record is not told which id called it, so each id gets its own
        // method, which notes that id.
        void Grade() { seen.push_back(SendType::GradeChange); }
        void Task() { seen.push_back(SendType::TaskValueChange); }
        void Done(const TaskCompleteMsg& msg) { doneIds.push_back(msg.taskId); }
        std::vector<int> doneIds;
    };
    PrefStore m_store;
};

// Reading a missing key must give the default without storing it, which is why the key list is
// still empty at the end.
TEST_F(PeripheralMgrTest, FirstRunDefaultsWriteNothing) {
    GradeMgr::Instance().Init();
    ScoreMgr::Instance().Init();
    SignMgr::Instance().Init();
    SettingsMgr::Instance().Init();
    RateMgr::Instance().Init();
    EXPECT_EQ(GradeMgr::Instance().Grade(), 1);
    EXPECT_EQ(ScoreMgr::Instance().BestScore(), 0);
    EXPECT_EQ(SignMgr::Instance().SignInDay(), 0);
    EXPECT_TRUE(SettingsMgr::Instance().OpenMusic());
    EXPECT_TRUE(SettingsMgr::Instance().OpenVirate());
    EXPECT_FALSE(RateMgr::Instance().Shown());
    EXPECT_TRUE(m_store.Keys().empty());
}

// The keys are filled before Init, since that is where the managers load them. LastSignedTime is
// stored as text and comes back unchanged.
TEST_F(PeripheralMgrTest, SavedValuesAreReadBack) {
    m_store.SetInt("Grade", 7);
    m_store.SetInt("BestScore", 900);
    m_store.SetInt("SignInDay", 3);
    m_store.SetString("LastSignedTime", "1766000000");
    m_store.SetInt("OpenMusic", 0);
    m_store.SetInt("OpenVirate", 2);  // anything but 1 is off
    GradeMgr::Instance().Init();
    ScoreMgr::Instance().Init();
    SignMgr::Instance().Init();
    SettingsMgr::Instance().Init();
    EXPECT_EQ(GradeMgr::Instance().Grade(), 7);
    EXPECT_EQ(ScoreMgr::Instance().BestScore(), 900);
    EXPECT_EQ(SignMgr::Instance().SignInDay(), 3);
    EXPECT_EQ(SignMgr::Instance().LastSignedTime(), "1766000000");
    EXPECT_FALSE(SettingsMgr::Instance().OpenMusic());
    EXPECT_FALSE(SettingsMgr::Instance().OpenVirate());
}

// Of the two scores, 50 beats the starting best of 0 and is stored and announced; 20 does neither.
// That leaves one TaskValueChange for two calls. The setters work here without Init having run.
TEST_F(PeripheralMgrTest, SettersWriteTheirKeysAndTellTheBus) {
    Listener l;
    Subscription grade(SendType::GradeChange, &l, &Listener::Grade);
    Subscription task(SendType::TaskValueChange, &l, &Listener::Task);
    GradeMgr::Instance().SetGrade(4);
    ScoreMgr::Instance().SetScore(50);  // a new best: kept, and the tasks hear of it
    ScoreMgr::Instance().SetScore(20);  // below the best: nothing kept
    SettingsMgr::Instance().SetOpenMusic(false);
    EXPECT_EQ(m_store.GetInt("Grade", 0), 4);
    EXPECT_EQ(m_store.GetInt("BestScore", 0), 50);
    // The fallback 1 differs from the expected 0, so a key that was not written fails the check.
    EXPECT_EQ(m_store.GetInt("OpenMusic", 1), 0);
    EXPECT_EQ(l.seen, (std::vector<SendType>{SendType::GradeChange, SendType::TaskValueChange}));
}

// The level is an inclusive limit: one below shows nothing and the exact level shows the prompt.
// The third message, five above it, shows nothing because the prompt has already appeared.
TEST_F(PeripheralMgrTest, RatePromptAppearsOnceAtItsLevel) {
    LogCapture log;
    RateMgr::Instance().Init();
    Send::SendMsg(ShowRateMsg{1, RateMgr::kRateLevel - 1});
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Show Rate"));
    Send::SendMsg(ShowRateMsg{1, RateMgr::kRateLevel});
    Send::SendMsg(ShowRateMsg{2, RateMgr::kRateLevel + 5});
    int shown = 0;
    // The comparison adds 1 for a matching line and 0 otherwise, giving a count where Contains
    // would give only yes or no.
    for (const auto& line : log.Lines())
        shown += line.text == "Show Rate";
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(m_store.GetInt("RateShown", 0), 1);
}

// With a condition of 100, a score of 99 leaves the task open and 120 completes it. 130 is a new
// best too, but the task is already complete, so its id is reported once.
TEST_F(PeripheralMgrTest, TaskCompletesWhenItsValueIsReached) {
    auto task = std::make_shared<RefTask>();
    task->TaskId = 5;
    task->TaskType = TaskType::BestScore;
    task->Condition = 100;
    // The cache key is the same number as TaskId, which is the id used below to ask for the task.
    RefTask::cacheMap.Set(5, task);
    Listener l;
    Subscription done(&l, &Listener::Done);
    TaskMgr::Instance().Init();
    ScoreMgr::Instance().SetScore(99);
    EXPECT_FALSE(TaskMgr::Instance().IsComplete(5));
    ScoreMgr::Instance().SetScore(120);
    ScoreMgr::Instance().SetScore(130);  // already complete: not again
    EXPECT_TRUE(TaskMgr::Instance().IsComplete(5));
    EXPECT_EQ(l.doneIds, std::vector<int>{5});
    // The key is "TaskComplete" followed by the task id, so each task has its own flag.
    EXPECT_EQ(m_store.GetInt("TaskComplete5", 0), 1);
    TaskMgr::Instance().Clear();
}

}  // namespace
}  // namespace fry
