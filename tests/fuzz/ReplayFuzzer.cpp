// A recording of any bytes parses or is refused with a reason; what parses writes back to the same text.
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/InputRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto recording = InputRecording::Parse(text, "fuzz.rec", error);
    if (!recording) {
        if (error.empty()) abort();
        return 0;
    }
    const std::string written = recording->ToText();
    const auto again = InputRecording::Parse(written, "fuzz.rec", error);
    if (!again || again->ToText() != written) abort();
    return 0;
}
