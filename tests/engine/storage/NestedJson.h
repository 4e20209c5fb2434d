#pragma once
#include <string>

namespace engine::test {

// An object whose first member opens `levels` arrays inside each other, followed by one more member, as in a
// hand-made or damaged file: {"a": [[[ ... ]]], "b": 1}.
inline std::string NestedJson(int levels) {
    const auto count = static_cast<std::string::size_type>(levels);
    return "{\"a\": " + std::string(count, '[') + std::string(count, ']') + ", \"b\": 1}";
}

}  // namespace engine::test
