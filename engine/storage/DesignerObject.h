#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/storage/Json.h"

namespace engine {

// The closed range a designer value must lie in.
template <class T>
struct ValueRange {
    T min;
    T max;
};

// One JSON object of a designer file (content/data/*.json), read field by field over the built-in values.
// A field that is left out keeps its built-in value; a field that is there but of the wrong kind, not finite
// or outside its range keeps it too and is refused with one error line naming the file and the field
// ("stacking.json: camera.orthographicSize is 1e+08, outside 1 to 50; keeping 6"), so no slip in a file
// can crash or hang the game. Each Read returns true when it took the file's value.
// It refers into the JSON it was made from, which must outlive it.
class DesignerObject {
public:
    // A file's top level; `file` names it in error lines.
    DesignerObject(const Json& json, std::string file);

    // The object under `key`, empty when there is none (every read of it keeps its value); a value that is
    // there but not an object is refused.
    DesignerObject Object(std::string_view key) const;
    // The objects of the array under `key`, named key[i]; an entry that is not an object is refused.
    std::vector<DesignerObject> Objects(std::string_view key) const;
    // False for the empty object that stands in for a missing one.
    bool present() const { return json_ != nullptr; }

    bool Read(std::string_view key, float& value, ValueRange<float> range) const;
    bool Read(std::string_view key, int& value, ValueRange<int> range) const;
    // [x, y] with both numbers in range.
    bool Read(std::string_view key, Vector2& value, ValueRange<float> range) const;
    bool Read(std::string_view key, bool& value) const;
    // Text that is one of `choices`.
    bool ReadChoice(std::string_view key, std::string& value,
                    std::initializer_list<std::string_view> choices) const;

    // For shapes of the caller's own (a curve's keys): the value under `key`, null when there is none.
    const Json& Member(std::string_view key) const;
    // The one error line for a value the caller refused itself: "<file>: <field> <why>; keeping <kept>".
    void Refuse(std::string_view key, std::string_view why,
                std::string_view kept = "the built-in value") const;
    // The field's full name, "camera.orthographicSize".
    std::string FieldName(std::string_view key) const;

private:
    DesignerObject(const Json* json, std::shared_ptr<const std::string> file, std::string path);
    template <class T>
    bool ReadNumber(std::string_view key, T& value, ValueRange<T> range) const;

    const Json* json_;
    std::shared_ptr<const std::string> file_;
    std::string path_;  // this object's field name, empty at the top level
};

// How a refused value is shown in the error line: its JSON text, shortened.
std::string DesignerValueText(const Json& value);
// "0.5 to 20".
std::string DesignerRangeText(ValueRange<float> range);
std::string DesignerRangeText(ValueRange<int> range);

}  // namespace engine
