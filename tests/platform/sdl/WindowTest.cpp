// The real executable with its window on a virtual X server: it opens, keeps running and closes cleanly.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "content/ReturningPlayer.h"
#include "engine/storage/TempFolder.h"

extern char** environ;

namespace {
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

// A child process, killed if the test leaves it behind.
class Child {
public:
    // Starts `args` (looked up on PATH) with extra environment entries, its fd 2 to `errorFile` and the
    // write end of `reportPipe` as its fd 3 when given.
    Child(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
          const std::string& errorFile, int reportPipe = -1) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            bool replaced = false;
            for (const std::string& x : extraEnv) replaced = replaced || x.substr(0, x.find('=')) == name;
            if (!replaced) env.push_back(entry);
        }
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        std::vector<char*> argv, envp;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (reportPipe >= 0) posix_spawn_file_actions_adddup2(&actions, reportPipe, 3);
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }
    bool Running() {
        if (exited_) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            exited_ = true;
            status_ = status;
        }
        return !exited_;
    }
    void Signal(int signal) const { kill(pid_, signal); }
    // The exit status once the process has ended within the time allowed.
    std::optional<int> WaitForExit(std::chrono::seconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (Running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!exited_) return std::nullopt;
        return status_;
    }

private:
    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = 0;
};

// Xvfb on a display number of its own choosing, which it reports on fd 3 once it is ready.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& errorFile) {
        int fds[2];
        if (pipe(fds) != 0) return;
        server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24",
                                                 "-nolisten", "tcp"},
                        std::vector<std::string>{}, errorFile, fds[1]);
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (server_ && server_->started()) {
            server_->Signal(SIGTERM);
            server_->WaitForExit(std::chrono::seconds(5));
        }
    }

    const std::string& display() const { return display_; }

private:
    std::optional<Child> server_;
    std::string display_;
};

std::string ReadAll(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the front end must not print. A fresh data folder has no purchases file yet, and the save
// service reports that itself; that line is the game's, not the window's.
std::vector<std::string> ErrorLines(const std::string& log) {
    std::vector<std::string> errors;
    std::stringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const bool error = line.find("[error]") != std::string::npos || line.rfind("crumbtower:", 0) == 0;
        if (error && line.find("(Velmora/DataSaveLoad): Failed to read file") == std::string::npos)
            errors.push_back(line);
    }
    return errors;
}

// xdotool aimed at the game's window on a display: true when it ran and succeeded.
bool Xdotool(const std::string& display, const std::string& args) {
    return std::system(("DISPLAY=" + display + " xdotool " + args + " >/dev/null 2>&1").c_str()) == 0;
}

// The real game on its own virtual display, with a fresh data folder and its output in a log.
class Window : public ::testing::Test {
protected:
    void StartGame(const std::vector<std::string>& extraArgs = {}) {
        display_.emplace(serverLog());
        ASSERT_FALSE(display_->display().empty()) << "Xvfb did not start: " << ReadAll(serverLog());
        // The X and GL client libraries keep some memory to process exit; under the sanitizer preset that
        // is not the game's leak, so leak checking is off for this child alone.
        // A set clock keeps the game off real time servers and today's date. The player has accepted the
        // terms and had the day's login reward, so the title opens on its menu.
        constexpr const char* now = "2026-06-15T12:00:00Z";
        content_test::ReturningPlayer(dir_.Path() / "data", now);
        std::vector<std::string> args{CRUMBTOWER_EXE, "--data-dir", (dir_.Path() / "data").string(), "--now",
                                      now};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        game_.emplace(args,
                      std::vector<std::string>{"DISPLAY=" + display(), "SDL_VIDEODRIVER=x11",
                                               "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"},
                      gameLog());
        ASSERT_TRUE(game_->started());
    }

    // Still running, then closed by SIGTERM with exit code 0 and no error line.
    void ExpectRunningThenCleanCloseOnSigterm() {
        ASSERT_TRUE(game_->Running()) << "the game stopped by itself: " << ReadAll(gameLog());
        game_->Signal(SIGTERM);
        const std::optional<int> status = game_->WaitForExit(std::chrono::seconds(15));
        ASSERT_TRUE(status.has_value()) << "the game did not close after SIGTERM";
        ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);
        EXPECT_EQ(WEXITSTATUS(*status), 0);
        EXPECT_EQ(ErrorLines(ReadAll(gameLog())), std::vector<std::string>{}) << ReadAll(gameLog());
    }

    const std::string& display() const { return display_->display(); }
    bool GameRunning() { return game_->Running(); }
    std::string gameLog() const { return (dir_.Path() / "game.log").string(); }
    std::filesystem::path folder() const { return dir_.Path(); }
    // The wallet first looks for its save in the stacking scene: a fresh folder has none. A busy machine
    // draws few frames a second, so this waits for it (up to a generous limit) rather than a fixed time.
    bool GameOpened(std::chrono::seconds limit = std::chrono::seconds(30)) const {
        const auto giveUp = std::chrono::steady_clock::now() + limit;
        // The game's countdown logs its stage as it ticks, signed in or not.
        while (ReadAll(gameLog()).find("TimeTicking!Stage") == std::string::npos) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return true;
    }

private:
    std::string serverLog() const { return (dir_.Path() / "xvfb.log").string(); }

    engine::test::TempFolder dir_;
    std::optional<VirtualDisplay> display_;  // declared before the game, so the game closes first
    std::optional<Child> game_;
};
}  // namespace

TEST_F(Window, OpensOnAVirtualDisplayKeepsRunningAndClosesCleanlyOnSigterm) {
    if (!OnPath("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb), so no window can be opened";
    ASSERT_NO_FATAL_FAILURE(StartGame());
    std::this_thread::sleep_for(std::chrono::seconds(3));
    ExpectRunningThenCleanCloseOnSigterm();
}

TEST_F(Window, APlayerClicksPlayAndDropsAPart) {
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed (apt-get install xvfb xdotool), so no clicks can be sent";
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_TRUE(Xdotool(display(), "search --sync --name Crumbtower")) << ReadAll(gameLog());
    // The title's Play button sits at (270, 490) of the 540×960 window, counted from the top. A busy
    // machine may still be showing the sign-in screen when the window appears, so the click is repeated
    // until the game opens (a repeated click that xdotool cannot place is only a lost try).
    const std::string clickPlay = "search --name Crumbtower mousemove --window %1 270 490 click 1";
    ASSERT_TRUE(Xdotool(display(), clickPlay));
    bool opened = GameOpened(std::chrono::seconds(3));
    for (int attempt = 1; attempt < 10 && !opened; ++attempt) {
        ASSERT_TRUE(GameRunning()) << "the game stopped: " << ReadAll(gameLog());
        Xdotool(display(), clickPlay);
        opened = GameOpened(std::chrono::seconds(3));
    }
    EXPECT_TRUE(opened) << "Play did not open the game: " << ReadAll(gameLog());
    ASSERT_TRUE(Xdotool(display(), "search --name Crumbtower mousemove --window %1 270 300 click 1"));
    std::this_thread::sleep_for(std::chrono::seconds(3));
    ExpectRunningThenCleanCloseOnSigterm();
}

TEST_F(Window, AScriptsTapOnPlayOpensTheGameInTheWindow) {
    if (!OnPath("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb), so no window can be opened";
    const std::string script = (folder() / "play.txt").string();
    std::ofstream(script) << "60 tap 270 490  # Play\n";
    ASSERT_NO_FATAL_FAILURE(StartGame({"--script", script}));
    EXPECT_TRUE(GameOpened()) << "the script's tap on Play did not open the game: " << ReadAll(gameLog());
    ExpectRunningThenCleanCloseOnSigterm();
}
