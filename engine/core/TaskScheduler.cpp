#include "engine/core/TaskScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

TaskScheduler::~TaskScheduler() { Clear(); }

TaskId TaskScheduler::Start(Behaviour* owner, Task task) {
    if (!task.valid()) return 0;
    auto record = std::make_unique<TaskRecord>();
    record->id = ++nextId_;
    record->owner = owner;
    Task::Handle h = task.release();
    h.promise().record = record.get();
    record->root = h;
    record->current = h;
    TaskRecord& r = *record;
    records_.push_back(std::move(record));
    ++depth_;
    Resume(r);  // runs up to the first wait, as a started task should
    --depth_;
    // Read the answer before compacting: a task that ended before its first wait is freed there.
    const TaskId id = r.finished || r.cancelled ? 0 : r.id;
    if (depth_ == 0) Compact();
    return id;
}

void TaskScheduler::Resume(TaskRecord& r) {
    r.wait = WaitKind::None;
    r.running = true;
    r.current.resume();
    r.running = false;
    if ((r.finished || r.cancelled) && r.root) {
        r.root.destroy();
        r.root = {};
        r.cancelled = true;
    }
}

void TaskScheduler::Cancel(TaskRecord& r) {
    if (r.cancelled) return;
    r.cancelled = true;
    // A task that stops itself is destroyed when it suspends, not under its own feet.
    if (!r.running && r.root) {
        r.root.destroy();
        r.root = {};
    }
}

template <class Match>
void TaskScheduler::CancelWhere(Match&& match) {
    // Marks only: the list is compacted once the outermost pass is over, so no record moves under a loop
    // (a destroyed frame may stop or start tasks of its own).
    ++depth_;
    for (size_t i = 0; i < records_.size(); ++i)
        if (match(*records_[i])) Cancel(*records_[i]);
    if (--depth_ == 0) Compact();
}

void TaskScheduler::Stop(TaskId id) {
    CancelWhere([id](const TaskRecord& r) { return r.id == id; });
}

void TaskScheduler::StopAllOf(const Behaviour* owner) {
    CancelWhere([owner](const TaskRecord& r) { return r.BelongsTo(owner); });
}

void TaskScheduler::Clear() {
    CancelWhere([](const TaskRecord&) { return true; });
}

bool TaskScheduler::IsRunning(TaskId id) const {
    return std::any_of(records_.begin(), records_.end(),
                       [id](const auto& r) { return r->id == id && !r->cancelled && !r->finished; });
}

size_t TaskScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->cancelled; }));
}

void TaskScheduler::Compact() {
    std::erase_if(records_, [](const auto& r) { return r->cancelled && !r->running; });
}

template <class Ready>
void TaskScheduler::ResumeWhere(Ready&& ready) {
    ++depth_;
    // Tasks started during this pass wait for the next one.
    const size_t n = records_.size();
    for (size_t i = 0; i < n; ++i) {
        TaskRecord& r = *records_[i];
        if (!r.cancelled && !r.running && ready(r)) Resume(r);
    }
    if (--depth_ == 0) Compact();
}

void TaskScheduler::ResumeAfterFixedUpdate() {
    ResumeWhere([](const TaskRecord& r) { return r.wait == WaitKind::FixedUpdate; });
}

void TaskScheduler::ResumeAfterUpdate() {
    const uint64_t frame = Time::frameCount();
    const double now = Time::timeAsDouble(), realNow = Time::unscaledTimeAsDouble();
    ResumeWhere([&](const TaskRecord& r) {
        if (r.frame >= frame) return false;  // waits begun this frame resume in a later one
        switch (r.wait) {
            case WaitKind::NextFrame: return true;
            case WaitKind::GameSeconds: return now >= r.until;
            case WaitKind::RealSeconds: return realNow >= r.until;
            case WaitKind::Until: return !r.predicate || r.predicate();
            default: return false;
        }
    });
}

void TaskScheduler::ResumeAtEndOfFrame() {
    ResumeWhere([](const TaskRecord& r) { return r.wait == WaitKind::EndOfFrame; });
}

}  // namespace engine
