// A prefs.json of any bytes under the title's daily panel, terms panel and rating prompt: each decides,
// nothing faults, and what the daily panel stores afterwards is a day of the run and a moment that reads
// back.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "FuzzFolder.h"
#include "content/ContentPaths.h"
#include "content/DailyLoginPanel.h"
#include "content/DailyLoginRun.h"
#include "content/MenuBackdrop.h"
#include "content/RateMePrompt.h"
#include "content/TermsAndLinks.h"
#include "content/TermsPanel.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/economy/DailyLoginRewardManager.h"
#include "game/services/ReceiveDateTime.h"

using engine::PlayerPrefs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    // The wallet and the login run are static, so they load once from the game's own content and
    // serve every later input; only the prefs bytes vary.
    static std::optional<WalletData> wallet = WalletData::Load(ContentDataDir() / "wallet.json");
    static std::optional<DailyLoginRun> run = [] {
        std::string error;
        return DailyLoginRun::Load(ContentDataDir() / "daily.json", *wallet, error);
    }();
    if (!wallet || !run) abort();
    FuzzFolder::UseAsDataFolderWithPrefs(data, size);
    // A fixed noon makes the panel's decision depend on the input bytes alone, so a failing input
    // fails again when it is replayed.
    Velmora::LiveOps::ReceiveDateTime::SetDeviceClock(
        engine::DateTime(2026, 6, 15, 12, 0, 0, engine::DateTimeKind::Utc));

    TermsAndLinks links;
    links.termsDate = "2026-01-01T00:00:00";
    // The builder holds links by reference, which works because LoadSceneNow runs it while links
    // is still in scope.
    engine::SceneManager::Register("TitlePrefs", [&links](engine::Scene& s) {
        engine::Transform* canvas = AddMenuBackdrop(s);
        AddRateMePrompt(s, canvas, links);
        AddDailyLoginPanel(s, canvas, *run);
        AddTermsPanel(s, canvas, links);
    });
    engine::Engine engine;
    if (!engine.LoadSceneNow("TitlePrefs")) abort();
    engine::Ref<DailyLoginRewardManager> panel;
    for (engine::GameObject* o : engine.activeScene().AllObjects())
        if (auto* m = o->GetComponent<DailyLoginRewardManager>()) panel = m;
    // Deciding may take several frames, so it gets up to 600. A panel that is gone or still
    // deciding after that aborts.
    for (int i = 0; i < 600 && panel && panel->offer() == DailyLoginRewardManager::Offer::Deciding; ++i)
        engine.Frame();
    if (!panel || panel->offer() == DailyLoginRewardManager::Offer::Deciding) abort();
    if (panel->offer() == DailyLoginRewardManager::Offer::Offered) {
        // The default of -1 lies outside 1 to kRunDays, so a missing streak aborts just as a wrong
        // one does.
        const int streak = PlayerPrefs::GetInt(DailyLoginRewardManager::currentLoginStreakKey, -1);
        if (streak < 1 || streak > DailyLoginRewardManager::kRunDays) abort();
        if (!engine::DateTime::Parse(PlayerPrefs::GetString(DailyLoginRewardManager::lastDayOfBonusKey))) abort();
        // at() throws for an index without a button, so a bad TodayIndex also ends the run as a
        // failure.
        panel->dayButtons.at(static_cast<size_t>(panel->TodayIndex()))->onClick.Invoke();
    }
    engine.RunFrames(3);
    // The clock is static state, so the fixed time is lifted before the next input.
    Velmora::LiveOps::ReceiveDateTime::SetDeviceClock(std::nullopt);
    return 0;
}
