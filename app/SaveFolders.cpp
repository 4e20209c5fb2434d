#include "app/SaveFolders.h"

#include <chrono>
#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "platform/gamesservices/CloudFolder.h"

namespace {
// Two data folders may share one cloud folder (two devices on one account), so a temp file there may be
// another process's write in progress; a write never takes this long.
constexpr std::chrono::minutes kCloudTempAge{10};

bool PersonPlays(const CommandLine& command) {
    return !command.autoplay && command.replayFile.empty() && command.scriptFile.empty();
}
}  // namespace

std::unique_ptr<SaveFolders> SaveFolders::Claim(const CommandLine& command, std::string& error) {
    std::unique_ptr<SaveFolders> folders(new SaveFolders);
    // Nobody keeps what the bot, a replay or a script writes: whole files are enough, no disk flushes.
    engine::AtomicFile::SetOutlasts(PersonPlays(command) ? engine::AtomicFile::Outlasts::PowerCut
                                                         : engine::AtomicFile::Outlasts::Crash);
    if (!command.dataDir.empty()) {
        engine::DataFolder::SetOverride(command.dataDir);
    } else if (!PersonPlays(command)) {
        std::string pattern = (std::filesystem::temp_directory_path() / "crumbtower-run-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            error =
                "cannot make a temporary data folder in " + std::filesystem::temp_directory_path().string();
            return nullptr;
        }
        folders->temporary_ = pattern;
        engine::DataFolder::SetOverride(folders->temporary_ / "data");
        engine::Log::Info("SaveFolders: this run keeps its saves in " + pattern +
                          ", removed at the end (--data-dir keeps them)");
    }
    if (!command.cloudDir.empty())
        platform::CloudFolder::SetOverride(command.cloudDir);
    else if (!folders->temporary_.empty())
        platform::CloudFolder::SetOverride(folders->temporary_ / "cloud");

    const std::filesystem::path data = engine::DataFolder::Path();
    folders->lock_ = engine::FolderLock::Acquire(data, error);
    if (!folders->lock_) return nullptr;
    engine::AtomicFile::SweepTempFiles(data, std::chrono::seconds{0});
    engine::AtomicFile::SweepTempFiles(platform::CloudFolder::Path(), kCloudTempAge);
    return folders;
}

SaveFolders::~SaveFolders() {
    lock_.reset();
    engine::AtomicFile::SetOutlasts(engine::AtomicFile::Outlasts::PowerCut);
    engine::DataFolder::SetOverride({});
    platform::CloudFolder::SetOverride({});
    if (temporary_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(temporary_, ec);
    if (ec) engine::Log::Warning("SaveFolders: cannot remove " + temporary_.string() + ": " + ec.message());
}
