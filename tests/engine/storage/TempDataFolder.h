#pragma once
#include <filesystem>

#include "TempFolder.h"
#include "engine/storage/DataFolder.h"

namespace engine::test {

// Points the data folder at a fresh temp folder for as long as it lives, then restores the previous
// override. Nested ones stack, which is how tests switch data folders.
class TempDataFolder {
public:
    TempDataFolder() : previous_(DataFolder::Override()) { DataFolder::SetOverride(folder_.Path()); }
    ~TempDataFolder() { DataFolder::SetOverride(previous_); }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return folder_.Path(); }

private:
    std::filesystem::path previous_;
    TempFolder folder_;
};

}  // namespace engine::test
