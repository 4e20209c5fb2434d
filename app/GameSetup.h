#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/NetworkTimeSetup.h"
#include "app/SaveFolders.h"
#include "content/GameContent.h"
#include "engine/core/Events.h"
#include "game/services/AnalyticsManager.h"
#include "platform/ads/LocalAdSdk.h"
#include "platform/analytics/AnalyticsFile.h"
#include "platform/gamesservices/IGamesServicesClient.h"
#include "platform/notifications/DBusDesktopNotifier.h"
#include "platform/notifications/NotificationSchedule.h"
#include "platform/sdl/Renderer.h"

// What the window and the screenshot runs set up first: the save folders (claimed and locked, see
// SaveFolders), the local games-services client (sign-in, leaderboard, cloud saved games in the cloud
// folder), the notification schedule and the designer content with its scenes. Undone when it goes out of scope.
namespace engine {
class Engine;
}

class GameSetup {
public:
    // What the desktop names the game in its notifications.
    static constexpr const char* kAppName = "Crumbtower";

    explicit GameSetup(const CommandLine& command, Sound sound = Sound::On,
                       LaunchTime launch = LaunchTime::AskedBeside);
    ~GameSetup();
    GameSetup(const GameSetup&) = delete;
    GameSetup& operator=(const GameSetup&) = delete;

    // False when the save folders could not be claimed (nothing else is set up then) or --theme names no theme.
    bool ready() const { return folders_ != nullptr && themeError_.empty(); }
    // Says on stderr why the run cannot start; the exit status for it.
    int RefuseStart() const;

    const GameContent& content() const { return content_; }
    // The profile a run signs in with: --sign-in, else the desktop user's when a person plays; none with
    // --signed-out or for the bot, replays and scripts (they keep off the player's leaderboard).
    static std::optional<std::string> Profile(const CommandLine& command);
    // settings.json's "ads", then --ads over it.
    static platform::AdSdkSettings AdSettings(const CommandLine& command);
    platform::LocalAdSdk& ads() { return ads_; }
    // The ad SDK counts loading and video time on this engine's frames; once per engine.
    void AttachAds() const { ads_.Attach(); }

    // --seed, or a fresh one.
    uint64_t seed() const { return seed_; }
    // The scene asked for with --scene, else the title scene once the game has one, else the stacking game.
    std::string StartScene() const;
    // The DejaVu fonts, and the art folder beside the designer data (content/art) with its picture table.
    platform::RendererOptions rendererOptions() const;

    // The registry the game reads, kept like the title's, with the --modifiers switched on.
    static void SwitchOnModifiers(engine::Engine& engine, const std::vector<GameplayModifiers>& modifiers);
    // Whether the wallet still has a change or a save on its way to the disk.
    static bool SavePending();
    // Runs frames until the last save has reached the disk (or `maxFrames` have passed).
    static void FlushSaves(engine::Engine& engine, int maxFrames);

private:
    void StartAdsWithoutTitle() const;

    std::string folderError_;  // before the folders, which fill it in
    std::string themeError_;
    // Early, so it goes late: everything after it may still save while it is undone.
    std::unique_ptr<SaveFolders> folders_;
    const CommandLine& command_;
    // The local stand-in, or a crumbtower-server's client with --games-service.
    std::unique_ptr<platform::IGamesServicesClient> services_;
    platform::AnalyticsFile analytics_;
    platform::DBusDesktopNotifier desktop_;
    platform::NotificationSchedule notifications_;
    platform::LocalAdSdk ads_;
    std::optional<AnalyticsManager::Connection> analyticsConnection_;
    engine::ListenerId scoreListener_ = 0;
    GameContent content_;
    uint64_t seed_;
};
