/*
 * Saves three files to a temporary data folder, runs the deletion component on a list of names,
 * and checks which files are left on disk.
 */
#include "game/services/SaveFileDeletion.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "SaveTesting.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/TempDataFolder.h"

namespace Velmora {
namespace {

TEST(SaveFileDeletion, DeletesEveryListedFileAndNothingElse) {
    const engine::test::TempDataFolder folder;
    const engine::LogCapture quiet;
    for (const char* name : {"a.sav", "b.sav", "keep.sav"}) DataSaveLoad::SaveObject(name, test::Note{name, 1});
    engine::Engine engine;
    auto* deletion = engine.activeScene().CreateObject("Reset")->AddComponent<SaveFileDeletion>();
    // The missing name sits between two real ones, so b.sav disappears only if a file that isn't
    // there doesn't stop the rest of the list.
    deletion->filenames = {"a.sav", "missing.sav", "b.sav"};
    deletion->DeleteData();
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "a.sav"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "b.sav"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "keep.sav"));
}

}  // namespace
}  // namespace Velmora
