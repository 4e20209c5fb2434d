#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/storage/DateTime.h"
#include "engine/storage/Json.h"
#include "game/services/RecordField.h"

namespace Velmora {

// A record as the save service stores it: the payload with the moment of saving and a save count. Its JSON
// holds, in this order, "lastSaved" (a file time: 100 ns ticks since 1601-01-01 UTC), "saveNumber" and
// "data" (the payload's object). T converts with to_json/from_json; its from_json throws on a wrong shape.
template <class T>
class SaveDataWrapper {
    int64_t lastSaved = 0;

public:
    uint32_t saveNumber = 0;
    T data{};

    SaveDataWrapper() = default;
    explicit SaveDataWrapper(T payload) : data(std::move(payload)) {}

    // Read as a local date-time. Set from any date-time: local and unspecified ones are taken as local.
    engine::DateTime LastSaved() const { return engine::DateTime::FromFileTime(lastSaved); }
    void SetLastSaved(engine::DateTime moment) { lastSaved = moment.ToFileTime(); }
    // The stored moment itself, for comparisons that must not pass through the local clock.
    int64_t LastSavedFileTime() const { return lastSaved; }

    std::string ToString() const {
        return "Wrapped Save Data - Last Saved: " + std::to_string(lastSaved) +
               " / Save Number: " + std::to_string(saveNumber) + " / Data: '" + PayloadText() + "'";
    }

    friend void to_json(engine::Json& j, const SaveDataWrapper& w) {
        j = engine::Json::object();
        j["lastSaved"] = w.lastSaved;
        j["saveNumber"] = w.saveNumber;
        j["data"] = w.data;
    }

    friend void from_json(const engine::Json& j, SaveDataWrapper& w) {
        w.lastSaved = RecordField::Get<int64_t>(j, "lastSaved");
        w.saveNumber = RecordField::Get<uint32_t>(j, "saveNumber");
        const engine::Json& payload = RecordField::Member(j, "data");
        if (!payload.is_object()) throw std::invalid_argument("'data' must be a JSON object");
        w.data = payload.template get<T>();
    }

private:
    std::string PayloadText() const {
        if constexpr (requires { data.ToString(); })
            return data.ToString();
        else
            return engine::Json(data).dump();
    }
};

}  // namespace Velmora
