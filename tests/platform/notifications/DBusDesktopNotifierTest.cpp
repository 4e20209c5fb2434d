/*
 * Runs DBusDesktopNotifier against a real dbus-daemon that listens in a temporary folder.
 * ScopedEnv points the process at that bus, or at none, for the length of a scope. One test walks
 * through the ways in which no service can be reached and checks the reason given. The other lets
 * FakeNotificationService answer from its own thread and compares the calls it recorded. The
 * folder is made first, then the bus, then the service, so that they are torn down in the reverse
 * order.
 */
#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/TempFolder.h"
#include "platform/notifications/DBusDesktopNotifier.h"

namespace {

using platform::DBusDesktopNotifier;

// Sets an environment variable (or unsets it, for nullopt) while it lives.
class ScopedEnv {
public:
    // Keeps the name as a bare pointer, so the string behind it must outlive this object; the
    // tests pass literals. The change holds for the whole process.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied because setenv and unsetenv may invalidate what getenv returned.
        // A variable that was not set leaves old_ empty, and the destructor then unsets it instead
        // of setting it to an empty text.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A session bus of the test's own, with nothing on it.
class PrivateBus {
public:
    explicit PrivateBus(const std::filesystem::path& folder) {
        address = "unix:path=" + (folder / "bus").string();
        // With --fork the command returns once the daemon runs in the background, so pclose does
        // not wait for the bus to end. The printed process id is what the destructor needs to stop
        // it.
        const std::string command = "dbus-daemon --session --fork --print-pid=1 --address=" + address;
        if (FILE* out = popen(command.c_str(), "r")) {
            // If the daemon could not start there is no number to read; the id stays 0 and
            // running() is false.
            if (std::fscanf(out, "%d", &pid_) != 1) pid_ = 0;
            pclose(out);
        }
    }
    ~PrivateBus() {
        // The check matters beyond tidiness: kill with process id 0 would signal the whole process
        // group of the test.
        if (pid_ > 0) kill(pid_, SIGTERM);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;
    bool running() const { return pid_ > 0; }
    std::string address;

private:
    int pid_ = 0;
};

// Owns org.freedesktop.Notifications on a bus and answers Notify with ids from 42 on, as a desktop does.
class FakeNotificationService {
public:
    // Registering has to come before the name request, as a bus takes no other call from an
    // unregistered connection. DO_NOT_QUEUE makes a name that is already taken fail at once
    // instead of waiting for it. The thread starts only when the name is owned, and from then on
    // it is the one that uses the connection.
    explicit FakeNotificationService(const std::string& address) {
        DBusError error;
        dbus_error_init(&error);
        connection_ = dbus_connection_open_private(address.c_str(), &error);
        if (connection_ && dbus_bus_register(connection_, &error))
            owned_ = dbus_bus_request_name(connection_, "org.freedesktop.Notifications",
                                           DBUS_NAME_FLAG_DO_NOT_QUEUE,
                                           &error) == DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER;
        dbus_error_free(&error);
        if (owned_) thread_ = std::thread([this] { Serve(); });
    }
    // The thread is joined before the connection is closed, because Serve uses it until it sees
    // stop_. A private connection must be closed explicitly before its last reference is dropped.
    ~FakeNotificationService() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (connection_) {
            dbus_connection_close(connection_);
            dbus_connection_unref(connection_);
        }
    }
    FakeNotificationService(const FakeNotificationService&) = delete;
    FakeNotificationService& operator=(const FakeNotificationService&) = delete;

    bool owned() const { return owned_; }
    // Returns a copy made under the lock, since Serve may be adding an entry at the same time.
    std::vector<std::string> Received() {
        const std::lock_guard lock(mutex_);
        return received_;
    }

private:
    void Serve() {
        dbus_uint32_t nextId = 42;
        while (!stop_) {
            // Waits at most 20 ms, so a stop is noticed soon even when no message arrives.
            dbus_connection_read_write(connection_, 20);
            // Takes everything that has arrived before waiting again. Messages that are neither of
            // the two known calls, such as the bus's own signals, are released without an answer.
            while (DBusMessage* call = dbus_connection_pop_message(connection_)) {
                const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
                dbus_uint32_t replaces = 0, closed = 0;
                if (dbus_message_is_method_call(call, "org.freedesktop.Notifications", "Notify") &&
                    dbus_message_get_args(call, nullptr, DBUS_TYPE_STRING, &app, DBUS_TYPE_UINT32, &replaces,
                                          DBUS_TYPE_STRING, &icon, DBUS_TYPE_STRING, &summary,
                                          DBUS_TYPE_STRING, &body, DBUS_TYPE_INVALID)) {
                    // The strings belong to the message, so they are copied here, before it is
                    // released below.
                    Record(std::string(app) + "|" + summary + "|" + body);
                    DBusMessage* reply = dbus_message_new_method_return(call);
                    const dbus_uint32_t id = nextId++;
                    dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
                    // The reply may stay in the outgoing queue until the next read_write sends it.
                    // The connection holds its own reference, so ours can be dropped right away.
                    dbus_connection_send(connection_, reply, nullptr);
                    dbus_message_unref(reply);
                } else if (dbus_message_is_method_call(call, "org.freedesktop.Notifications",
                                                       "CloseNotification") &&
                           dbus_message_get_args(call, nullptr, DBUS_TYPE_UINT32, &closed,
                                                 DBUS_TYPE_INVALID)) {
                    Record("close " + std::to_string(closed));
                }
                dbus_message_unref(call);
            }
        }
    }
    void Record(std::string what) {
        const std::lock_guard lock(mutex_);
        received_.push_back(std::move(what));
    }

    DBusConnection* connection_ = nullptr;
    bool owned_ = false;
    // Set by the test's thread and read by the serving thread, hence atomic.
    std::atomic<bool> stop_ = false;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> received_;
};

TEST(DBusDesktopNotifier, WithoutAServiceToShowItEachCallSaysWhyAndNothingIsStarted) {
    engine::test::TempFolder folder;
    PrivateBus bus(folder.Path());
    ASSERT_TRUE(bus.running()) << "dbus-daemon (scripts/bootstrap installs it) did not start";
    struct Case {
        const char* label;
        std::optional<std::string> busAddress;
        std::optional<std::string> runtimeDir;
        const char* why;
    };
    // The first three cases yield no address to try, the next two an address that cannot be
    // connected to, and the last a working bus on which nobody owns the notification name.
    const std::vector<Case> cases = {
        {"no bus named anywhere", std::nullopt, std::nullopt, "no session bus"},
        {"an empty bus address", "", std::nullopt, "no session bus"},
        {"a runtime folder with no bus in it", std::nullopt, folder.Path().string() + "/none",
         "no session bus"},
        {"a bus that is not there", "unix:path=" + (folder.Path() / "gone").string(), std::nullopt,
         "cannot reach the session bus"},
        {"an address that is no address", "nonsense", std::nullopt, "cannot reach the session bus"},
        {"a bus with no notification service", bus.address, std::nullopt, "no desktop notification service"},
    };
    for (const Case& c : cases) {
        // Both variables are set or unset for each case and restored at the end of its round, so
        // neither the machine's own session nor the case before shows through.
        const ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", c.busAddress);
        const ScopedEnv runtime("XDG_RUNTIME_DIR", c.runtimeDir);
        std::string why;
        EXPECT_EQ(DBusDesktopNotifier("Game").Show("title", "body", why), std::nullopt) << c.label;
        // rfind from position 0 can match only at the very start, so the reason must begin with
        // the expected words; details may follow.
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << c.label << ": " << why;
        DBusDesktopNotifier("Game").Close(7);  // nothing to close, and nothing goes wrong
    }
}

TEST(DBusDesktopNotifier, ADesktopServiceShowsTheNotificationAndItsIdClosesIt) {
    engine::test::TempFolder folder;
    PrivateBus bus(folder.Path());
    ASSERT_TRUE(bus.running()) << "dbus-daemon (scripts/bootstrap installs it) did not start";
    FakeNotificationService service(bus.address);
    ASSERT_TRUE(service.owned());
    const ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", bus.address);

    DBusDesktopNotifier desktop("Game");
    std::string why;
    // 42 and 43 are the numbers Serve hands out, so this shows that the id comes from the
    // service's reply and is not made up by the notifier.
    EXPECT_EQ(desktop.Show("Your tower", "Come back", why), 42u) << why;
    EXPECT_EQ(desktop.Show("Again", "Still here", why), 43u) << why;
    EXPECT_EQ(desktop.Show("bad \xff bytes", "body", why),
              std::nullopt);  // never sent: the bus would refuse it
    EXPECT_EQ(why, "its text is not UTF-8");
    desktop.Close(42);
    // Closing waits for no answer; the service sees it a moment later.
    for (int i = 0; i < 200 && service.Received().size() < 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop above gives up after 200 waits of 10 ms, about two seconds, so a lost close shows
    // up here as a difference and not as a hang. The refused text must be missing from the list.
    EXPECT_EQ(service.Received(),
              (std::vector<std::string>{"Game|Your tower|Come back", "Game|Again|Still here", "close 42"}));
}

}  // namespace
