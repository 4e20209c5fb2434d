#pragma once
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/storage/DataFolder.h"

// For fuzz targets whose code under test reads files: a folder of this process's own, removed at exit.
class FuzzFolder {
public:
    static const std::filesystem::path& Path() {
        static const FuzzFolder folder;
        return folder.path_;
    }

    // Puts exactly these bytes at `name` in the folder.
    static void Write(std::string_view name, const uint8_t* data, size_t size) {
        std::ofstream out(Path() / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    // The folder as the game's data folder, emptied of what the last input left behind (set-aside copies,
    // temp files, the device key), so inputs do not meet.
    static void UseAsEmptyDataFolder() {
        engine::DataFolder::SetOverride(Path());
        Empty();
    }

    // A data folder holding only a prefs.json of these bytes. The store reads its file again whenever the
    // data folder changes, so two folders are taken in turn.
    static void UseAsDataFolderWithPrefs(const uint8_t* data, size_t size) {
        static int turn = 0;
        const std::filesystem::path folder = Path() / (++turn % 2 ? "a" : "b");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Write((folder.filename() / "prefs.json").string(), data, size);
        engine::DataFolder::SetOverride(folder);
    }

    static void Empty() {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(Path(), ec))
            std::filesystem::remove_all(entry.path(), ec);
    }

private:
    FuzzFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crumbtower-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) abort();
        path_ = pattern;
    }
    ~FuzzFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

    std::filesystem::path path_;
};
