/*
 * Tests whole-file writes, size-limited reads and the sweep of leftover temp files on a real file
 * system. Each test works in a temporary folder of its own. The failure tests check the return
 * value, the old content and the names left in the folder together, because a forgotten temp file
 * would show only in the last. Conditions that would hamper the rest of the test process, such as
 * a file-size limit, are set up in a forked child that reports back through its exit code.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace engine {
namespace {

// The directory iterator also returns names with a leading dot, so hidden temp files are seen. Its
// order is unspecified; the callers expect a single name and need no sorting.
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Runs `body` in a forked child (so process-wide changes such as limits and the user stay there) and
// returns its exit code, or -1 when it did not exit normally.
int RunInChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    // _exit ends the child here, without running exit handlers or flushing stdio buffers copied
    // from the parent. Failed EXPECTs in the child would not reach the parent, so `body` has to
    // report through its return value.
    if (pid == 0) _exit(body());
    int status = 0;
    // The pid is tested first because waitpid(-1) would wait for any child. Only the low 8 bits of
    // an exit code survive, so `body` should return 0 to 255.
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AtomicFileTest, WriteThenReadGivesTheSameBytes) {
    test::TempFolder temp;
    // The explicit length is needed because of the NUL byte: built from the bare literal, the
    // string would end after "line\n".
    const std::string binary("line\n\0\xff\r\nend", 12);
    for (const std::string& bytes : {std::string(), std::string("hello"), binary, std::string(100000, 'x')}) {
        const auto path = temp.Path() / "file.bin";
        ASSERT_TRUE(AtomicFile::Write(path, bytes));
        // The limit equals the size, so it is inclusive. For the empty string this reads with
        // limit 0 and must give an empty string, not nullopt.
        EXPECT_EQ(AtomicFile::Read(path, bytes.size()), bytes);
    }
}

TEST(AtomicFileTest, OverwriteReplacesContentAndLeavesNoTempFile) {
    // Writes that skip the disk flushes still replace whole files through a temp file.
    for (const AtomicFile::Outlasts outlasts :
         {AtomicFile::Outlasts::PowerCut, AtomicFile::Outlasts::Crash}) {
        AtomicFile::SetOutlasts(outlasts);
        test::TempFolder temp;
        const auto path = temp.Path() / "save.json";
        // The old content is longer than the new one, so overwriting in place without truncating
        // would leave a visible tail.
        ASSERT_TRUE(AtomicFile::Write(path, "a much longer old content"));
        ASSERT_TRUE(AtomicFile::Write(path, "new"));
        EXPECT_EQ(AtomicFile::Read(path, 1024), "new");
        EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"save.json"});
    }
    // The mode is static and would otherwise carry over into later tests of the same process.
    AtomicFile::SetOutlasts(AtomicFile::Outlasts::PowerCut);
}

TEST(AtomicFileTest, CreatesMissingParentFolders) {
    test::TempFolder temp;
    const auto path = temp.Path() / "a" / "b" / "c.txt";
    ASSERT_TRUE(AtomicFile::Write(path, "deep"));
    EXPECT_EQ(AtomicFile::Read(path, 16), "deep");
}

TEST(AtomicFileTest, FolderThatCannotBeWrittenKeepsTheOldContent) {
    test::TempFolder temp;
    const auto folder = temp.Path() / "locked";
    const auto path = folder / "prefs.json";
    ASSERT_TRUE(AtomicFile::Write(path, "old"));
    // Root ignores permission bits, so the child gives up root before trying.
    ASSERT_EQ(chmod(temp.Path().c_str(), 0755), 0);
    // Without the write bit no temp file can be created in the folder, while the existing file can
    // still be reached and read.
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    const int result = RunInChild([&] {
        // The group has to change first, since after setuid the process no longer has the right to
        // change it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 10;
        // The capture belongs in the child: log lines written there stay in its copy of the
        // memory.
        LogCapture capture;
        if (AtomicFile::Write(path, "new")) return 1;
        if (!capture.Contains(LogLevel::Error, path.string())) return 2;
        if (!capture.Contains(LogLevel::Error, std::strerror(EACCES))) return 3;
        return 0;
    });
    // Write permission comes back before the checks, as deleting the file inside needs it on the
    // folder.
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(result, 0) << "1: write reported success, 2/3: error line lacks the path/reason, 10: setuid";
    EXPECT_EQ(AtomicFile::Read(path, 16), "old");
    EXPECT_EQ(Names(folder), std::vector<std::string>{"prefs.json"});
}

TEST(AtomicFileTest, WriteFailingHalfwayKeepsTheOldContentAndRemovesTheTempFile) {
    test::TempFolder temp;
    const auto path = temp.Path() / "save.dat";
    ASSERT_TRUE(AtomicFile::Write(path, "old"));
    // A file-size limit makes write() fail after part of the data went out, as a full disk would.
    const int result = RunInChild([&] {
        // By default this signal kills the process. When it is ignored, write() fails with EFBIG,
        // which the code under test can handle.
        signal(SIGXFSZ, SIG_IGN);
        // Of the 4096 bytes at most the first 1024 fit, so the failure comes with a partly written
        // temp file on disk.
        const rlimit limit{1024, 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
        LogCapture capture;
        if (AtomicFile::Write(path, std::string(4096, 'x'))) return 1;
        if (!capture.Contains(LogLevel::Error, std::strerror(EFBIG))) return 2;
        return 0;
    });
    EXPECT_EQ(result, 0) << "1: write reported success, 2: error line lacks the reason, 10: setrlimit";
    EXPECT_EQ(AtomicFile::Read(path, 16), "old");
    EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"save.dat"});
}

TEST(AtomicFileTest, ReadOfAMissingFileIsEmptyAndQuiet) {
    test::TempFolder temp;
    LogCapture capture;
    EXPECT_EQ(AtomicFile::Read(temp.Path() / "absent", 100), std::nullopt);
    // A missing file is an ordinary answer and logs nothing, unlike the refusals tested below,
    // which give a warning.
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(AtomicFileTest, ReadRefusesFilesLargerThanTheLimit) {
    test::TempFolder temp;
    const auto path = temp.Path() / "big";
    ASSERT_TRUE(AtomicFile::Write(path, std::string(50000, 'b')));
    EXPECT_EQ(AtomicFile::Read(path, 50000)->size(), 50000u);
    LogCapture capture;
    // One byte over the limit refuses the whole file instead of returning its first 49999 bytes.
    EXPECT_EQ(AtomicFile::Read(path, 49999), std::nullopt);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, path.string()));
    EXPECT_EQ(AtomicFile::Read(path, 0), std::nullopt);
}

// Only a plain file is read: a FIFO would hold the read until some writer came, a device may never end.
TEST(AtomicFileTest, ReadRefusesWhatIsNotARegularFileWithAWarning) {
    test::TempFolder temp;
    struct Case {
        const char* what;
        std::function<bool(const std::filesystem::path&)> make;
    };
    // The last case needs a check that looks through the link, because the path itself is a link
    // and only its destination is a device.
    const std::vector<Case> cases = {
        {"a folder", [](const auto& p) { return std::filesystem::create_directory(p); }},
        {"a FIFO", [](const auto& p) { return mkfifo(p.c_str(), 0600) == 0; }},
        {"a link to an endless device", [](const auto& p) { return symlink("/dev/zero", p.c_str()) == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = temp.Path() / "prefs.json";
        // The path is reused for each case. remove_all accepts a missing path, and it removes the
        // link itself, not the device behind it.
        std::filesystem::remove_all(path);
        ASSERT_TRUE(c.make(path));
        LogCapture capture;
        EXPECT_EQ(AtomicFile::Read(path, 100), std::nullopt);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, path.string() + " is not a regular file"));
    }
}

// Only the leftovers of this class's own writes go, and only once they are old enough.
TEST(AtomicFileTest, SweepRemovesOnlyStaleTempFilesOfItsOwnNaming) {
    test::TempFolder temp;
    ASSERT_TRUE(AtomicFile::Write(temp.Path() / "note.sav", "kept"));
    struct Case {
        std::string name;
        bool folder;
        bool removed;
    };
    // A name matches with a leading dot and an ending of ".tmp-" plus exactly six letters or
    // digits. Each refused row breaks one part of that rule, except for the folder, whose name
    // matches but whose type does not.
    const std::vector<Case> cases = {
        {".note.sav.tmp-a1B2c3", false, true},      {".prefs.json.tmp-XyZ123", false, true},
        {".note.sav.tmp-a1B2c", false, false},  // one letter short
        {"note.sav.tmp-a1B2c3", false, false},  // no leading dot
        {".note.sav.tmp-a1B2!3", false, false},     {".note.sav.tmp-a1B2c3", true, false},
        {".note.sav.tmp-a1B2c3.bak", false, false},
    };
    for (const Case& c : cases) {
        // A new folder for each case makes the count returned by the sweep, 0 or 1, refer to this
        // entry alone.
        const test::TempFolder folder;
        const auto path = folder.Path() / c.name;
        if (c.folder)
            std::filesystem::create_directory(path);
        else
            std::ofstream(path) << "half a record";
        const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        // Set after the file is written, since writing would renew the time. At an hour old every
        // entry passes the ten-minute age, so a refused one is refused for its name or type.
        std::filesystem::last_write_time(path, hourAgo);
        EXPECT_EQ(AtomicFile::SweepTempFiles(folder.Path(), std::chrono::minutes(10)), c.removed ? 1 : 0)
            << c.name;
        EXPECT_EQ(std::filesystem::exists(path), !c.removed) << c.name;
    }
    // Younger than the age asked for: perhaps another process's write under way.
    std::ofstream(temp.Path() / ".note.sav.tmp-q1w2e3") << "being written";
    EXPECT_EQ(AtomicFile::SweepTempFiles(temp.Path(), std::chrono::minutes(10)), 0);
    // With an age of zero the same file goes, which shows that only its age had kept it. The count
    // of 1 also shows that note.sav was not touched.
    EXPECT_EQ(AtomicFile::SweepTempFiles(temp.Path(), std::chrono::seconds(0)), 1);
    EXPECT_EQ(AtomicFile::Read(temp.Path() / "note.sav", 16), "kept");
}

}  // namespace
}  // namespace engine
