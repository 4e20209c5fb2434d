#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The desktop's own notification service, which shows a due notification to the user.
class IDesktopNotifier {
public:
    virtual ~IDesktopNotifier() = default;
    // The desktop's id for what it now shows; nullopt, with the reason in `why`, when there is no service
    // or it refused.
    virtual std::optional<uint32_t> Show(const std::string& title, const std::string& body,
                                         std::string& why) = 0;
    // Takes a notification shown earlier off the desktop; best effort.
    virtual void Close(uint32_t desktopId) = 0;
};

}  // namespace platform
