#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"
#include "engine/storage/DateTime.h"
#include "game/ads/RewardedAdButton.h"
#include "game/economy/DailyLoginDayBonus.h"
#include "game/services/PendingNetworkTime.h"

namespace engine {
class Button;
class Image;
class TextLabel;
class Toggle;
class ToggleGroup;
}  // namespace engine

// The daily login panel. When enabled it asks the network time and, if the player comes back on the next
// calendar day, books the day and offers its reward: one button per day of the 28-day run, the days before
// marked claimed, today's claimable, the later ones locked, with a countdown to the theme of the last day.
//
// A missed day starts the run again at day 1, and so does the day after the run is complete; the panel
// says so. Stored entries it cannot use (a streak out of range or of the wrong type, a booked day that does
// not read back as a date or lies days ahead) start a fresh run with a warning naming what was found, which
// is also kept under "<key>.unreadable".
class DailyLoginRewardManager : public engine::Behaviour {
public:
    static constexpr const char* currentLoginStreakKey = "currentLoginStreak";
    static constexpr const char* lastDayOfBonusKey = "lastDayOfBonus";
    static constexpr int kRunDays = 28;
    static constexpr int kDaysPerWeek = 7;
    // A booked day further ahead than this is no clock that went back a little but a value to distrust.
    static constexpr int kFutureDaysTrusted = 2;

    enum class Offer { Deciding, Offered, NotToday };

    std::vector<std::shared_ptr<DailyLoginDayBonus>> dayBonuses;
    std::vector<engine::Ref<engine::Button>> dayButtons;
    std::vector<engine::Ref<engine::Toggle>> weekButtons;
    engine::Ref<engine::ToggleGroup> weekToggleGroup;
    engine::Ref<engine::TextLabel> rewardTextHeading;
    std::string initialStreakGreeting = "Welcome to Crumbtower!";
    std::string streakGreeting = "Welcome Back! This is day";
    engine::Ref<engine::TextLabel> finalRewardText;
    std::string finalRewardText_1 = "You are";
    std::string finalRewardText_2 = "days away from the";
    std::string finalRewardText_finalDay = "Thank you! login for another 30 days for another theme!";
    // The countdown's last words when no theme is left to grant.
    std::string finalRewardFallback = "final reward";
    engine::Ref<engine::Image> finalRewardImage;
    engine::Template claimedImage;
    engine::Template claimImage;
    // Watching its video to the end doubles today's reward; it goes once the reward is doubled.
    engine::Ref<Velmora::Ads::RewardedAdButton> DoubleDailyButton;
    // Why today is day 1 again, when it is; empty otherwise.
    engine::Ref<engine::TextLabel> runNoticeText;
    std::string missedDayNotice = "You missed a day, so the run starts again at day 1.";
    std::string newRunNotice = "You finished the run! A new one starts today.";
    engine::DesignerEvent<> dropDownEvents;
    engine::DesignerEvent<> rewardGivenEvents;

    void AllowUserReward();
    void UpdateButtons(int streak);
    void SetRewardDisplays(int streak);
    // Watching the video doubles today's reward, once; after the claim it pays the second share at once.
    void DoubleReward(int streak);
    void DebugUserReward();
    engine::Task DelayedToggleSetup(int roundedWeek);

    Offer offer() const { return offer_; }
    // The offered day's index (day 1 is 0); -1 before an offer.
    int TodayIndex() const { return today_; }
    bool TodayClaimed() const { return claimed_; }
    bool TodayDoubled() const { return doubled_; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Decide(engine::DateTime utcNow);
    void Book(engine::DateTime utcNow);
    // The stored streak within 0..kRunDays-1: the days of this run booked before today.
    int StoredStreak();
    void StartRunAgain(const std::string& why, const std::string& notice);
    void ClaimToday();
    void MarkClaimed(int index);
    DailyLoginDayBonus* Bonus(int index) const;
    engine::Button* DayButton(int index) const;

    Velmora::LiveOps::PendingNetworkTime time_;
    engine::DateTime bookedAt_;
    Offer offer_ = Offer::Deciding;
    int today_ = -1;
    bool claimed_ = false;
    bool doubled_ = false;
    std::vector<engine::Ref<engine::GameObject>> markers_;  // by button index
    engine::ScopedListener claimListener_;
    // Only this panel's own listener leaves the video's reward event when the buttons are laid out again.
    engine::ScopedListener doubleListener_;
};
