/*
 * Keeps one identifier per data folder in a small text file. A lookup reuses the cached id while
 * the folder is unchanged; otherwise it reads the file, and an id that fails the check is replaced
 * by a new one and written back.
 */
#include "engine/storage/DeviceId.h"

#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"

namespace engine {
namespace {
constexpr size_t kMinLength = 16;
constexpr size_t kMaxLength = 128;

bool IsValid(const std::string& id) {
    if (id.size() < kMinLength || id.size() > kMaxLength) return false;
    // This refuses spaces and control characters, and also non-ASCII bytes, whether char is signed
    // (negative, below '!') or unsigned (above '~').
    for (const char c : id)
        if (c < '!' || c > '~') return false;
    return true;
}

// Zero padding fixes the length at 4 * 8 = 32, which IsValid accepts; 0x2a becomes "0000002a".
std::string NewId() {
    std::random_device device;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        char word[9];
        std::snprintf(word, sizeof word, "%08x", static_cast<unsigned>(device()));
        id += word;
    }
    return id;
}

std::string LoadOrCreate(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "device_id";
    // The two extra bytes leave room for "\r\n" after a 128-character id.
    std::optional<std::string> stored = AtomicFile::Read(file, kMaxLength + 2);
    if (stored) {
        // Tolerate the line ending an editor adds.
        while (!stored->empty() && (stored->back() == '\n' || stored->back() == '\r')) stored->pop_back();
        if (IsValid(*stored)) return *stored;
    }
    std::error_code ec;
    // The exists check catches a file that is there but could not be read.
    if (stored || std::filesystem::exists(file, ec))
        Log::Warning("DeviceId: " + file.string() + " does not hold a valid id, generating a new one");
    else
        Log::Info("DeviceId: no id in " + folder.string() + " yet, generating one");
    std::string id = NewId();
    // A failed write is logged there; the id still serves this run.
    AtomicFile::Write(file, id + "\n");
    return id;
}
}  // namespace

std::string DeviceId::Get() {
    static std::filesystem::path cachedFolder;
    static std::string cachedId;
    const std::filesystem::path folder = DataFolder::Path();
    if (cachedId.empty() || folder != cachedFolder) {
        cachedId = LoadOrCreate(folder);
        cachedFolder = folder;
    }
    return cachedId;
}

}  // namespace engine
