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
    FuzzFolder::UseAsDataFolderWithPrefs(data, size);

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
