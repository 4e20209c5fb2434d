/*
 * Turns a request body into a JSON object and hands out its fields with their types checked.
 * Parse() is the only way to get an instance, so the other methods can rely on holding an object.
 * Failures are not thrown: the caller's ApiError is filled in and the result is empty or false,
 * and on success the error is left untouched.
 */
#include "server/RequestFields.h"

#include <algorithm>

namespace server {
namespace {
ApiError BadField(std::string_view key, std::string_view what) {
    return {400, "bad_field", "The field \"" + std::string(key) + "\" " + std::string(what)};
}
}  // namespace

std::optional<RequestFields> RequestFields::Parse(const std::string& body, size_t maxBytes, ApiError& error) {
    // Checked before parsing, so an oversized body costs no parsing work.
    if (body.size() > maxBytes) {
        error = {413, "body_too_large", "The body is longer than " + std::to_string(maxBytes) + " bytes"};
        return std::nullopt;
    }
    std::optional<engine::Json> parsed = engine::ParseJson(body);
    if (!parsed) {
        error = {400, "malformed_json",
                 "The body is not JSON or nests deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels"};
        return std::nullopt;
    }
    if (!parsed->is_object()) {
        error = {400, "malformed_json", "The body must be a JSON object"};
        return std::nullopt;
    }
    return RequestFields(std::move(*parsed));
}

bool RequestFields::Only(std::initializer_list<std::string_view> known, ApiError& error) const {
    for (const auto& [key, value] : object_.items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        // The name comes from the client: cut it short so an error stays small.
        error = {400, "unknown_field", "The field \"" + key.substr(0, 40) + "\" is not known here"};
        return false;
    }
    return true;
}

const engine::Json* RequestFields::Find(std::string_view key) const {
    const auto it = object_.find(std::string(key));
    // Points into object_, so it is valid only while this instance lives.
    return it == object_.end() ? nullptr : &*it;
}

std::optional<std::string> RequestFields::Text(std::string_view key, ApiError& error) const {
    const engine::Json* value = Find(key);
    if (!value) {
        error = BadField(key, "is missing");
        return std::nullopt;
    }
    if (!value->is_string()) {
        error = BadField(key, "must be a string");
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<int64_t> RequestFields::Integer(std::string_view key, ApiError& error) const {
    const engine::Json* value = Find(key);
    if (!value) {
        error = BadField(key, "is missing");
        return std::nullopt;
    }
    std::optional<int64_t> number = engine::JsonAs<int64_t>(*value);
    if (!number) error = BadField(key, "must be a whole number that fits 64 bits");
    return number;
}

// Only an absent key takes the fallback. A key present with null goes to the required read and is
// refused as not a string.
std::optional<std::string> RequestFields::Text(std::string_view key, std::string fallback, ApiError& error) const {
    return Find(key) ? Text(key, error) : std::optional<std::string>(std::move(fallback));
}

std::optional<int64_t> RequestFields::Integer(std::string_view key, int64_t fallback, ApiError& error) const {
    return Find(key) ? Integer(key, error) : std::optional<int64_t>(fallback);
}

}  // namespace server
