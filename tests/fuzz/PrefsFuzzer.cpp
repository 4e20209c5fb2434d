// A prefs.json of any bytes: the store reads it or sets it aside, answers every getter and can still write.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"

using engine::PlayerPrefs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    // The store reads its file again whenever the data folder changes: two folders taken in turn.
    static int turn = 0;
    const std::filesystem::path folder = FuzzFolder::Path() / (++turn % 2 ? "a" : "b");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    FuzzFolder::Write((folder.filename() / "prefs.json").string(), data, size);
    engine::DataFolder::SetOverride(folder);

    for (const char* key : {"LocalPlayerHighScore", "activeTheme", "sfxToggle", "", "a"}) {
        PlayerPrefs::GetInt(key, 3);
        PlayerPrefs::GetFloat(key, 0.5f);
        PlayerPrefs::GetString(key, "x");
        PlayerPrefs::HasKey(key);
    }
    // Whatever the file held, a change is kept and reads back.
    PlayerPrefs::SetInt("fuzz", 41);
    if (PlayerPrefs::GetInt("fuzz") != 41) abort();
    return 0;
}
