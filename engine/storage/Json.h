#pragma once
#include <concepts>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// ordered_json so written files keep the order in which fields were set.
using Json = nlohmann::ordered_json;

// Arrays and objects nested deeper than this are refused. No file of the game comes near it, and copying,
// comparing or printing a value recurses once per level, so a deeply nested file would overflow the stack.
inline constexpr int kMaxJsonDepth = 64;

// Parses JSON text; nullopt when it is not valid JSON or nests deeper than kMaxJsonDepth. Never throws and
// logs nothing: callers know what the text was and say so in their own log line.
std::optional<Json> ParseJson(std::string_view text);

// The value as T, or nullopt when it is not of type T. Numbers are not coerced across kinds: a float or a
// bool is not an int, and an integer that does not fit T is refused too.
template <class T>
std::optional<T> JsonAs(const Json& value) {
    static_assert(
        std::same_as<T, bool> || std::integral<T> || std::floating_point<T> || std::same_as<T, std::string>,
        "JsonAs reads bool, integer, floating-point or std::string values");
    if constexpr (std::same_as<T, bool>) {
        if (value.is_boolean()) return value.template get<bool>();
    } else if constexpr (std::integral<T>) {
        if (value.is_number_unsigned()) {
            const auto n = value.template get<uint64_t>();
            if (std::in_range<T>(n)) return static_cast<T>(n);
        } else if (value.is_number_integer()) {
            const auto n = value.template get<int64_t>();
            if (std::in_range<T>(n)) return static_cast<T>(n);
        }
    } else if constexpr (std::floating_point<T>) {
        // A double beyond float's range would read back as infinity.
        if (value.is_number()) {
            const auto n = value.template get<double>();
            if (n >= std::numeric_limits<T>::lowest() && n <= std::numeric_limits<T>::max())
                return static_cast<T>(n);
        }
    } else {
        if (value.is_string()) return value.template get<std::string>();
    }
    return std::nullopt;
}

// The value under `key` of an object as T, or `fallback` when `j` is not an object, the key is missing or
// JsonAs<T> refuses the value.
template <class T>
T JsonValue(const Json& j, std::string_view key, T fallback) {
    if (!j.is_object()) return fallback;
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    return JsonAs<T>(*it).value_or(std::move(fallback));
}

// So a string literal fallback gives a std::string, not a const char*.
inline std::string JsonValue(const Json& j, std::string_view key, const char* fallback) {
    return JsonValue<std::string>(j, key, std::string(fallback));
}

}  // namespace engine
