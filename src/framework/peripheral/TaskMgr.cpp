// Tasks from the task table.
#include "framework/peripheral/TaskMgr.h"

#include <string>

#include "framework/core/Send.h"
#include "framework/peripheral/GradeMgr.h"
#include "framework/peripheral/ScoreMgr.h"
#include "framework/peripheral/SignMgr.h"
#include "framework/refdata/RefTask.h"
#include "framework/save/LocalSave.h"

namespace fry {

// Completes tasks when a TaskValueChange shows that their progress has reached the table's
// Condition. Progress comes from the sign-in, grade and score managers, or from the save for other
// types. The task table must be loaded before Init, which reads the completion flags from the
// save.
void TaskMgr::Init() {
    m_complete.clear();
    for (const auto& [id, ref] : RefTask::cacheMap)
        m_complete[id] = LocalSave::GetInt(TASK_COMPLETE + std::to_string(id), 0) == 1;
    m_subscriptions.Add(this, &TaskMgr::OnTaskValueChange);
}

void TaskMgr::Clear() {
    m_subscriptions.Clear();
}

bool TaskMgr::IsComplete(int taskId) const {
    auto it = m_complete.find(taskId);
    return it != m_complete.end() && it->second;
}

void TaskMgr::TaskValueChange() {
    Send::SendMsg(TaskValueChangeMsg{});
}

int TaskMgr::Progress(TaskType type) const {
    switch (type) {
        case TaskType::SignInDay:
            return SignMgr::Instance().SignInDay();
        case TaskType::GradeNum:
            return GradeMgr::Instance().Grade();
        case TaskType::BestScore:
            return ScoreMgr::Instance().BestScore();
        default:
            return LocalSave::GetInt(type, 0);
    }
}

void TaskMgr::Check(TaskType type) {
    for (const auto& [id, ref] : RefTask::cacheMap) {
        // Skipping completed tasks keeps TaskComplete from being sent again for them.
        if (ref->TaskType != type || IsComplete(id)) continue;
        const int progress = Progress(type);
        LocalSave::SetInt(type, progress);
        // With a Condition of 5, progress 4 is saved but stops here, and 5 completes the task.
        if (progress < ref->Condition) continue;
        // Marked before the message goes out, so a handler that triggers another check finds the
        // task done.
        m_complete[id] = true;
        LocalSave::SetInt(TASK_COMPLETE + std::to_string(id), 1);
        Send::SendMsg(TaskCompleteMsg{id});
    }
}

void TaskMgr::OnTaskValueChange(const TaskValueChangeMsg& msg) {
    // Without a type, only the types listed here are checked.
    if (!msg.type) {
        for (TaskType t : {TaskType::SignInDay, TaskType::GradeNum, TaskType::BestScore, TaskType::GameTimes,
                           TaskType::ReliveTimes})
            Check(t);
        return;
    }
    Check(*msg.type);
}

}  // namespace fry
