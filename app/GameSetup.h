#pragma once
#include <cstdint>
#include <string>

#include "app/CommandLine.h"
#include "content/GameContent.h"
#include "platform/gamesservices/FolderSavedGamesClient.h"
#include "platform/sdl/Renderer.h"

// What the window and the screenshot runs set up first: the save folders from the command line, the
// folder that stands in for cloud saved games, and the designer content with its scenes. Undone when it
// goes out of scope.
namespace engine {
class Engine;
}

class GameSetup {
public:
    explicit GameSetup(const CommandLine& command, Sound sound = Sound::On);
    ~GameSetup();
    GameSetup(const GameSetup&) = delete;
    GameSetup& operator=(const GameSetup&) = delete;

    const GameContent& content() const { return content_; }
    // --seed, or a fresh one.
    uint64_t seed() const { return seed_; }
    // The scene asked for with --scene, else the title scene once the game has one, else the stacking game.
    std::string StartScene() const;
    // The DejaVu fonts, and the art folder beside the designer data (content/art) with its picture table.
    platform::RendererOptions rendererOptions() const;

    // Whether the wallet still has a change or a save on its way to the disk.
    static bool SavePending();
    // Runs frames until the last save has reached the disk (or `maxFrames` have passed).
    static void FlushSaves(engine::Engine& engine, int maxFrames);

private:
    const CommandLine& command_;
    platform::FolderSavedGamesClient cloud_;
    GameContent content_;
    uint64_t seed_;
};
