/*
 * Holds callbacks and runs them from a component's Update in a later frame. Post stamps each with
 * the current frame number and appends it, so the oldest is in front and the pump can stop at the
 * first one stamped with the running frame. Queue and pump reference are function-local statics
 * shared by all posts.
 */
#include "platform/gamesservices/ReportQueue.h"

#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace platform {
namespace {

struct Report {
    uint64_t postedInFrame;
    std::function<void()> deliver;
};

std::deque<Report>& Waiting() {
    static std::deque<Report> waiting;
    return waiting;
}

class ReportPump;
engine::Ref<ReportPump>& CurrentPump() {
    static engine::Ref<ReportPump> pump;
    return pump;
}

class ReportPump : public engine::Behaviour {
protected:
    void Update() override {
        // Reports posted while these run carry this frame's number and wait for the next frame.
        auto& waiting = Waiting();
        while (!waiting.empty() && waiting.front().postedInFrame < engine::Time::frameCount()) {
            // Taken out of the queue before it runs, because the callback may itself post and
            // change the deque.
            std::function<void()> deliver = std::move(waiting.front().deliver);
            waiting.pop_front();
            deliver();
        }
    }

    void OnDestroy() override {
        // Only the current pump may clear the queue; another one going away must not drop reports
        // this one still has to deliver.
        if (CurrentPump().get() != this) return;
        if (!Waiting().empty())
            engine::Log::Warning("ReportQueue: the engine ended with " + std::to_string(Waiting().size()) +
                                 " reports undelivered; dropped");
        Waiting().clear();
    }
};

}  // namespace

void ReportQueue::Post(std::function<void()> report) {
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    if (!engine) {
        engine::Log::Error("ReportQueue: no engine is running to deliver a report; dropped");
        return;
    }
    if (!CurrentPump()) {
        engine::GameObject* keeper = engine->keptScene().CreateObject("SdkReports");
        CurrentPump() = keeper->AddComponent<ReportPump>();
    }
    Waiting().push_back({engine::Time::frameCount(), std::move(report)});
}

size_t ReportQueue::Pending() {
    return Waiting().size();
}

}  // namespace platform
