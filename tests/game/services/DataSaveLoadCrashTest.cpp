#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <new>
#include <random>
#include <string>
#include <thread>

#include "SaveTesting.h"
#include "engine/core/Log.h"
#include "engine/storage/TempDataFolder.h"
#include "game/services/DataSaveLoad.h"

namespace Velmora {
namespace {

using test::Note;

// How far the child has got, in memory shared with the parent: the number it is saving and the last number
// whose save returned.
struct Progress {
    std::atomic<int> started{0};
    std::atomic<int> finished{0};
};
static_assert(std::atomic<int>::is_always_lock_free, "shared between processes");

// Carries on from `last`, the number the file holds.
[[noreturn]] void SaveForever(Progress& progress, int last) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a parent that died mid-test
    engine::Log::SetQuiet(true);
    for (int i = last + 1;; ++i) {
        progress.started.store(i);
        DataSaveLoad::SaveObject("note.sav", Note{"count", i});
        progress.finished.store(i);
    }
}

TEST(DataSaveLoadCrashTest, AKillAtAnyMomentLeavesTheLastRecordOrTheOneBefore) {
    const engine::test::TempDataFolder folder;
    engine::LogCapture quiet;
    // The first record and the device key exist before any child starts, so every run has one to read.
    DataSaveLoad::SaveObject("note.sav", Note{"count", 0});
    void* shared = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    std::mt19937 delays(20251223);
    int last = 0;

    for (int run = 0; run < 200; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Progress* progress = new (shared) Progress;
        progress->started = last;
        progress->finished = last;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(*progress, last);

        int status = 0;
        while (progress->started.load() == last) {
            ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "the child ended on its own";
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution(0, 8000)(delays)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        test::ReadResult result;
        test::ReadNote("note.sav", result);
        ASSERT_TRUE(result.note) << "the record was torn";
        const int started = progress->started.load();
        const int finished = progress->finished.load();
        // The save in flight may or may not have landed; nothing older than the last finished one may show.
        EXPECT_GE(result.note->number, started - 1);
        EXPECT_LE(result.note->number, started);
        EXPECT_GE(result.note->number, finished);
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "note.sav.unreadable"));
        last = result.note->number;
    }
    munmap(shared, sizeof(Progress));
}

}  // namespace
}  // namespace Velmora
