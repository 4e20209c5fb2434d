/*
 * Each enable either settles the matter at once, when debug is set or the game is already rated,
 * or asks for the network time. Update collects that answer in a later frame and hands it to
 * Decide. Two PlayerPrefs entries carry the state between runs: the rated flag and the reminder
 * date.
 */
#include "game/services/RateMePopUp.h"

#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/services/StoredPreference.h"

using engine::PlayerPrefs;
using Velmora::LiveOps::ReceiveDateTime;

namespace {
constexpr const char* kLog = "RateMePopUp: ";
}

std::string RateMePopUp::ShortDate(engine::DateTime utc) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", utc.Year(), utc.Month(), utc.Day());
    return text;
}

void RateMePopUp::OnEnable() {
    // Drops a query left over from an earlier enable, so its answer cannot reach Decide after one
    // of the early returns below.
    time_.Forget();
    if (debug) {
        activationEvent.Invoke();
        return;
    }
    if (!PlayerPrefs::HasKey(appRatedKey)) {
        PlayerPrefs::SetInt(appRatedKey, 0);
    } else if (!StoredPreference::IsInt(appRatedKey)) {
        engine::Log::Warning(kLog + std::string("appRated holds '") +
                             StoredPreference::ForLog(StoredPreference::Text(appRatedKey)) +
                             "', not a number; taken as not rated");
    } else if (PlayerPrefs::GetInt(appRatedKey) > 0) {
        nonActivationEvent.Invoke();
        return;
    }
    time_.Ask();
}

void RateMePopUp::Update() {
    if (const std::optional<engine::DateTime> utcNow = time_.TakeAnswer()) Decide(*utcNow);
}

void RateMePopUp::Decide(engine::DateTime utcNow) {
    if (!PlayerPrefs::HasKey(nextRateMeReminderKey)) {
        PlayerPrefs::SetString(nextRateMeReminderKey, ShortDate(utcNow));
        return;
    }
    const std::string stored = StoredPreference::Text(nextRateMeReminderKey);
    // Only a ten-character text, the length ShortDate writes for a four-digit year, gets midnight
    // appended and is parsed. Anything else goes to the repair below.
    const std::optional<engine::DateTime> reminder =
        StoredPreference::IsText(nextRateMeReminderKey) && stored.size() == 10
            ? engine::DateTime::Parse(stored + "T00:00:00")
            : std::nullopt;
    if (!reminder) {
        // Has to come before SetString, which overwrites the stored text.
        StoredPreference::KeepAside(nextRateMeReminderKey, stored);
        engine::Log::Warning(kLog + std::string("nextRateMeReminder holds '") + StoredPreference::ForLog(stored) +
                             "', which is not a date; the wait starts again today");
        PlayerPrefs::SetString(nextRateMeReminderKey, ShortDate(utcNow));
        return;
    }
    // With the default of 3 days, a reminder of 2024-03-05 falls due at 2024-03-08 00:00. The
    // stored date is not moved here, so later enables prompt again until the player rates or
    // postpones.
    if (reminder->AddDays(daysPassedReminder) <= utcNow.ToLocalTime()) activationEvent.Invoke();
}

void RateMePopUp::AppRated() {
    PlayerPrefs::SetInt(appRatedKey, 1);
    engine::Application::OpenURL(androidStoreLink);
}

void RateMePopUp::AppUnrated() {
    PlayerPrefs::SetString(nextRateMeReminderKey, ShortDate(ReceiveDateTime::GetNetworkTime()));
}
