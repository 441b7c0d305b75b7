// Tasks from the task table: progress kept under the task type's name, completion under "TaskComplete"+id.
#pragma once

#include <map>

#include "framework/core/Messages.h"
#include "framework/core/Singleton.h"
#include "framework/core/Subscription.h"
#include "framework/refdata/RefEnums.h"

namespace fry {

class TaskMgr : public Singleton<TaskMgr> {
public:
    static constexpr const char* TASK_COMPLETE = "TaskComplete";  // followed by the task id

    // Reads the tasks and registers its handler at once (the tasks do not wait for InitMsg).
    void Init();
    void Clear();
    bool IsComplete(int taskId) const;
    // Sends TaskValueChange without a task type: every task is checked again.
    void TaskValueChange();
    void OnTaskValueChange(const TaskValueChangeMsg& msg);

private:
    int Progress(TaskType type) const;
    void Check(TaskType type);
    std::map<int, bool> m_complete;
    Subscriptions m_subscriptions;
};

}  // namespace fry
