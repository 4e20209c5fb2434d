#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <regex>
#include <string>

#include "SaveTesting.h"
#include "engine/storage/TempDataFolder.h"
#include "game/services/DataSaveLoad.h"

namespace Velmora {
namespace {

using test::FileBytes;
using test::Note;
using test::ReadNote;
using test::ReadResult;
using test::WriteBytes;

const std::filesystem::path kData = CRUMBTOWER_TEST_DATA;

// The format, done again from its description: the key is the low 16 bits of the identifier's first eight
// bytes read little-endian; each UTF-16 unit of the UTF-8 text is XORed with it. Only what the game writes
// is handled: units below 0x10000 that are not surrogates.
std::u16string DecodeUtf8(const std::string& bytes) {
    std::u16string units;
    for (size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : 3;
        char32_t cp = length == 1 ? b : length == 2 ? (b & 0x1F) : (b & 0x0F);
        for (int k = 1; k < length; ++k) cp = cp << 6 | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        units.push_back(static_cast<char16_t>(cp));
        i += static_cast<size_t>(length);
    }
    return units;
}

std::string Unscramble(const std::string& bytes, const std::string& deviceId) {
    uint64_t word = 0;
    for (int i = 7; i >= 0; --i)
        word = word << 8 | static_cast<unsigned char>(deviceId[static_cast<size_t>(i)]);
    const auto key = static_cast<char16_t>(word & 0xFFFF);
    std::string text;
    for (const char16_t unit : DecodeUtf8(bytes)) {
        const char16_t plain = unit ^ key;
        EXPECT_LT(plain, 0x80) << "the game writes ASCII JSON";
        text.push_back(static_cast<char>(plain));
    }
    return text;
}

TEST(DataSaveLoadInterop, TheGameReadsAFileScrambledByTheStandaloneScript) {
    const engine::test::TempDataFolder folder;
    WriteBytes(folder.Path() / "device_id", "fT-fixture-device-0001\n");
    // The fixture holds a character that this key turns into a lone surrogate, stored in its 3-byte form.
    WriteBytes(folder.Path() / "note.sav", FileBytes(kData / "note_scrambled.sav"));
    ReadResult result;
    ReadNote("note.sav", result);
    EXPECT_EQ(result.note, (Note{"語 from a script 🍞 café", 42}));

    WriteBytes(folder.Path() / "plain.sav", FileBytes(kData / "note_plain.json"));
    ReadResult plain;
    ReadNote("plain.sav", plain);
    EXPECT_EQ(plain.note, result.note);
}

TEST(DataSaveLoadInterop, AFileTheGameWroteUnscramblesToTheIndentedRecordByteForByte) {
    const engine::test::TempDataFolder folder;
    const std::string deviceId = "Kq-interop-device-01";
    WriteBytes(folder.Path() / "device_id", deviceId + "\n");
    DataSaveLoad::SaveObject("note.sav", Note{"crumbs", 42});
    DataSaveLoad::SaveObject("note.sav", Note{"crumbs", 43});

    const std::string bytes = FileBytes(folder.Path() / "note.sav");
    ASSERT_FALSE(bytes.starts_with("\xEF\xBB\xBF")) << "no byte-order mark";
    const std::string text = Unscramble(bytes, deviceId);
    std::smatch saved;
    ASSERT_TRUE(std::regex_search(text, saved, std::regex("\"lastSaved\": ([0-9]+),"))) << text;
    EXPECT_EQ(text,
              "{\n"
              "    \"lastSaved\": " +
                  saved[1].str() +
                  ",\n"
                  "    \"saveNumber\": 1,\n"
                  "    \"data\": {\n"
                  "        \"text\": \"crumbs\",\n"
                  "        \"number\": 43\n"
                  "    }\n"
                  "}");
}

}  // namespace
}  // namespace Velmora
