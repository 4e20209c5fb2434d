#include "app/GameSetup.h"

#include <cstdio>
#include <random>

#include "app/NetworkTimeSetup.h"
#include "content/ArtCatalog.h"
#include "content/ContentPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/economy/WalletLedger.h"
#include "game/quests/QuestRandom.h"
#include "game/services/DataSaveLoad.h"

GameSetup::GameSetup(const CommandLine& command, Sound sound)
    : folders_(SaveFolders::Claim(command, folderError_)),
      command_(command),
      seed_(command.seed.value_or(std::random_device{}())) {
    if (!folders_) return;
    ConfigureNetworkTime(command);
    Velmora::Quests::QuestRandom::Seed(seed_);
    Velmora::DataSaveLoad::SetSavedGamesClient(&cloud_);
    content_ = RegisterGameContent(sound);
}

int GameSetup::RefuseStart() const {
    std::fprintf(stderr, "crumbtower: %s; --data-dir picks another folder\n", folderError_.c_str());
    return 1;
}

void GameSetup::SwitchOnModifiers(engine::Engine& engine, const std::vector<GameplayModifiers>& modifiers) {
    auto* registry = engine.keptScene().CreateObject("GameplayModifiers")->AddComponent<ModifiersManager>();
    for (GameplayModifiers m : modifiers) registry->SetModifier(m, true);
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
