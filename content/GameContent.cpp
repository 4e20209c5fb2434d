/*
 * Loads the designer data once at start and registers the scenes that use it. The wallet is the
 * hinge: quests and the daily run are read only if it loaded, because their rewards name its
 * currencies. The results are shared pointers to const data, so the scenes that receive the
 * content share one copy of it.
 */
#include "content/GameContent.h"

#include "content/AccountLoaderScene.h"
#include "content/ContentPaths.h"
#include "content/GameSettings.h"
#include "content/HalloweenStackingGameScene.h"
#include "content/LeaderboardScreen.h"
#include "content/SceneAudio.h"
#include "content/StatisticsScreen.h"
#include "engine/core/Log.h"
#include "content/StackingGameScene.h"
#include "content/TitleScene.h"

GameContent RegisterGameContent(Sound sound) {
    GameContent content;
    content.withSound = sound == Sound::On;
    content.mixer = SceneAudio::GameMixer();
    if (content.withSound) SceneAudio::PrepareSounds();
    content.tuning = std::make_shared<const StackingTuning>(StackingTuning::Load(ContentDataDir() / "stacking.json"));
    content.shop = std::make_shared<const ShopCatalogue>(ShopCatalogue::Load(ContentDataDir() / "shop.json"));
    content.powerups = std::make_shared<const PowerupTuning>(PowerupTuning::Load(ContentDataDir() / "powerups.json"));
    content.themes = std::make_shared<const ThemeCatalogue>(ThemeCatalogue::Load(ContentDataDir(), ContentArtDir()));
    // The shop names themes that the catalogue has to supply, so the names on sale are gathered
    // for the catalogue to check.
    std::vector<std::string> themesSold;
    for (const ShopEntryDesign& entry : content.shop->entries)
        if (entry.kind == ShopEntryDesign::Kind::Theme) themesSold.push_back(entry.theme);
    content.themes->ReportMissing(themesSold);
    if (auto wallet = WalletData::Load(ContentDataDir() / "wallet.json"))
        content.wallet = std::make_shared<const WalletData>(std::move(*wallet));
    // Runs without a wallet too; the pointer passed is then null.
    content.extras = std::make_shared<const StackingExtras>(
        StackingExtras::Load(ContentDataDir(), ContentArtDir(), content.wallet.get()));
    // A refused quest file is logged and leaves the pointer null, and loading goes on. The daily
    // run below follows the same pattern.
    if (content.wallet) {
        std::string error;
        if (auto quests = QuestPool::Load(ContentDataDir() / "quests.json", *content.wallet, error))
            content.quests = std::make_shared<const QuestPool>(std::move(*quests));
        else
            engine::Log::Error("Quests: " + error + "; no quests this run");
    }
    if (content.wallet) {
        std::string error;
        if (auto daily = DailyLoginRun::Load(ContentDataDir() / "daily.json", *content.wallet, error))
            content.daily = std::make_shared<const DailyLoginRun>(std::move(*daily));
        else
            engine::Log::Error("Daily login: " + error + "; no daily rewards this run");
    }
    content.terms = std::make_shared<const TermsAndLinks>(TermsAndLinks::FromSettings(GameSettings::LoadDefault()));
    content.terms->AllowLinks();
    // Registration has to follow the loading: the Halloween builder below captures a copy of the
    // content, so a field filled in later would be missing from it.
    RegisterStackingGameScene(content);
    RegisterHalloweenStackingGameScene([content](engine::Scene& s) { BuildStackingGameScene(s, content, "Halloween"); });
    RegisterTitleScene(content);
    RegisterAccountLoaderScene();
    RegisterLeaderboardScene();
    RegisterStatisticsScene();
    return content;
}
