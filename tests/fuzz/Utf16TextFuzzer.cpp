// Any bytes decode without a fault, and the promised round trips hold for every input.
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "game/services/Utf16Text.h"

using Velmora::Utf16Text;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Decoded text encodes to UTF-8 that decodes to the same units.
    const std::u16string units = Utf16Text::FromUtf8(bytes);
    if (Utf16Text::FromUtf8(Utf16Text::ToUtf8(units)) != units) abort();

    // Any sequence of units, lone surrogates too, comes back exactly from UTF-8.
    std::u16string raw(size / 2, u'\0');
    std::memcpy(raw.data(), data, raw.size() * sizeof(char16_t));
    if (Utf16Text::FromUtf8(Utf16Text::ToUtf8(raw)) != raw) abort();

    // A file of any encoding decodes; the text it gives survives the same trip.
    const std::u16string file = Utf16Text::FromFileBytes(bytes);
    if (Utf16Text::FromUtf8(Utf16Text::ToUtf8(file)) != file) abort();
    return 0;
}
