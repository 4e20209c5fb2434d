// The real crumbtower-server executable: start-up, graceful stop, and a SIGKILL in the middle of writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <regex>
#include <thread>

#include "ServerFixture.h"
#include "ServerProcess.h"

namespace server_test {
namespace {

using engine::Json;

// Declared before the ServerProcess in each test, so it is destroyed after it and the folder goes
// only once the child is dead.
struct Folder {
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crumbtower-server-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string path;
};

// What version n of the test's saved game holds: its number, then filler that shows any torn write.
std::string Payload(int64_t version) {
    const std::string mark = std::to_string(version);
    // Version 7 gives "7:7,7,..." of exactly 262144 characters; version 12 ends at 262146, since
    // whole "12," pieces are added. The text depends on the version alone, so a reader can rebuild
    // it.
    std::string text = mark + ":";
    while (text.size() < 256 * 1024) text += mark + ",";
    return text;
}

TEST(ServerProcessTest, SigtermFinishesTheRequestInFlightAndExitsCleanly) {
    Folder folder;
    ServerProcess process(folder.path, "sqlite:" + folder.path + "/games.db");
    const int port = process.WaitForPort();
    ASSERT_GT(port, 0) << process.Log();
    ApiClient client(port);
    // Proves the server answers before the timed part begins.
    ASSERT_EQ(client.Call("GET", "/health").status, 200);

    // A player creation spends most of its time hashing; the stop arrives while it runs.
    std::atomic<int> status{0};
    std::thread creating([&] { status = client.CreatePlayer("Alice").status; });
    // Gives the request time to reach the server before the signal.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    process.Signal(SIGTERM);
    creating.join();
    // Wait gives -1 for a death by signal, so 0 means the process handled SIGTERM and exited by
    // itself.
    EXPECT_EQ(process.Wait(), 0);
    EXPECT_EQ(status, 201);
    const std::string log = process.Log();
    EXPECT_NE(log.find("\"event\":\"stopping\""), std::string::npos);
    EXPECT_NE(log.find("\"event\":\"stopped\""), std::string::npos);
    // This is the default password CreatePlayer sent above.
    EXPECT_EQ(log.find("correct horse"), std::string::npos);  // the password is never logged
}

TEST(ServerProcessTest, AServerKilledMidWriteLosesAtMostTheWriteInFlight) {
    Folder folder;
    const std::string database = "sqlite:" + folder.path + "/games.db";
    std::string token;
    // The highest version the client was told is saved; the restarted server must have at least
    // this one.
    int64_t acknowledged = 0;
    {
        ServerProcess process(folder.path, database);
        const int port = process.WaitForPort();
        ASSERT_GT(port, 0) << process.Log();
        ApiClient client(port);
        token = client.SignUp("Alice");
        ASSERT_FALSE(token.empty());
        std::atomic<bool> stop{false};
        std::atomic<int64_t> last{0};
        std::thread writer([&] {
            // The thread has a client of its own, so no connection is shared with the main thread.
            ApiClient own(port);
            while (!stop) {
                // With `last` at 0 this sends Payload(1) on base 0, and the answered version 1
                // becomes the next base. The number in the text thus matches the version the
                // server gives it.
                const Answer written = own.WriteSave(token, "big.sav", Payload(last + 1), last);
                if (written.status != 200) break;
                last = written.body.value("version", 0LL);
            }
        });
        while (last < 20) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // SIGKILL cannot be caught, so no shutdown code in the server gets to run.
        process.Signal(SIGKILL);
        process.Wait();
        stop = true;
        writer.join();
        // Read only after the join, when `last` is final; it may have passed 20 before the kill
        // took effect.
        acknowledged = last;
    }
    // Same folder and database but a new log file, so WaitForPort cannot pick up the first
    // server's port. The old token must still work too.
    ServerProcess restarted(folder.path, database);
    const int port = restarted.WaitForPort();
    ASSERT_GT(port, 0) << restarted.Log();
    ApiClient client(port);
    const Answer read = client.Call("GET", "/v1/saves/big.sav", "", token);
    ASSERT_EQ(read.status, 200);
    const int64_t version = read.body.value("version", 0LL);
    // If 23 was the last version acknowledged, 23 and 24 are both acceptable here.
    EXPECT_GE(version, acknowledged);
    EXPECT_LE(version, acknowledged + 1);  // the write in flight may have committed before its answer
    // Rebuilt from the version just read, so a save numbered 24 holding any of 23's text fails.
    EXPECT_EQ(read.body.value("data", ""), Payload(version));

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder.path + "/games.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    // SQLite answers with a single row "ok" when it finds no damage in the file.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    // The text belongs to the statement, so it is compared before sqlite3_finalize.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);
}

TEST(ServerProcessTest, UnusableCommandLinesExitWithTheReason) {
    struct Case {
        const char* args;
        const char* reason;
    };
    const Case cases[] = {
        {"--listen nowhere", "--listen takes HOST:PORT"},
        {"--listen 127.0.0.1:70000", "--listen takes HOST:PORT"},
        {"--db mysql://x", "--db takes sqlite:PATH or a postgresql:// URI"},
        {"--threads 0", "--threads takes a number"},
        {"--rate-limit -1", "--rate-limit takes a positive number"},
        {"--token-lifetime", "--token-lifetime needs a value"},
        {"--bogus", "unknown option --bogus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // popen captures only standard output, so the shell sends standard error there too.
        const std::string command = std::string(CRUMBTOWER_SERVER_EXE) + " " + c.args + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char buffer[512];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        // The output is read to its end first, then pclose waits for the exit status. The server
        // must choose 2 itself; a shell that cannot find the program gives 127.
        EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 2);
        EXPECT_NE(out.find(c.reason), std::string::npos) << out;
    }
}

TEST(ServerProcessTest, ADatabaseFromANewerServerIsNotTouched) {
    Folder folder;
    const std::string path = folder.path + "/games.db";
    { server::SqliteStore first(path); }
    // The store above lived only inside its braces, so it has created the schema and closed the
    // file by now.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Version 99 stands for a migration this build does not have.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO schema_migrations (version) VALUES (99)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ServerProcess process(folder.path, "sqlite:" + path);
    // On an early exit WaitForPort has already reaped the child, so the destructor has nothing
    // left to kill.
    EXPECT_EQ(process.WaitForPort(), 0);
    EXPECT_NE(process.Log().find("newer than this server knows"), std::string::npos) << process.Log();
}

}  // namespace
}  // namespace server_test
