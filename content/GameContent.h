#pragma once
#include <memory>

#include "engine/audio/AudioMixer.h"

#include "content/DailyLoginRun.h"
#include "content/PowerupTuning.h"
#include "content/QuestPool.h"
#include "content/ShopCatalogue.h"
#include "content/StackingExtras.h"
#include "content/StackingTuning.h"
#include "content/TermsAndLinks.h"
#include "content/ThemeCatalogue.h"
#include "game/economy/WalletData.h"

// The designer data the game runs on, read once at start.
struct GameContent {
    std::shared_ptr<const StackingTuning> tuning;
    // Absent when content/data/wallet.json cannot be read: the game then plays without coins rather than
    // saving an empty wallet over the player's.
    std::shared_ptr<const WalletData> wallet;
    // Absent when content/data/quests.json cannot be used or there is no wallet to pay into: the game then
    // runs no quests rather than dropping the player's stored ones.
    std::shared_ptr<const QuestPool> quests;
    std::shared_ptr<const ShopCatalogue> shop;
    std::shared_ptr<const PowerupTuning> powerups;
    // Ingredient packs (loaded into the wallet's pack assets), seasonal parts and wind.
    std::shared_ptr<const StackingExtras> extras;
    // The title's daily login run (content/data/daily.json); absent when it cannot be used or there is no
    // wallet to pay into, and the title then shows no daily panel.
    std::shared_ptr<const DailyLoginRun> daily;
    // The terms panel, the rating prompt and their links (settings.json); absent: the title shows neither.
    std::shared_ptr<const TermsAndLinks> terms;
    // Always holds the default theme, if only a plain sky standing in for it.
    std::shared_ptr<const ThemeCatalogue> themes;
    // Headless runs leave the scenes silent: no sound would be heard, and making the clips costs more than
    // simulating a short game.
    bool withSound = true;
    // The levels every scene's sounds play through; the sound back end reads it.
    std::shared_ptr<engine::AudioMixer> mixer;
};

// Reads the designer data under the content folder and registers every scene of the game.
enum class Sound { Off, On };
GameContent RegisterGameContent(Sound sound = Sound::On);
