#pragma once
#include <memory>
#include <vector>

#include "engine/core/Task.h"

namespace engine {

class Behaviour;

// Owns every started timed task and resumes each at its frame phase. Only the scheduler resumes a
// task, and a task's frame is destroyed with its owner's deactivation or destruction.
class TaskScheduler {
public:
    TaskScheduler() = default;
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    TaskId Start(Behaviour* owner, Task task);
    void Stop(TaskId id);
    void StopAllOf(const Behaviour* owner);
    void Clear();
    bool IsRunning(TaskId id) const;
    size_t Count() const;

    void ResumeAfterFixedUpdate();
    void ResumeAfterUpdate();
    void ResumeAtEndOfFrame();

private:
    template <class Ready>
    void ResumeWhere(Ready&& ready);
    void Resume(TaskRecord& r);
    void Cancel(TaskRecord& r);
    template <class Match>
    void CancelWhere(Match&& match);
    void Compact();

    std::vector<std::unique_ptr<TaskRecord>> records_;
    TaskId nextId_ = 0;
    int depth_ = 0;  // resumptions in progress: compaction waits for the outermost
};

}  // namespace engine
