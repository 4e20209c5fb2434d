#pragma once
#include <string>
#include <string_view>

namespace Velmora {

// Text as UTF-16 code units, the unit the save scrambling works on, and back to the UTF-8 kept on disk.
// The round trip units -> UTF-8 -> units is exact for any sequence of units: a surrogate without its
// partner is written in the three bytes a generalised UTF-8 encoder gives it (ED A0 80 to ED BF BF) and read
// back as that unit. Strict UTF-8 cannot carry such a unit at all; well-formed text is unaffected.
class Utf16Text {
public:
    // Any other malformed sequence becomes U+FFFD.
    static std::u16string FromUtf8(std::string_view utf8);
    static std::string ToUtf8(std::u16string_view units);
    // A file's bytes: a byte-order mark selects UTF-8, UTF-16 LE or UTF-16 BE and is dropped; without one the
    // bytes are UTF-8. A UTF-16 file of odd length ends in U+FFFD.
    static std::u16string FromFileBytes(std::string_view bytes);
};

}  // namespace Velmora
