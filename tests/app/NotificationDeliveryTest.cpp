// The reminder across launches: the title schedules it, --deliver-notifications shows it when due.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "GameProcess.h"
#include "engine/storage/FolderLock.h"

namespace {

using app_test::Crumbtower;
using app_test::ProcessRun;
using app_test::TempDir;
namespace fs = std::filesystem;

// No desktop to show anything on: every due reminder is logged instead.
class NoDesktop {
public:
    // The game runs as a child process and inherits this environment, so the object has to live
    // through every launch in the test. The old value is copied because setenv may invalidate the
    // pointer from getenv.
    NoDesktop() {
        if (const char* old = getenv("DBUS_SESSION_BUS_ADDRESS")) old_ = old;
        setenv("DBUS_SESSION_BUS_ADDRESS", "", 1);
    }
    ~NoDesktop() {
        if (old_)
            setenv("DBUS_SESSION_BUS_ADDRESS", old_->c_str(), 1);
        else
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

private:
    // Empty when the variable was not set at all, which the destructor must restore differently
    // from a variable set to an empty value.
    std::optional<std::string> old_;
};

// Reads in binary so that the comparison with the original text is byte for byte.
std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The slash binds tighter than the plus, so each path is joined first and then added to the
// command line.
ProcessRun VisitTitle(const TempDir& dir, const std::string& now) {
    return Crumbtower("--screenshot " + dir / "title.png" + " --scene TitleScene --frames 3 --data-dir " +
                      dir / "data" + " --now " + now);
}

ProcessRun Deliver(const TempDir& dir, const std::string& now) {
    return Crumbtower("--deliver-notifications --data-dir " + dir / "data" + " --now " + now);
}

// Gives -1 for a failed run, for output that is not exactly one line and for a missing field, so a
// broken launch cannot pass as "0 due".
int Due(const ProcessRun& run) {
    return run.exitCode == 0 && run.lines.size() == 1 ? run.lines[0].value("due", -1) : -1;
}

TEST(NotificationDelivery, TheTitlesReminderComesADayAfterTheLastVisitAndOnlyOnce) {
    const NoDesktop noDesktop;
    TempDir dir;
    ASSERT_EQ(VisitTitle(dir, "2026-12-24T10:00:00Z").exitCode, 0);
    ASSERT_EQ(VisitTitle(dir, "2026-12-24T20:00:00Z").exitCode, 0);
    // The first visit alone would have made the reminder due at 10:00 on the 25th. Finding none at
    // 12:00 shows that the visit at 20:00 replaced it.
    EXPECT_EQ(Due(Deliver(dir, "2026-12-25T12:00:00Z")), 0) << "the second visit moved it on";
    const ProcessRun due = Deliver(dir, "2026-12-25T20:00:01Z");
    EXPECT_EQ(Due(due), 1) << due.errors;
    EXPECT_NE(due.errors.find("is due but cannot be shown (no session bus): \"Your tower is waiting\""),
              std::string::npos)
        << due.errors;
    const ProcessRun again = Deliver(dir, "2026-12-26T20:00:00Z");
    EXPECT_EQ(Due(again), 0);
    EXPECT_EQ(again.errors.find("cannot be shown"), std::string::npos) << "logged once, not at every run";
}

TEST(NotificationDelivery, AClockTurnedBackAfterTheLastVisitStillRemindsADayOn) {
    const NoDesktop noDesktop;
    TempDir dir;
    ASSERT_EQ(VisitTitle(dir, "2026-12-24T10:00:00Z").exitCode, 0);
    // This run counts too: the stored reminder lies in late December, and meeting it with the
    // clock at 1 November brings it forward to a day from now. That is why the next run, one
    // second past that day, finds it due.
    EXPECT_EQ(Due(Deliver(dir, "2026-11-01T10:00:00Z")), 0);
    EXPECT_EQ(Due(Deliver(dir, "2026-11-02T10:00:01Z")), 1);
}

TEST(NotificationDelivery, ACorruptScheduleIsReportedLeftAloneAndKeptWhenTheTitleStartsANewOne) {
    const NoDesktop noDesktop;
    TempDir dir;
    fs::create_directories(dir.path / "data");
    // JSON cut off in the middle of an entry, as an interrupted write could leave it.
    const std::string garbage = "{\"notifications\": [{\"id\": 1, \"title\": ";
    { std::ofstream(dir.path / "data" / "notifications.json") << garbage; }
    const ProcessRun delivery = Deliver(dir, "2026-12-25T12:00:00Z");
    EXPECT_EQ(Due(delivery), 0) << delivery.errors;
    EXPECT_NE(delivery.errors.find("notifications.json is unreadable: not valid JSON"), std::string::npos)
        << delivery.errors;
    // Delivery only reports the bad file; moving it aside is left to the title, which needs the
    // name for its new schedule.
    EXPECT_EQ(FileText(dir.path / "data" / "notifications.json"), garbage);

    ASSERT_EQ(VisitTitle(dir, "2026-12-25T12:00:00Z").exitCode, 0);
    EXPECT_EQ(FileText(dir.path / "data" / "notifications.json.unreadable"), garbage);
    EXPECT_EQ(Due(Deliver(dir, "2026-12-26T12:00:01Z")), 1);
}

TEST(NotificationDelivery, ADataFolderInUseDeliversNothingAndSaysWhy) {
    TempDir dir;
    std::string error;
    // Held here as a running game holds it.
    const auto lock = engine::FolderLock::Acquire(dir.path / "data", error);
    ASSERT_TRUE(lock) << error;
    const ProcessRun run = Deliver(dir, "2026-12-25T12:00:00Z");
    // A locked folder is a failure with its own exit code, unlike the corrupt schedule above,
    // which ends normally with nothing due.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("no notification delivered"), std::string::npos) << run.errors;
}

}  // namespace
