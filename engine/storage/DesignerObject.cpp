/*
 * Reads checked values out of designer JSON over built-in defaults. Each reader looks its key up
 * through Member, keeps the caller's value silently when nothing is there, and stores a value only
 * once it has passed its checks; otherwise Refuse logs the field, the reason and what is kept.
 * Child objects share the file name and extend the path, so an error deep inside still names its
 * full place. They point into the parsed JSON without owning it, so that JSON must outlive them.
 */
#include "engine/storage/DesignerObject.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string NumberText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

std::string NumberText(int v) {
    return std::to_string(v);
}

template <class T>
constexpr const char* KindName() {
    return std::is_integral_v<T> ? "a whole number" : "a number";
}

}  // namespace

// For error lines: a long value is cut to its first 40 bytes plus "...", so a misplaced list or
// object cannot flood the log.
std::string DesignerValueText(const Json& value) {
    constexpr size_t kShown = 40;
    std::string text = value.dump();
    if (text.size() > kShown) text = text.substr(0, kShown) + "...";
    return text;
}

std::string DesignerRangeText(ValueRange<float> range) {
    return NumberText(range.min) + " to " + NumberText(range.max);
}

std::string DesignerRangeText(ValueRange<int> range) {
    return NumberText(range.min) + " to " + NumberText(range.max);
}

DesignerObject::DesignerObject(const Json& json, std::string file)
    : DesignerObject(&json, std::make_shared<const std::string>(std::move(file)), "") {
    if (!json.is_object()) {
        Refuse("", "is not a JSON object", "every built-in value");
        // With no JSON behind it, every later lookup finds nothing, so the whole file falls back
        // to built-in values after this single error.
        json_ = nullptr;
    }
}

DesignerObject::DesignerObject(const Json* json, std::shared_ptr<const std::string> file, std::string path)
    : json_(json), file_(std::move(file)), path_(std::move(path)) {}

// Path "a[2]" with key "b" gives "a[2].b". An empty key means the object itself, and at the root
// both are empty, which Refuse prints as "the file".
std::string DesignerObject::FieldName(std::string_view key) const {
    if (path_.empty()) return std::string(key);
    if (key.empty()) return path_;
    return path_ + "." + std::string(key);
}

// A missing key, an explicit null and an absent object all give the same null, which is why
// readers treat them alike. The shared static keeps the returned reference valid when there is no
// member to point to.
const Json& DesignerObject::Member(std::string_view key) const {
    static const Json none;
    if (!json_) return none;
    const auto it = json_->find(key);
    return it == json_->end() ? none : *it;
}

void DesignerObject::Refuse(std::string_view key, std::string_view why, std::string_view kept) const {
    std::string field = FieldName(key);
    Log::Error(*file_ + ": " + (field.empty() ? "the file" : field) + " " + std::string(why) + "; keeping " +
               std::string(kept));
}

DesignerObject DesignerObject::Object(std::string_view key) const {
    const Json& member = Member(key);
    if (!member.is_null() && !member.is_object())
        Refuse(key, "is not an object", "every built-in value in it");
    // A child is returned even when the member is missing or wrong; it holds no JSON, so reads on
    // it keep their defaults without further errors.
    return DesignerObject(member.is_object() ? &member : nullptr, file_, FieldName(key));
}

// An empty result can mean a missing list, a refused one or one that is really empty.
std::vector<DesignerObject> DesignerObject::Objects(std::string_view key) const {
    std::vector<DesignerObject> objects;
    const Json& member = Member(key);
    if (member.is_null()) return objects;
    if (!member.is_array()) {
        Refuse(key, "is not a list", "the built-in list");
        return objects;
    }
    for (size_t i = 0; i < member.size(); ++i) {
        // Names use the position in the file, not in the result: when element 1 of three is
        // refused, the two returned objects are still called [0] and [2].
        const std::string name = FieldName(key) + "[" + std::to_string(i) + "]";
        if (member[i].is_object())
            objects.push_back(DesignerObject(&member[i], file_, name));
        else
            DesignerObject(nullptr, file_, name).Refuse("", "is not an object", "nothing of it");
    }
    return objects;
}

template <class T>
bool DesignerObject::ReadNumber(std::string_view key, T& value, ValueRange<T> range) const {
    const Json& member = Member(key);
    if (member.is_null()) return false;
    const std::optional<T> read = JsonAs<T>(member);
    // Written so a NaN fails it too.
    if (read && *read >= range.min && *read <= range.max) {
        value = *read;
        return true;
    }
    // `value` has not been touched yet, so it is still the built-in number that the message
    // reports as kept.
    Refuse(key,
           "is " + DesignerValueText(member) + ", not " + KindName<T>() + " from " + DesignerRangeText(range),
           NumberText(value));
    return false;
}

bool DesignerObject::Read(std::string_view key, float& value, ValueRange<float> range) const {
    return ReadNumber(key, value, range);
}

bool DesignerObject::Read(std::string_view key, int& value, ValueRange<int> range) const {
    return ReadNumber(key, value, range);
}

bool DesignerObject::Read(std::string_view key, Vector2& value, ValueRange<float> range) const {
    const Json& member = Member(key);
    if (member.is_null()) return false;
    if (member.is_array() && member.size() == 2) {
        const std::optional<float> x = JsonAs<float>(member[0]), y = JsonAs<float>(member[1]);
        const auto inRange = [&](const std::optional<float>& v) {
            return v && *v >= range.min && *v <= range.max;
        };
        // Both parts must pass before either is stored, so a half-wrong pair never mixes with the
        // old value.
        if (inRange(x) && inRange(y)) {
            value = {*x, *y};
            return true;
        }
    }
    Refuse(key, "is " + DesignerValueText(member) + ", not [x, y] with both from " + DesignerRangeText(range),
           "[" + NumberText(value.x) + ", " + NumberText(value.y) + "]");
    return false;
}

bool DesignerObject::Read(std::string_view key, bool& value) const {
    const Json& member = Member(key);
    if (member.is_null()) return false;
    // Only JSON true and false count; 1 and "true" are refused.
    if (member.is_boolean()) {
        value = member.get<bool>();
        return true;
    }
    Refuse(key, "is " + DesignerValueText(member) + ", not true or false", value ? "true" : "false");
    return false;
}

bool DesignerObject::ReadChoice(std::string_view key, std::string& value,
                                std::initializer_list<std::string_view> choices) const {
    const Json& member = Member(key);
    if (member.is_null()) return false;
    // The type test must come first, as get_ref throws on a value that is not a string. The match
    // is exact, including case.
    if (member.is_string() &&
        std::find(choices.begin(), choices.end(), member.get_ref<const std::string&>()) != choices.end()) {
        value = member.get<std::string>();
        return true;
    }
    std::string names;
    for (std::string_view c : choices) names += (names.empty() ? "" : ", ") + std::string(c);
    Refuse(key, "is " + DesignerValueText(member) + ", not one of " + names, "'" + value + "'");
    return false;
}

}  // namespace engine
