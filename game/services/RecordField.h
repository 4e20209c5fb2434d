#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/storage/Json.h"

namespace Velmora {

// Reading a save record is strict: a member that is missing or of another type refuses the whole record (by
// throwing std::invalid_argument, which the save service turns into its failure path), so a wrong file never
// loads as a record of defaults.
class RecordField {
public:
    static const engine::Json& Member(const engine::Json& record, std::string_view key) {
        if (!record.is_object()) throw std::invalid_argument("a record must be a JSON object");
        const auto it = record.find(key);
        if (it == record.end()) throw std::invalid_argument("missing member '" + std::string(key) + "'");
        return *it;
    }

    template <class T>
    static T Get(const engine::Json& record, std::string_view key) {
        return As<T>(Member(record, key), key);
    }

    template <class T>
    static T As(const engine::Json& value, std::string_view what) {
        std::optional<T> typed = engine::JsonAs<T>(value);
        if (!typed) throw std::invalid_argument("'" + std::string(what) + "' has the wrong type or range");
        return std::move(*typed);
    }
};

}  // namespace Velmora
