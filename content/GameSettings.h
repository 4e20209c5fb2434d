#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/DesignerObject.h"
#include "engine/storage/Json.h"

// The game's own settings (content/data/settings.json): one JSON object of named values, such as
// "time server". A missing or unreadable file, or a value of the wrong type, logs why and leaves the
// caller's default.
class GameSettings {
public:
    static GameSettings Load(const std::filesystem::path& path);
    // content/data/settings.json.
    static GameSettings LoadDefault();

    std::string Text(std::string_view key, std::string_view fallback) const;
    // The object under `key`, read field by field with range checks; it refers into these settings.
    engine::DesignerObject Object(std::string_view key) const;

private:
    std::filesystem::path path_;
    engine::Json values_ = engine::Json::object();
};
