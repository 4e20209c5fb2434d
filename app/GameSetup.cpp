#include "app/GameSetup.h"

#include <random>

#include "app/NetworkTimeSetup.h"
#include "content/ArtCatalog.h"
#include "content/ContentPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/economy/WalletLedger.h"
#include "engine/storage/DataFolder.h"
#include "game/quests/QuestRandom.h"
#include "game/services/DataSaveLoad.h"
#include "platform/gamesservices/CloudFolder.h"

namespace {
void ApplyFolders(const CommandLine& command) {
    if (!command.dataDir.empty()) engine::DataFolder::SetOverride(command.dataDir);
    if (!command.cloudDir.empty()) platform::CloudFolder::SetOverride(command.cloudDir);
}
}  // namespace

GameSetup::GameSetup(const CommandLine& command, Sound sound)
    : command_(command), seed_(command.seed.value_or(std::random_device{}())) {
    ApplyFolders(command);
    ConfigureNetworkTime(command);
    Velmora::Quests::QuestRandom::Seed(seed_);
    Velmora::DataSaveLoad::SetSavedGamesClient(&cloud_);
    content_ = RegisterGameContent(sound);
}

bool GameSetup::SavePending() {
    const WalletLedger* ledger = WalletLedger::Instance();
    return (ledger && ledger->BalancesModified()) || Velmora::DataSaveLoad::IsSaving() ||
           Velmora::DataSaveLoad::IsLoading();
}

void GameSetup::FlushSaves(engine::Engine& engine, int maxFrames) {
    for (int i = 0; i < maxFrames && SavePending(); ++i) engine.Frame();
}

GameSetup::~GameSetup() {
    Velmora::DataSaveLoad::SetSavedGamesClient(nullptr);
}

std::string GameSetup::StartScene() const {
    if (!command_.scene.empty()) return command_.scene;
    // The bot plays, so it starts in a game; a person starts at the title.
    if (command_.autoplay) return "StackingGame";
    return engine::SceneManager::IsRegistered("TitleScene") ? "TitleScene" : "StackingGame";
}

platform::RendererOptions GameSetup::rendererOptions() const {
    platform::RendererOptions options;
    options.artDir = ContentArtDir();
    options.pictures = LoadArtCatalog(options.artDir);
    return options;
}
