/*
 * Sends notifications to the desktop over D-Bus. Show and Close each call Connect, which finds the
 * session bus, opens a private connection and registers on it; the connection is closed again when
 * the call returns. Show waits for the desktop's answer and returns the id in it, which is what a
 * later Close takes. The small wrapper types release the libdbus objects on every return path.
 */
#include "platform/notifications/DBusDesktopNotifier.h"

#include <dbus/dbus.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

namespace platform {
namespace {
constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kObject = "/org/freedesktop/Notifications";

struct ConnectionCloser {
    void operator()(DBusConnection* c) const {
        // libdbus requires a private connection to be closed before its last reference is dropped.
        dbus_connection_close(c);
        dbus_connection_unref(c);
    }
};
using Connection = std::unique_ptr<DBusConnection, ConnectionCloser>;

struct MessageUnref {
    void operator()(DBusMessage* m) const { dbus_message_unref(m); }
};
using Message = std::unique_ptr<DBusMessage, MessageUnref>;

// Frees its contents however the call it was passed to ended.
struct Error {
    DBusError e;
    // libdbus expects an initialised error; freeing one that was never set does nothing.
    Error() { dbus_error_init(&e); }
    ~Error() { dbus_error_free(&e); }
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;
    bool set() const { return dbus_error_is_set(&e); }
    std::string text() const {
        // Both pointers are null while no error is set.
        return std::string(e.name ? e.name : "") + ": " + (e.message ? e.message : "");
    }
};

Connection Connect(std::string& why) {
    const std::string address = DBusDesktopNotifier::SessionBusAddress();
    if (address.empty()) {
        why = "no session bus";
        return nullptr;
    }
    Error error;
    // Private, because a connection shared within the process must not be closed by one of its
    // users, and ConnectionCloser does close it.
    Connection connection(dbus_connection_open_private(address.c_str(), &error.e));
    if (!connection) {
        why = "cannot reach the session bus (" + error.text() + ")";
        return nullptr;
    }
    // A bus that goes away must not end the game's process.
    dbus_connection_set_exit_on_disconnect(connection.get(), FALSE);
    // The bus accepts no other message from a connection before it is registered. On failure the
    // unique_ptr closes the connection.
    if (!dbus_bus_register(connection.get(), &error.e)) {
        why = "the session bus refused us (" + error.text() + ")";
        return nullptr;
    }
    return connection;
}

bool ValidUtf8(const std::string& text) {
    return dbus_validate_utf8(text.c_str(), nullptr);
}
}  // namespace

std::string DBusDesktopNotifier::SessionBusAddress() {
    // A variable that is set wins even when it is empty; Connect then reports that there is no
    // session bus.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS")) return address;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || *runtime == '\0') return {};
    const std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
    std::error_code ec;
    // The error_code form makes a path that cannot be examined count as no socket instead of
    // throwing.
    if (!std::filesystem::is_socket(socket, ec)) return {};
    return "unix:path=" + socket.string();
}

std::optional<uint32_t> DBusDesktopNotifier::Show(const std::string& title, const std::string& body,
                                                  std::string& why) {
    // Checked before anything is sent, since libdbus demands valid UTF-8 in string arguments and
    // treats a breach as a programming error.
    if (!ValidUtf8(appName_) || !ValidUtf8(title) || !ValidUtf8(body)) {
        why = "its text is not UTF-8";
        return std::nullopt;
    }
    Connection connection = Connect(why);
    if (!connection) return std::nullopt;
    Message call(dbus_message_new_method_call(kService, kObject, kService, "Notify"));
    if (!call) {
        why = "out of memory";
        return std::nullopt;
    }
    // dbus_message_iter_append_basic takes the address of the value, which for a string is the
    // address of a char pointer, hence these named variables.
    const char* app = appName_.c_str();
    const char* icon = "";
    const char* summary = title.c_str();
    const char* text = body.c_str();
    dbus_uint32_t replaces = 0;
    dbus_int32_t expire = -1;  // the desktop's own choice
    DBusMessageIter args, actions, hints;
    dbus_message_iter_init_append(call.get(), &args);
    // The order and types are those of the Notify method: application, id to replace (0 for none),
    // icon, summary, body, actions, hints, timeout. An append fails only for lack of memory, and
    // the && chain then skips the rest.
    bool built = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &text);
    // Actions and hints stay empty, but their containers must still be written or the message's
    // signature would not match.
    built = built && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
            dbus_message_iter_close_container(&args, &actions);
    built = built && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
            dbus_message_iter_close_container(&args, &hints);
    built = built && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);
    if (!built) {
        why = "out of memory";
        return std::nullopt;
    }
    Error error;
    // Blocks the calling thread for up to kReplyTimeoutMs. An error reply from the desktop also
    // comes back as null, with its name and message in `error`.
    Message reply(
        dbus_connection_send_with_reply_and_block(connection.get(), call.get(), kReplyTimeoutMs, &error.e));
    if (!reply) {
        // This error means the bus works but nobody provides the notification service, which is
        // reported apart from a refusal or a timeout.
        why = dbus_error_has_name(&error.e, DBUS_ERROR_SERVICE_UNKNOWN)
                  ? "no desktop notification service"
                  : "the desktop did not show it (" + error.text() + ")";
        return std::nullopt;
    }
    dbus_uint32_t id = 0;
    if (!dbus_message_get_args(reply.get(), &error.e, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID)) {
        why = "the desktop answered oddly (" + error.text() + ")";
        return std::nullopt;
    }
    return id;
}

// Failures are dropped silently: the reason Connect gives in `why` is not passed on, as the
// interface promises only best effort.
void DBusDesktopNotifier::Close(uint32_t desktopId) {
    std::string why;
    Connection connection = Connect(why);
    if (!connection) return;
    Message call(dbus_message_new_method_call(kService, kObject, kService, "CloseNotification"));
    dbus_uint32_t id = desktopId;
    if (!call || !dbus_message_append_args(call.get(), DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID)) return;
    // Sent without waiting: a notification the user already dismissed has nothing to close.
    dbus_message_set_no_reply(call.get(), TRUE);
    // Sending only queues the message. The flush below writes it out before the connection closes
    // at the end of this method; without it the message could be lost.
    dbus_connection_send(connection.get(), call.get(), nullptr);
    dbus_connection_flush(connection.get());
}

}  // namespace platform
