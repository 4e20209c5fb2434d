/*
 * Converts between UTF-8 bytes and UTF-16 units by hand, keeping lone surrogates in both
 * directions. FromFileBytes looks at the leading bytes and passes the rest to FromUtf8 or
 * FromUtf16. FromUtf8 gathers each code point from its lead and continuation bytes and hands it to
 * AppendCodePoint; ToUtf8 joins surrogate pairs before AppendUtf8 encodes them. Malformed input is
 * replaced in the output, not reported to the caller.
 */
#include "game/services/Utf16Text.h"

#include <cstdint>

namespace Velmora {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

void AppendCodePoint(std::u16string& out, uint32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        // Leaves 20 bits, split ten and ten: U+1F600 becomes 0xF600, giving the units D83D (0xD800
        // + 0x3D) and DE00 (0xDC00 + 0x200).
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC takes this branch and is written as E2 82 AC. A lone surrogate comes here as
        // well.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

std::u16string FromUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string out;
    out.reserve(bytes.size() / 2 + 1);
    size_t i = 0;
    // Steps in whole pairs, so an odd last byte is left over for the check after the loop.
    for (; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        // The bytes 41 00 give 0x0041 in little-endian order and 0x4100 in big-endian order.
        out.push_back(static_cast<char16_t>(bigEndian ? (first << 8 | second) : (second << 8 | first)));
    }
    if (i < bytes.size()) out.push_back(kReplacement);
    return out;
}

}  // namespace

std::u16string Utf16Text::FromUtf8(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: no sequence yields more units than it has bytes, four bytes giving at
    // most two.
    out.reserve(utf8.size());
    size_t i = 0;
    const size_t n = utf8.size();
    while (i < n) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        int length = 0;
        uint32_t cp = 0;
        uint32_t min = 0;
        // C0 and C1 could only begin overlong ASCII, and F5 and above would pass U+10FFFF, so they
        // fall to the replacement branch along with stray continuation bytes.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, cp = lead & 0x1F, min = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, cp = lead & 0x0F, min = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, cp = lead & 0x07, min = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        int taken = 1;
        while (taken < length && i + taken < n &&
               IsContinuation(static_cast<unsigned char>(utf8[i + taken]))) {
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + taken]) & 0x3F);
            ++taken;
        }
        // The minimum rejects overlong forms: E0 80 80 decodes to 0, below 0x800, and becomes a
        // single U+FFFD.
        if (taken < length || cp < min || cp > 0x10FFFF) {
            out.push_back(kReplacement);
            // Skips just the bytes that fitted, so E2 82 41 gives one U+FFFD and then 'A' instead
            // of swallowing the letter.
            i += taken;
            continue;
        }
        // Surrogates in three bytes are taken as the units they spell (see the header).
        AppendCodePoint(out, cp);
        i += taken;
    }
    return out;
}

std::string Utf16Text::ToUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        // D83D DE00 joins to 0x10000 + (0x3D << 10) + 0x200 = U+1F600. The bounds check comes
        // before the look at the next unit, so a high surrogate at the end is written alone.
        if (IsHighSurrogate(u) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            AppendUtf8(out, 0x10000 + ((static_cast<uint32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

std::u16string Utf16Text::FromFileBytes(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return FromUtf8(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) return FromUtf16(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return FromUtf16(bytes.substr(2), true);
    return FromUtf8(bytes);
}

}  // namespace Velmora
