#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/Json.h"
#include "server/ApiReply.h"

namespace server {

// The JSON object of a request body, read field by field. Parsing refuses text that is not JSON, nests past
// engine::kMaxJsonDepth or is not an object; Only() refuses fields the endpoint does not know, so a typo in a
// client is an error rather than a silently ignored value. Each read refuses a wrong type.
class RequestFields {
public:
    // Fails with 413 when `body` is longer than `maxBytes`.
    static std::optional<RequestFields> Parse(const std::string& body, size_t maxBytes, ApiError& error);

    bool Only(std::initializer_list<std::string_view> known, ApiError& error) const;
    // A required field; nullopt with the error set when missing or of another type.
    std::optional<std::string> Text(std::string_view key, ApiError& error) const;
    std::optional<int64_t> Integer(std::string_view key, ApiError& error) const;
    // An optional field: `fallback` when absent, nullopt (error set) when present with another type.
    std::optional<std::string> Text(std::string_view key, std::string fallback, ApiError& error) const;
    std::optional<int64_t> Integer(std::string_view key, int64_t fallback, ApiError& error) const;

private:
    explicit RequestFields(engine::Json object) : object_(std::move(object)) {}
    const engine::Json* Find(std::string_view key) const;

    engine::Json object_;
};

}  // namespace server
