#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The names the local games-services stand-in signs in with. A name is shown on the leaderboard and keys the
// profile's records, but it is never used as a path: FolderName spells it in hex.
class LocalProfile {
public:
    // In bytes of UTF-8; enough for any name a person types as a player name.
    static constexpr size_t kMaxNameBytes = 40;

    // The name as given when it is usable: 1 to kMaxNameBytes bytes of valid UTF-8 with no control
    // characters and not only spaces. Otherwise nullopt, with the reason in `why`.
    static std::optional<std::string> Validate(std::string_view name, std::string& why);
    // The desktop user's login name when it is usable, else "Player".
    static std::string DesktopUserName();
    // One path element that no two names share and that holds only [0-9a-f-].
    static std::string FolderName(std::string_view validName);
    // Any text as lowercase hex of its bytes.
    static std::string Hex(std::string_view text);
};

}  // namespace platform
