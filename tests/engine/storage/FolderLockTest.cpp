/*
 * Checks that a FolderLock keeps a folder to one holder at a time, both within a process and
 * between processes. OtherHolder supplies the second process: its constructor returns after the
 * child has reported on its attempt to lock, so a test can try the same folder at once without
 * racing it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "TempFolder.h"
#include "engine/storage/FolderLock.h"

namespace engine {
namespace {

// Another process holding the folder: a child that takes the lock, says so through a pipe and waits.
class OtherHolder {
public:
    // The child never leaves this constructor: it either exits or sleeps, so it cannot go on to
    // run the parent's tests.
    explicit OtherHolder(const std::filesystem::path& folder) {
        int ready[2];
        if (pipe(ready) != 0) ADD_FAILURE() << "pipe failed";
        child_ = fork();
        if (child_ == 0) {
            // Has the kernel end the child if the test process dies first; otherwise the endless
            // wait below would leave it holding the folder.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            std::string error;
            const std::optional<FolderLock> lock = FolderLock::Acquire(folder, error);
            const char held = lock ? 'y' : 'n';
            if (write(ready[1], &held, 1) != 1) _exit(3);
            // The lock is a local of this block, so sleeping here forever keeps it from being
            // destroyed.
            for (;;) pause();
        }
        // With the parent's copy of the write end closed, a child that dies without writing makes
        // the read return 0 instead of blocking forever.
        close(ready[1]);
        char held = 'n';
        if (read(ready[0], &held, 1) != 1 || held != 'y')
            ADD_FAILURE() << "the child could not take the lock";
        close(ready[0]);
    }
    ~OtherHolder() { Kill(); }
    OtherHolder(const OtherHolder&) = delete;
    OtherHolder& operator=(const OtherHolder&) = delete;

    pid_t pid() const { return child_; }
    // As a crash would end it: nothing is released by hand.
    void Kill() {
        if (child_ <= 0) return;
        kill(child_, SIGKILL);
        // Waits until the child has really ended, so the next Acquire does not meet a dying
        // holder. Clearing child_ afterwards turns the destructor's second Kill into a no-op.
        waitpid(child_, nullptr, 0);
        child_ = -1;
    }

private:
    pid_t child_ = -1;
};

TEST(FolderLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    const test::TempFolder temp;
    const auto folder = temp.Path() / "data";
    std::string error;
    std::optional<FolderLock> first = FolderLock::Acquire(folder, error);
    ASSERT_TRUE(first) << error;
    // The refusal holds inside one process too, which is why the message is expected to name this
    // test's own process id.
    EXPECT_FALSE(FolderLock::Acquire(folder, error));
    EXPECT_NE(error.find(folder.string() + " is in use by another game process (process " +
                         std::to_string(getpid()) + ")"),
              std::string::npos)
        << error;
    first.reset();
    EXPECT_TRUE(FolderLock::Acquire(folder, error)) << error;
}

TEST(FolderLock, AnotherProcessHoldsTheFolderUntilItEndsEvenByAKill) {
    const test::TempFolder temp;
    OtherHolder other(temp.Path());
    std::string error;
    EXPECT_FALSE(FolderLock::Acquire(temp.Path(), error));
    EXPECT_NE(error.find("(process " + std::to_string(other.pid()) + ")"), std::string::npos) << error;
    other.Kill();
    EXPECT_TRUE(FolderLock::Acquire(temp.Path(), error)) << error;
}

TEST(FolderLock, ALockFileThatIsNotAPlainFileIsRefused) {
    const test::TempFolder temp;
    // Opening the link would lead to a device that accepts writes, so the refusal has to come from
    // looking at what kind of file it is.
    ASSERT_EQ(symlink("/dev/null", (temp.Path() / ".lock").c_str()), 0);
    std::string error;
    EXPECT_FALSE(FolderLock::Acquire(temp.Path(), error));
    EXPECT_NE(error.find(".lock"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
