/*
 * Decides, when the time answer arrives, whether the player gets a daily reward, and sets up the
 * panel for it. Decide compares the booked day with today: the following day continues the run, a
 * gap or an unreadable value restarts it, and the same day hides the panel. AllowUserReward then
 * draws the buttons and books the day before anything is claimed. Claim and doubling may come in
 * either order; today_, claimed_ and doubled_ make each pay once.
 */
#include "game/economy/DailyLoginRewardManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/services/StoredPreference.h"

using engine::PlayerPrefs;

namespace {
constexpr const char* kLog = "DailyLoginRewardManager: ";
// Bonuses are indexed from 0, so the last day of the run is one below its length.
constexpr int kFinalBonus = DailyLoginRewardManager::kRunDays - 1;
}  // namespace

void DailyLoginRewardManager::OnEnable() {
    // A slow time server must not hold up the frame: the answer is picked up in a later one.
    offer_ = Offer::Deciding;
    time_.Ask();
}

void DailyLoginRewardManager::Update() {
    if (const std::optional<engine::DateTime> utcNow = time_.TakeAnswer()) Decide(*utcNow);
}

void DailyLoginRewardManager::Decide(engine::DateTime utcNow) {
    // Kept so that AllowUserReward books the same moment this decision was based on.
    bookedAt_ = utcNow;
    // No booking yet, so there is no gap to check; StoredStreak reads a missing count as 0.
    if (!PlayerPrefs::HasKey(lastDayOfBonusKey)) {
        AllowUserReward();
        return;
    }
    const std::string stored = StoredPreference::Text(lastDayOfBonusKey);
    const std::optional<engine::DateTime> last =
        StoredPreference::IsText(lastDayOfBonusKey) ? engine::DateTime::Parse(stored) : std::nullopt;
    if (!last) {
        // Set aside first, because AllowUserReward writes a new booking over this key.
        StoredPreference::KeepAside(lastDayOfBonusKey, stored);
        StartRunAgain(std::string(lastDayOfBonusKey) + " holds '" + StoredPreference::ForLog(stored) +
                          "', which is not a date and time; a fresh run starts at day 1",
                      "");
        AllowUserReward();
        return;
    }
    // Both days in the player's own calendar: a UTC date would move the day boundary away from midnight.
    const engine::DateTime lastDay = last->ToLocalTime().Date();
    // Bookings at 23:50 and 00:10 local time are twenty minutes apart, yet fall on two days and
    // continue the run.
    const engine::DateTime today = utcNow.ToLocalTime().Date();
    // The stored day can lie ahead of today after a clock or time zone change. Up to
    // kFutureDaysTrusted days ahead it counts as already booked; further ahead it would shut the
    // player out until that date, so the run restarts instead.
    if (lastDay >= today) {
        if (lastDay <= today.AddDays(kFutureDaysTrusted)) {
            offer_ = Offer::NotToday;
            gameObject()->SetActive(false);
            return;
        }
        StoredPreference::KeepAside(lastDayOfBonusKey, stored);
        StartRunAgain(std::string(lastDayOfBonusKey) + " '" + StoredPreference::ForLog(stored) +
                          "' lies days ahead of today; a fresh run starts at day 1",
                      "");
    } else if (lastDay.AddDays(1) != today) {
        // Booked on the 10th and opened on the 11th, the run goes on; opened on the 12th, it comes
        // here.
        StartRunAgain("the last day was booked on " + lastDay.ToString().substr(0, 10) +
                          ", more than a day ago; the run starts again at day 1",
                      missedDayNotice);
    }
    AllowUserReward();
}

void DailyLoginRewardManager::StartRunAgain(const std::string& why, const std::string& notice) {
    engine::Log::Warning(kLog + why);
    // The callers go on to AllowUserReward, which reads this 0, offers day 1 and stores 1.
    PlayerPrefs::SetInt(currentLoginStreakKey, 0);
    if (runNoticeText) runNoticeText->text = notice;
}

// Returns the number of days already booked in this run, from 0 to kRunDays - 1, which is also the
// index of today's bonus. A value it cannot use is set aside, logged and read as 0.
int DailyLoginRewardManager::StoredStreak() {
    if (!PlayerPrefs::HasKey(currentLoginStreakKey)) return 0;
    if (!StoredPreference::IsInt(currentLoginStreakKey)) {
        const std::string found = StoredPreference::Text(currentLoginStreakKey);
        StoredPreference::KeepAside(currentLoginStreakKey, found);
        engine::Log::Warning(kLog + std::string(currentLoginStreakKey) + " holds '" + StoredPreference::ForLog(found) +
                             "', not a whole number; a fresh run starts at day 1");
        return 0;
    }
    const int streak = PlayerPrefs::GetInt(currentLoginStreakKey);
    if (streak < 0 || streak > kRunDays) {
        StoredPreference::KeepAside(currentLoginStreakKey, std::to_string(streak));
        engine::Log::Warning(kLog + std::string(currentLoginStreakKey) + " is " + std::to_string(streak) +
                             ", outside the run of " + std::to_string(kRunDays) +
                             " days; a fresh run starts at day 1");
        return 0;
    }
    // A full count is valid, since it is what the last day stores; the offer after it opens a new
    // run.
    if (streak == kRunDays) {
        engine::Log::Info(kLog + std::string("the run is complete; a new one starts at day 1"));
        if (runNoticeText) runNoticeText->text = newRunNotice;
        return 0;
    }
    return streak;
}

void DailyLoginRewardManager::AllowUserReward() {
    const int s = StoredStreak();
    today_ = s;
    claimed_ = doubled_ = false;
    offer_ = Offer::Offered;
    UpdateButtons(s);
    SetRewardDisplays(s);
    dropDownEvents.Invoke();
    // Booked when offered, not when claimed: a player who leaves without claiming has still used
    // the day. The first day has s = 0 and stores 1, so the next day reads 1 and offers the second
    // bonus.
    PlayerPrefs::SetInt(currentLoginStreakKey, s + 1);
    // The round-trip text, so the test on the next enable reads the same moment back.
    PlayerPrefs::SetString(lastDayOfBonusKey, bookedAt_.ToUniversalTime().ToString());
}

// Null for an index outside the list as well as for an empty slot, so callers need a single test.
DailyLoginDayBonus* DailyLoginRewardManager::Bonus(int index) const {
    if (index < 0 || index >= static_cast<int>(dayBonuses.size())) return nullptr;
    return dayBonuses[static_cast<size_t>(index)].get();
}

engine::Button* DailyLoginRewardManager::DayButton(int index) const {
    if (index < 0 || index >= static_cast<int>(dayButtons.size())) return nullptr;
    return dayButtons[static_cast<size_t>(index)].get();
}

void DailyLoginRewardManager::UpdateButtons(int streak) {
    // Markers and the claim of an earlier call go, so calling again shows one marker per button.
    for (auto& marker : markers_)
        if (marker) engine::Destroy(marker.get());
    // One slot per day button: MarkClaimed checks its index against dayButtons alone and relies on
    // this size.
    markers_.assign(dayButtons.size(), {});
    // Dropped even if no button takes the claim below, or the listener of an earlier call would
    // live on.
    claimListener_.Reset();
    if (DoubleDailyButton)
        doubleListener_ = DoubleDailyButton->onRewardEvent.Listen([this, streak] { DoubleReward(streak); }, this);

    const int count = static_cast<int>(std::min(dayButtons.size(), dayBonuses.size()));
    for (int i = 0; i < count; ++i) {
        engine::Button* button = DayButton(i);
        DailyLoginDayBonus* bonus = Bonus(i);
        if (!button || !bonus) continue;
        if (auto* icon = button->gameObject()->GetComponent<engine::Image>()) icon->picture = bonus->bonusIcon;
        if (auto* label = button->gameObject()->GetComponentInChildren<engine::TextLabel>(true)) {
            // The label shows the first reward only; an amount of 0 leaves the "x " without a
            // number.
            const int amount = bonus->rewards.empty() ? 0 : bonus->rewards.front().amount;
            label->text = "x " + (amount == 0 ? std::string() : std::to_string(amount));
        }
        // With a streak of 2, buttons 0 and 1 are marked claimed, button 2 can be tapped and the
        // later ones are locked.
        if (i < streak) {
            MarkClaimed(i);
        } else if (i == streak) {
            if (claimImage)
                markers_[static_cast<size_t>(i)] = engine::Instantiate(claimImage, {}, 0, button->transform());
            button->interactable = true;
            claimListener_ = button->onClick.Listen([this] { ClaimToday(); }, this);
        } else {
            button->interactable = false;
        }
    }
    // Integer division gives the week's index: with seven days to a week, streak 6 opens week 0
    // and streak 7 week 1.
    StartCoroutine(DelayedToggleSetup(streak / kDaysPerWeek));
}

void DailyLoginRewardManager::MarkClaimed(int index) {
    engine::Button* button = DayButton(index);
    if (!button) return;
    auto& marker = markers_[static_cast<size_t>(index)];
    // Today's slot still holds the claim marker, which must go before the claimed one takes its
    // place.
    if (marker) engine::Destroy(marker.get());
    marker = claimedImage ? engine::Instantiate(claimedImage, {}, 0, button->transform()) : nullptr;
    button->interactable = false;
}

void DailyLoginRewardManager::ClaimToday() {
    // One claim a day, whatever the designer wired to the button: a second tap pays nothing.
    if (claimed_ || today_ < 0) return;
    DailyLoginDayBonus* bonus = Bonus(today_);
    if (!bonus) return;
    // Set before the payout, so a further claim raised by one of its listeners finds the day
    // taken.
    claimed_ = true;
    bonus->PayoutRewards();
    // The video came before the claim, so its share is paid here; in the other order DoubleReward
    // pays it.
    if (doubled_) bonus->PayoutRewards();
    rewardGivenEvents.Invoke();
    MarkClaimed(today_);
    // After the last day the countdown gives way to the thanks for the run.
    if (today_ == kFinalBonus) SetRewardDisplays(kRunDays);
}

void DailyLoginRewardManager::SetRewardDisplays(int streak) {
    if (rewardTextHeading) {
        rewardTextHeading->text = streak <= 0 ? "<u><b>" + initialStreakGreeting + "</u></b>"
                                              : "<u><b>" + streakGreeting + " " + std::to_string(streak) +
                                                    "</u></b>";
    }
    // Reached with the full count kRunDays after the last claim. The picture is hidden through its
    // alpha, which a later call with a smaller streak restores.
    if (streak > kFinalBonus) {
        if (finalRewardText) finalRewardText->text = finalRewardText_finalDay;
        if (finalRewardImage) finalRewardImage->color.a = 0;
        return;
    }
    DailyLoginDayBonus* finalBonus = Bonus(kFinalBonus);
    if (!finalBonus) {
        engine::Log::Error(kLog + std::string("the run has no bonus for day ") + std::to_string(kRunDays) +
                           "; the countdown stays empty");
        return;
    }
    std::string theme = finalBonus->ThemeDescription();
    if (theme.empty()) theme = finalRewardFallback;
    // The days left include today: the whole run at streak 0, and 1 on the last day.
    if (finalRewardText)
        finalRewardText->text = finalRewardText_1 + " " + std::to_string(kRunDays - streak) + " " +
                                finalRewardText_2 + " " + theme;
    if (finalRewardImage) {
        finalRewardImage->picture = finalBonus->ThemeIcon();
        if (finalRewardImage->color.a != 1) finalRewardImage->color.a = 1;
    }
}

void DailyLoginRewardManager::DoubleReward(int streak) {
    // Each offer doubles once, and only for the day its listener was set up for: one made for
    // streak 0 by DebugUserReward is ignored on later days.
    if (streak != today_ || doubled_ || offer_ != Offer::Offered) return;
    doubled_ = true;
    engine::Log::Info(kLog + std::string("today's reward is doubled"));
    if (DoubleDailyButton) DoubleDailyButton->gameObject()->SetActive(false);
    // Watched after the claim: the second share is paid now rather than never.
    if (claimed_)
        if (DailyLoginDayBonus* bonus = Bonus(today_)) bonus->PayoutRewards();
}

// Redraws the panel as on day 1 but leaves the stored keys and today_ alone, so a claim still pays
// the bonus of the real day.
void DailyLoginRewardManager::DebugUserReward() {
    UpdateButtons(0);
    SetRewardDisplays(0);
    dropDownEvents.Invoke();
}

engine::Task DailyLoginRewardManager::DelayedToggleSetup(int roundedWeek) {
    co_await engine::WaitForFixedUpdate{};
    if (!weekToggleGroup) co_return;
    // All toggles join the group before one is switched on, so the group knows them when it is
    // notified.
    for (auto& toggle : weekButtons)
        if (toggle) weekToggleGroup->RegisterToggle(*toggle);
    // Happens when the run has more weeks than there are toggles; the selection then stays as it
    // was. The log line counts weeks from 1.
    if (roundedWeek < 0 || roundedWeek >= static_cast<int>(weekButtons.size())) {
        engine::Log::Warning(kLog + std::string("no week toggle for week ") + std::to_string(roundedWeek + 1));
        co_return;
    }
    engine::Toggle* week = weekButtons[static_cast<size_t>(roundedWeek)].get();
    if (!week) co_return;
    week->Select();
    week->SetIsOn(true);
    engine::Log::Info(week->gameObject()->name);
    weekToggleGroup->NotifyToggleOn(*week);
}
