#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/storage/Json.h"
#include "game/services/DataSaveLoad.h"
#include "game/services/RecordField.h"
#include "game/services/SocialIntegration.h"

namespace Velmora::test {

// A small record for driving the save service.
struct Note {
    std::string text;
    int32_t number = 0;

    bool operator==(const Note&) const = default;

    friend void to_json(engine::Json& j, const Note& note) {
        j = engine::Json::object();
        j["text"] = note.text;
        j["number"] = note.number;
    }
    friend void from_json(const engine::Json& j, Note& note) {
        note.text = RecordField::Get<std::string>(j, "text");
        note.number = RecordField::Get<int32_t>(j, "number");
    }
};

// What one read handed back.
struct ReadResult {
    int successes = 0;
    int failures = 0;
    std::optional<Note> note;
    std::optional<ReadFailure> why;  // of the last failure
};

// Starts a read of a Note that records its outcome in `result`.
inline void ReadNote(const std::string& name, ReadResult& result, bool forceLocal = false,
                     DataSaveLoad::ConflictResolution<Note> conflict = {}) {
    DataSaveLoad::ReadSavedObject<Note>(
        name,
        [&result](Note note) {
            ++result.successes;
            result.note = std::move(note);
        },
        [&result](ReadFailure why) {
            ++result.failures;
            result.why = why;
        },
        forceLocal, std::move(conflict));
}

// Runs frames until no read and no cloud save is in flight; fails the test if that takes over 60 frames.
inline void Settle(engine::Engine& engine) {
    for (int i = 0; i < 60 && (DataSaveLoad::IsLoading() || DataSaveLoad::IsSaving()); ++i) engine.Frame();
    EXPECT_FALSE(DataSaveLoad::IsLoading() || DataSaveLoad::IsSaving()) << "the save service never settled";
}

inline std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Signs a player in for the life of a test.
class SignedIn {
public:
    SignedIn() { SocialIntegration::SetSignedIn(true); }
    ~SignedIn() { SocialIntegration::SetSignedIn(false); }
    SignedIn(const SignedIn&) = delete;
    SignedIn& operator=(const SignedIn&) = delete;
};

}  // namespace Velmora::test
