/*
 * Loads the title scene without a window, runs frames until the daily login panel has decided,
 * claims today's reward if it is offered and prints the result as one JSON line. The order
 * matters: the claim comes before the flush of saves, and streak and balances are read last so
 * that they include it.
 */
#include "app/DailyClaimRunner.h"

#include <ostream>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/storage/Json.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/economy/DailyLoginRewardManager.h"

namespace {
constexpr float kFrameStep = 1.f / 60.f;
// The panel decides once the network time has answered, which its query budget bounds.
constexpr int kMaxDecideFrames = 60 * 10;
// At kFrameStep a frame, 600 frames are 10 seconds of game time.
constexpr int kMaxSaveFrames = 60 * 10;

DailyLoginRewardManager* FindPanel(engine::Engine& engine) {
    for (engine::GameObject* o : engine.activeScene().AllObjects())
        if (auto* manager = o->GetComponent<DailyLoginRewardManager>()) return manager;
    return nullptr;
}

const char* OfferName(DailyLoginRewardManager::Offer offer) {
    switch (offer) {
        case DailyLoginRewardManager::Offer::Offered: return "offered";
        case DailyLoginRewardManager::Offer::NotToday: return "notToday";
        // A panel still deciding when the wait runs out is reported as "none", like a missing
        // panel.
        case DailyLoginRewardManager::Offer::Deciding: break;
    }
    return "none";
}
}  // namespace

int RunDailyClaim(const CommandLine& command, std::ostream& out) {
    engine::Log::SetQuiet(true);
    // Declared before the engine, so it is destroyed after it.
    const GameSetup setup(command, Sound::Off, LaunchTime::DecidedFirst);
    if (!setup.ready()) return setup.RefuseStart();
    engine::Engine engine(std::make_unique<engine::SteppedClock>(kFrameStep));
    if (!engine.LoadSceneNow("TitleScene")) return 2;

    engine::Ref<DailyLoginRewardManager> panel = FindPanel(engine);
    for (int i = 0; i < kMaxDecideFrames && panel && panel->offer() == DailyLoginRewardManager::Offer::Deciding; ++i)
        engine.Frame();

    engine::Json line;
    line["daily"] = panel ? OfferName(panel->offer()) : "none";
    engine::Json paid = engine::Json::array();
    if (panel && panel->offer() == DailyLoginRewardManager::Offer::Offered) {
        const int today = panel->TodayIndex();
        // TodayIndex counts from 0 and indexes both day lists; the printed day counts from 1, so
        // index 0 is day 1.
        line["day"] = today + 1;
        // What a tap on today's button does, without aiming past the terms panel that may cover it.
        if (engine::Button* button = panel->dayButtons.at(static_cast<size_t>(today)).get()) button->onClick.Invoke();
        // Asked of the panel after the click, so a click that claimed nothing prints false and
        // leaves paid empty.
        line["claimed"] = panel->TodayClaimed();
        if (panel->TodayClaimed())
            for (const DailyRewardObject& reward : panel->dayBonuses.at(static_cast<size_t>(today))->rewards)
                paid.push_back({{"reward", reward.rewardType ? reward.rewardType->name : ""}, {"amount", reward.amount}});
    }
    line["paid"] = paid;
    engine.Frame();
    GameSetup::FlushSaves(engine, kMaxSaveFrames);
    line["currentLoginStreak"] = engine::PlayerPrefs::GetInt(DailyLoginRewardManager::currentLoginStreakKey);
    engine::Json balances = engine::Json::object();
    // Without a wallet, balances is still printed, as an empty object.
    if (setup.content().wallet)
        for (const auto& currency : setup.content().wallet->currencies) balances[currency->name] = currency->count;
    line["balances"] = balances;
    out << line.dump() << std::endl;
    return 0;
}
