#include "engine/storage/PlayerPrefs.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Json.h"
#include "engine/storage/SetAside.h"

namespace engine {
namespace {
constexpr size_t kMaxFileBytes = PlayerPrefs::kMaxFileBytes;

// JSON has no literal for these; the texts are the ones Json.NET uses.
constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kMinusInfinity = "-Infinity";

// The entries exactly as the file holds them: key -> {"type": ..., "value": ...}.
struct Store {
    std::filesystem::path folder;  // the data folder these entries belong to; empty before first use
    Json entries = Json::object();
    bool unsaved = false;  // the last write failed
};

Store g_store;

std::filesystem::path FileIn(const std::filesystem::path& folder) {
    return folder / "prefs.json";
}

Json FloatValue(float value) {
    if (std::isnan(value)) return kNaN;
    if (std::isinf(value)) return value > 0 ? kInfinity : kMinusInfinity;
    // A float widened to double prints with enough digits to come back as the same double, hence float.
    return static_cast<double>(value);
}

std::optional<float> FloatFrom(const Json& value) {
    if (value.is_number()) return static_cast<float>(value.get<double>());
    if (value == kNaN) return std::numeric_limits<float>::quiet_NaN();
    if (value == kInfinity) return std::numeric_limits<float>::infinity();
    if (value == kMinusInfinity) return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

bool IsValidEntry(const Json& entry) {
    if (!entry.is_object() || !entry.contains("value")) return false;
    const Json& value = entry["value"];
    const std::string type = JsonValue(entry, "type", "");
    if (type == "int") return JsonAs<int>(value).has_value();
    if (type == "float") return FloatFrom(value).has_value();
    if (type == "string") return value.is_string();
    return false;
}

// Why the parsed file is not a usable store; empty when it is.
std::string Problem(const Json& parsed) {
    if (!parsed.is_object()) return "is not a JSON object";
    for (const auto& [key, entry] : parsed.items())
        if (!IsValidEntry(entry)) return "has a malformed entry \"" + key + "\"";
    return {};
}

void Load(const std::filesystem::path& folder) {
    g_store = Store{folder, Json::object(), false};
    const std::filesystem::path file = FileIn(folder);
    const std::optional<std::string> text = AtomicFile::Read(file, kMaxFileBytes);
    std::string problem;
    if (!text) {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) return;
        problem = "cannot be read";
    } else if (std::optional<Json> parsed = ParseJson(*text); !parsed) {
        problem = "is not valid JSON";
    } else if (problem = Problem(*parsed); problem.empty()) {
        g_store.entries = std::move(*parsed);
        return;
    }
    std::string error;
    if (const std::optional<std::filesystem::path> kept = SetAside(file, "corrupt", error))
        Log::Error("PlayerPrefs: " + file.string() + " " + problem + "; kept as " + kept->string() +
                   ", starting empty");
    else
        Log::Error("PlayerPrefs: " + file.string() + " " + problem + " and cannot be moved aside (" + error +
                   "); starting empty");
}

// The store of the current data folder, loaded when that folder is seen for the first time.
Store& Current() {
    const std::filesystem::path folder = DataFolder::Path();
    if (folder != g_store.folder) Load(folder);
    return g_store;
}

// False, with nothing written, when the file would be larger than a launch reads: writing it would lose
// every preference at the next start.
bool Write() {
    // Replacing bytes that are not UTF-8 (with U+FFFD) instead of throwing keeps a stray string from
    // taking the game down.
    const std::string text = g_store.entries.dump(2, ' ', false, Json::error_handler_t::replace);
    if (text.size() > kMaxFileBytes) {
        Log::Error("PlayerPrefs: the store would take " + std::to_string(text.size()) +
                   " bytes, more than the " + std::to_string(kMaxFileBytes) +
                   " a launch reads; the change is refused");
        return false;
    }
    g_store.unsaved = !AtomicFile::Write(FileIn(g_store.folder), text);
    return true;
}

void Set(std::string_view key, const char* type, Json value) {
    Json& entries = Current().entries;
    const std::string name(key);
    const auto it = entries.find(name);
    std::optional<Json> previous = it == entries.end() ? std::nullopt : std::optional<Json>(*it);
    entries[name] = Json::object({{"type", type}, {"value", std::move(value)}});
    if (Write()) return;
    if (previous)
        entries[name] = std::move(*previous);
    else
        entries.erase(name);
}

// The stored value when the key holds that type.
const Json* Find(std::string_view key, std::string_view type) {
    const Json& entries = Current().entries;
    const auto it = entries.find(key);
    if (it == entries.end() || JsonValue(*it, "type", "") != type) return nullptr;
    return &*it->find("value");
}
}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Set(key, "int", value);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const Json* value = Find(key, "int");
    return value ? *JsonAs<int>(*value) : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Set(key, "float", FloatValue(value));
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const Json* value = Find(key, "float");
    return value ? *FloatFrom(*value) : defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, "string", std::string(value));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const Json* value = Find(key, "string");
    return value ? *JsonAs<std::string>(*value) : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Current().entries.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (Current().entries.erase(std::string(key)) > 0) Write();
}

void PlayerPrefs::DeleteAll() {
    Store& store = Current();
    if (store.entries.empty() && !store.unsaved) return;
    store.entries = Json::object();
    Write();
}

void PlayerPrefs::Save() {
    if (Current().unsaved) Write();
}

}  // namespace engine
