/*
 * Decides which text can serve as a player name and spells text in hex for file names. Validate
 * walks the name one code point at a time, stopping at the first fault, and DesktopUserName puts
 * its candidates through the same check. FolderName does not check again and relies on being given
 * a validated name.
 */
#include "platform/gamesservices/LocalProfile.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/Utf8.h"

namespace platform {
namespace {
// Decodes one code point at `at`; nullopt for overlong forms, surrogates and bad continuations.
std::optional<char32_t> Decode(std::string_view text, size_t at, size_t length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (length == 1) return lead;
    // A sequence cut off by the end of the name is refused before any byte past it is read.
    if (at + length > text.size()) return std::nullopt;
    // Keeps only the payload bits of the lead byte. For C3 A9 the mask is 0x1F, leaving 3; the
    // loop then gives (3 << 6) | 0x29 = 0xE9.
    char32_t cp = lead & (0xFF >> (length + 1));
    for (size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[at + i]);
        if ((c & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Smallest code point that needs each length, indexed by length. C0 80 taken as two bytes
    // yields 0, below 0x80, and is refused as overlong.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    return cp;
}

bool IsControl(char32_t cp) {
    // C0, DEL and C1, plus the line and paragraph separators that break a one-line label.
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
}
}  // namespace

std::optional<std::string> LocalProfile::Validate(std::string_view name, std::string& why) {
    if (name.empty()) {
        why = "the name is empty";
        return std::nullopt;
    }
    // Counts bytes, not characters: twenty two-byte letters already fill the 40.
    if (name.size() > kMaxNameBytes) {
        why = "the name is longer than " + std::to_string(kMaxNameBytes) + " bytes";
        return std::nullopt;
    }
    bool onlySpaces = true;
    for (size_t at = 0; at < name.size();) {
        const size_t length = engine::Utf8SequenceLength(static_cast<unsigned char>(name[at]));
        // A length of 0 counts as invalid, which also keeps the loop from standing still.
        const std::optional<char32_t> cp = length ? Decode(name, at, length) : std::nullopt;
        if (!cp) {
            why = "the name is not valid UTF-8";
            return std::nullopt;
        }
        if (IsControl(*cp)) {
            why = "the name holds a control character";
            return std::nullopt;
        }
        if (*cp != U' ') onlySpaces = false;
        at += length;
    }
    if (onlySpaces) {
        why = "the name is only spaces";
        return std::nullopt;
    }
    return std::string(name);
}

std::string LocalProfile::DesktopUserName() {
    std::string why;
    if (const char* user = std::getenv("USER"))
        if (auto name = Validate(user, why)) return *name;
    // Consulted only when USER is unset or unusable. The entry belongs to the C library, so the
    // name is copied out at once.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name)
        if (auto name = Validate(entry->pw_name, why)) return *name;
    return "Player";
}

std::string LocalProfile::Hex(std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) {
        // Without the unsigned cast, a byte such as 0xE9 could be negative and index outside
        // kDigits.
        const auto byte = static_cast<unsigned char>(c);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xF];
    }
    return out;
}

std::string LocalProfile::FolderName(std::string_view validName) {
    return "profile-" + Hex(validName);
}

}  // namespace platform
