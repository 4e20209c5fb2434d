/*
 * Brings up what a run shares before its first scene and takes it down again. The save folders are
 * claimed first, since the games-services client may keep its sign-in there; the client, the
 * content and the ads follow. Game code reaches these through static hooks that are handed
 * pointers to this object's members, so the destructor has to clear them. A failed claim or an
 * unknown theme leaves a message, which callers find through ready() and print with RefuseStart().
 */
#include "app/GameSetup.h"

#include <cstdio>
#include <random>

#include "app/GamesServicesChoice.h"
#include "content/ArtCatalog.h"
#include "content/ContentPaths.h"
#include "content/RewardedVideoCard.h"
#include "content/WidgetLooks.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/ads/AdManager.h"
#include "game/economy/RewardedPowerUpAd.h"
#include "game/economy/WalletLedger.h"
#include "game/presentation/ThemeManager.h"
#include "game/quests/QuestRandom.h"
#include "content/GameSettings.h"
#include "content/LocalProfileChoice.h"
#include "game/rules/LeaderboardHook.h"
#include "game/services/DataSaveLoad.h"
#include "game/services/LeaderboardIDs.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/MobileNotifications.h"
#include "game/services/ReceiveDateTime.h"
#include "game/services/SocialIntegration.h"
#include "game/services/TOSMenu.h"
#include "platform/gamesservices/LocalGamesServicesClient.h"
#include "platform/gamesservices/LocalProfile.h"

namespace {
bool PersonPlays(const CommandLine& command) {
    return !command.autoplay && command.replayFile.empty() && command.scriptFile.empty();
}
}  // namespace

// The command line is kept by reference and StartScene reads it later, so it must outlive this
// object. Without --seed the ads get 0 while the run itself draws a random seed.
GameSetup::GameSetup(const CommandLine& command, Sound sound, LaunchTime launch)
    : folders_(SaveFolders::Claim(command, folderError_)),
      command_(command),
      desktop_(kAppName),
      notifications_([] { return Velmora::LiveOps::ReceiveDateTime::DeviceUtcNow(); }, &desktop_),
      ads_(AdSettings(command), command.seed.value_or(0)),
      seed_(command.seed.value_or(std::random_device{}())) {
    // The destructor still runs after this early return, so it has to cope with clients that were
    // never set.
    if (!folders_) return;
    services_ = ChooseGamesServices(command, Profile(command),
                                    [] { engine::SceneManager::LoadScene("Leaderboard"); });
    // The name chosen in the settings, or staying signed out after signing out there (local profiles only).
    auto* local = dynamic_cast<platform::LocalGamesServicesClient*>(services_.get());
    // The cast gives null for a server's client, which is left alone here. A name or --signed-out
    // on the command line wins over the remembered choice.
    if (local && PersonPlays(command) && !command.signInName && !command.signedOut)
        LocalProfileChoice::ApplyRemembered(*local);
    ConfigureNetworkTime(command, launch);
    Velmora::Quests::QuestRandom::Seed(seed_);
    Velmora::LeaderboardIDs::leaderboard_high_scores = GameSettings::LoadDefault().Text(
        "leaderboard id", Velmora::LeaderboardIDs::leaderboard_high_scores);
    Velmora::SocialIntegration::SetClient(services_.get());
    if (command.analytics == "file") {
        AnalyticsManager::SetClient(&analytics_);
        analyticsConnection_.emplace();
    }
    Velmora::Notifications::MobileNotifications::SetClient(&notifications_);
    // The board's id is read at each submission, not captured here.
    scoreListener_ = LeaderboardHook::SubmitScore.Add([](int64_t score) {
        Velmora::LeaderboardManager::SubmitScore(score, Velmora::LeaderboardIDs::leaderboard_high_scores);
    });
    content_ = RegisterGameContent(sound);
    // Names can be checked only now that the content has brought its themes. An unknown one does
    // not stop the setup, but its message makes ready() false.
    if (!command.theme.empty()) {
        if (content_.themes->Find(command.theme)) {
            ThemeManager::SetThemeOverride(command.theme);
        } else {
            themeError_ = "--theme: there is no theme named '" + command.theme + "' (themes:";
            for (const std::string& name : content_.themes->Names()) themeError_ += " " + name;
            themeError_ += ")";
        }
    }
    RewardedPowerUpAd::Seed(seed_);
    // In every run the videos are the game's own card, which counts down in the scene being played.
    ads_.SetVideoPlayer([](float seconds, std::function<void(bool)> done) {
        // Looked up when a video starts, because headless play builds a new engine for every game.
        // With no engine the caller gets its answer, false, at once.
        engine::Engine* engine = engine::Engine::CurrentOrNull();
        if (!engine) return done(false);
        ShowRewardedVideoCard(engine->activeScene(), seconds, std::move(done));
    });
    AdManager::SetSdk(&ads_);
    StartAdsWithoutTitle();
}

// The title's terms panel starts the ads on acceptance. A run that never shows the title (the bot, a scene
// asked for) starts them only for a player who accepted the current terms in an earlier launch.
void GameSetup::StartAdsWithoutTitle() const {
    const std::string start = StartScene();
    if (start == "TitleScene" || start == "AccountLoader" || !content_.terms) return;
    if (Velmora::Menus::TOSMenu::AcceptedAfter(Velmora::Menus::TOSMenu::ParseTermsDate(content_.terms->termsDate)))
        AdManager::Initialise();
}

platform::AdSdkSettings GameSetup::AdSettings(const CommandLine& command) {
    platform::AdSdkSettings settings;
    // Loaded here and not taken from a member, since the constructor calls this while its members
    // are still being built.
    const GameSettings file = GameSettings::LoadDefault();
    settings.Read(file.Object("ads"));
    std::string unused;  // checked when the command line was read
    if (!command.ads.empty()) settings.Parse(command.ads, unused);
    return settings;
}

// The two messages never compete: the theme is looked up only after the folders were claimed. A
// bad theme exits with 2, like other wrong options, and a failed claim with 1.
int GameSetup::RefuseStart() const {
    if (!themeError_.empty()) {
        std::fprintf(stderr, "crumbtower: %s\n", themeError_.c_str());
        return 2;
    }
    std::fprintf(stderr, "crumbtower: %s; --data-dir picks another folder\n", folderError_.c_str());
    return 1;
}

void GameSetup::SwitchOnModifiers(engine::Engine& engine, const std::vector<GameplayModifiers>& modifiers) {
    auto* registry = engine.keptScene().CreateObject("GameplayModifiers")->AddComponent<ModifiersManager>();
    for (GameplayModifiers m : modifiers) registry->SetModifier(m, true);
}

// A load under way counts as pending too. Without a ledger the answer rests on the save system
// alone.
bool GameSetup::SavePending() {
    const WalletLedger* ledger = WalletLedger::Instance();
    return (ledger && ledger->BalancesModified()) || Velmora::DataSaveLoad::IsSaving() ||
           Velmora::DataSaveLoad::IsLoading();
}

void GameSetup::FlushSaves(engine::Engine& engine, int maxFrames) {
    // The check comes before each frame, so nothing runs when nothing is pending. At 60 steps a
    // second, a limit of 600 frames allows ten seconds.
    for (int i = 0; i < maxFrames && SavePending(); ++i) engine.Frame();
}

// Members are destroyed after this body, so the static hooks let go of them here first.
GameSetup::~GameSetup() {
    ThemeManager::SetThemeOverride(std::nullopt);
    ThemeManager::ResetCurrentTheme();
    AdManager::SetSdk(nullptr);
    LeaderboardHook::SubmitScore.Remove(scoreListener_);
    // Reset by hand so that it goes while the client is still set; left to member destruction it
    // would go after.
    analyticsConnection_.reset();
    AnalyticsManager::SetClient(nullptr);
    Velmora::Notifications::MobileNotifications::SetClient(nullptr);
    Velmora::SocialIntegration::Reset();
}

// The order matters: --signed-out beats --sign-in, and --sign-in holds even for the bot. A plain
// --autoplay run gets no profile.
std::optional<std::string> GameSetup::Profile(const CommandLine& command) {
    if (command.signedOut) return std::nullopt;
    if (command.signInName) return command.signInName;
    if (!PersonPlays(command)) return std::nullopt;
    return platform::LocalProfile::DesktopUserName();
}

std::string GameSetup::StartScene() const {
    if (!command_.scene.empty()) return command_.scene;
    // The bot plays, so it starts in a game; a person signs in on the loading screen, then sees the title.
    if (command_.autoplay) return "StackingGame";
    // Depends on the scenes registered so far, so the answer holds once the constructor has
    // registered the content.
    if (engine::SceneManager::IsRegistered("AccountLoader")) return "AccountLoader";
    return engine::SceneManager::IsRegistered("TitleScene") ? "TitleScene" : "StackingGame";
}

platform::RendererOptions GameSetup::rendererOptions() const {
    platform::RendererOptions options;
    options.artDir = ContentArtDir();
    options.pictures = LoadArtCatalog(options.artDir);
    options.widgets = GameWidgetLooks();
    return options;
}
