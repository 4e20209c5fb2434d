/*
 * Holds one JSON object read from a file and answers lookups by key. Load gives back a usable
 * object even on failure: the values then stay an empty object, so each Text lookup ends in the
 * caller's fallback.
 */
#include "content/GameSettings.h"

#include <fstream>
#include <iterator>

#include "content/ContentPaths.h"
#include "engine/core/Log.h"

GameSettings GameSettings::Load(const std::filesystem::path& path) {
    GameSettings settings;
    // Kept before anything can fail, because later messages name the file.
    settings.path_ = path;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Warning("Settings: cannot read " + path.string() + "; using the built-in defaults");
        return settings;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::optional<engine::Json> json = engine::ParseJson(text);
    // Valid JSON of another kind, such as an array, is refused as well, since lookups need named
    // values.
    if (!json || !json->is_object()) {
        engine::Log::Error("Settings: " + path.string() +
                           " is not a JSON object; using the built-in defaults");
        return settings;
    }
    settings.values_ = std::move(*json);
    return settings;
}

GameSettings GameSettings::LoadDefault() {
    return Load(ContentDataDir() / "settings.json");
}

std::string GameSettings::Text(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    // A missing key is normal and falls back silently; only a value of the wrong type is logged.
    if (it == values_.end()) return std::string(fallback);
    if (!it->is_string()) {
        engine::Log::Error("Settings: \"" + std::string(key) + "\" in " + path_.string() +
                           " must be text; using '" + std::string(fallback) + "'");
        return std::string(fallback);
    }
    return it->get<std::string>();
}

engine::DesignerObject GameSettings::Object(std::string_view key) const {
    return engine::DesignerObject(values_, path_.filename().string()).Object(key);
}
