#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <new>
#include <random>
#include <string>
#include <thread>

#include "TempDataFolder.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Json.h"
#include "engine/storage/PlayerPrefs.h"

namespace engine {
namespace {

// What the child has got to, in memory shared with the parent: the value it is writing and the last
// value whose write returned.
struct Progress {
    std::atomic<int> started{0};
    std::atomic<int> finished{0};
};
static_assert(std::atomic<int>::is_always_lock_free, "shared between processes");

[[noreturn]] void WriteCounterForever(Progress& progress) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a parent that died mid-test
    for (int i = 1;; ++i) {
        progress.started.store(i);
        PlayerPrefs::SetInt("counter", i);
        progress.finished.store(i);
    }
}

TEST(PlayerPrefsCrashTest, KillDuringWritesLeavesAValueTheChildWrote) {
    const test::TempDataFolder temp;
    void* shared = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    std::mt19937 delays(20240229);

    for (int run = 0; run < 30; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const auto folder = temp.Path() / ("run" + std::to_string(run));
        DataFolder::SetOverride(folder);
        Progress* progress = new (shared) Progress;

        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteCounterForever(*progress);

        // Let the first write land so every run has a value to check, then strike at a random moment.
        int status = 0;
        while (progress->finished.load() == 0) {
            ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "the child ended on its own";
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution(0, 20000)(delays)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::optional<std::string> text = AtomicFile::Read(folder / "prefs.json", 1 << 20);
        ASSERT_TRUE(text.has_value());
        const std::optional<Json> prefs = ParseJson(*text);
        ASSERT_TRUE(prefs.has_value()) << "torn file: " << *text;
        ASSERT_TRUE(prefs->contains("counter")) << *text;
        const Json& entry = (*prefs)["counter"];
        EXPECT_EQ(JsonValue(entry, "type", ""), "int");
        // The write in flight may or may not have landed; nothing older or newer may be there.
        const int value = JsonValue(entry, "value", -1);
        EXPECT_GE(value, progress->finished.load()) << *text;
        EXPECT_LE(value, progress->started.load()) << *text;
    }
    munmap(shared, sizeof(Progress));
}

}  // namespace
}  // namespace engine
