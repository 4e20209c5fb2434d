#pragma once
#include <cstddef>

namespace engine {

// Bytes of the UTF-8 sequence that starts with `lead`; 0 when it cannot start one (a continuation byte,
// or a lead that only overlong or out-of-range forms use).
constexpr size_t Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace engine
