/*
 * Checks that reports posted to the ReportQueue are delivered by the engine's frames and never
 * inside the posting call. The queue is reached through static functions, so its state outlives a
 * single engine, and the tests check that nothing is left pending.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/gamesservices/ReportQueue.h"

namespace platform {
namespace {

TEST(ReportQueue, DeliversInALaterFrameInPostingOrder) {
    std::vector<int> delivered;
    engine::Engine engine;
    engine.Frame();
    ReportQueue::Post([&] { delivered.push_back(1); });
    ReportQueue::Post([&] { delivered.push_back(2); });
    EXPECT_TRUE(delivered.empty()) << "a report must never arrive inside the call";
    engine.Frame();
    EXPECT_EQ(delivered, (std::vector<int>{1, 2}));
    EXPECT_EQ(ReportQueue::Pending(), 0u);
}

TEST(ReportQueue, AReportPostedWhileDeliveringWaitsForTheNextFrame) {
    std::vector<int> delivered;
    engine::Engine engine;
    ReportQueue::Post([&] {
        delivered.push_back(1);
        // Posted in the middle of a delivery. Were it delivered in the same frame, a callback that
        // keeps posting could hold that frame forever.
        ReportQueue::Post([&] { delivered.push_back(2); });
    });
    engine.Frame();
    EXPECT_EQ(delivered, (std::vector<int>{1}));
    engine.Frame();
    EXPECT_EQ(delivered, (std::vector<int>{1, 2}));
}

TEST(ReportQueue, ReportsOfAnEndedEngineAreDroppedNotDeliveredToTheNextOne) {
    engine::LogCapture log;
    bool delivered = false;
    {
        engine::Engine engine;
        ReportQueue::Post([&] { delivered = true; });
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "1 reports undelivered"));
    EXPECT_EQ(ReportQueue::Pending(), 0u);
    // A second engine runs two frames to show that the dropped report does not turn up late.
    engine::Engine next;
    next.RunFrames(2);
    EXPECT_FALSE(delivered);
}

TEST(ReportQueue, WithoutAnEngineAReportIsDroppedWithAnError) {
    engine::LogCapture log;
    ReportQueue::Post([] {});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no engine"));
    EXPECT_EQ(ReportQueue::Pending(), 0u);
}

}  // namespace
}  // namespace platform
