/*
 * Turns one balance into a JSON object and back, and into a readable line of text.
 */
#include "game/economy/SaveCurrencyObject.h"

#include <utility>

#include "game/services/RecordField.h"

SaveCurrencyObject::SaveCurrencyObject(std::string name, int32_t data) : name(std::move(name)), data(data) {}

std::string SaveCurrencyObject::ToString() const {
    return "Name: " + name + " / Count: " + std::to_string(data);
}

void to_json(engine::Json& j, const SaveCurrencyObject& entry) {
    j = engine::Json::object();
    j["name"] = entry.name;
    j["data"] = entry.data;
}

void from_json(const engine::Json& j, SaveCurrencyObject& entry) {
    // The keys must match those written by to_json, or existing saves no longer load.
    entry.name = Velmora::RecordField::Get<std::string>(j, "name");
    entry.data = Velmora::RecordField::Get<int32_t>(j, "data");
}
