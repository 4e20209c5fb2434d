#pragma once
#include <string>

#include "platform/notifications/IDesktopNotifier.h"

namespace platform {

// Shows notifications through the freedesktop notification interface (org.freedesktop.Notifications) on
// the user's session bus. The bus is the one DBUS_SESSION_BUS_ADDRESS names, else
// $XDG_RUNTIME_DIR/bus when that socket exists; no bus is ever started for it. Each call opens its own
// short connection, so nothing is held between the rare calls.
class DBusDesktopNotifier final : public IDesktopNotifier {
public:
    // How long the desktop may take to answer.
    static constexpr int kReplyTimeoutMs = 3000;

    explicit DBusDesktopNotifier(std::string appName) : appName_(std::move(appName)) {}

    std::optional<uint32_t> Show(const std::string& title, const std::string& body,
                                 std::string& why) override;
    void Close(uint32_t desktopId) override;

    // The session bus's address; empty when there is none.
    static std::string SessionBusAddress();

private:
    std::string appName_;
};

}  // namespace platform
