#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The typed key-value preference store (int, float, string), kept in "prefs.json" in the data folder.
// Every change is written through at once with AtomicFile, so a crash never loses or tears an earlier
// change. The file is read on first use and again whenever the data folder changes.
//
// A value read as another type than it was stored with gives the default, as in Unity. A prefs file that
// cannot be read or parsed is renamed to "prefs.json.corrupt" (logged as an error; later ones are numbered,
// see SetAside) and the store starts empty, so the first change cannot overwrite what may still be
// recovered by hand. Main thread only.
class PlayerPrefs {
public:
    // A larger file is not read at launch, so a change that would make the file larger is refused (logged
    // as an error; the value before it stays).
    static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    // Every finite value, -0 and the infinities read back bit for bit; NaN reads back as a NaN.
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    // Text is stored as UTF-8: bytes that are not valid UTF-8 read back as U+FFFD after a reload.
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Changes are already written through; this retries the write after one that failed.
    static void Save();
};

}  // namespace engine
