#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/storage/DateTime.h"
#include "game/services/PendingNetworkTime.h"

// Decides, each time it is enabled, whether the prompt asking the player to rate the game comes up: never
// on the first visit, then daysPassedReminder days after the reminder date, until the player rates (never
// again) or postpones (the wait starts over). The network time is asked off the main thread.
class RateMePopUp : public engine::Behaviour {
public:
    static constexpr const char* appRatedKey = "appRated";
    static constexpr const char* nextRateMeReminderKey = "nextRateMeReminder";

    int32_t daysPassedReminder = 3;
    std::string androidStoreLink;
    std::string iosStoreLink;
    engine::DesignerEvent<> activationEvent;
    engine::DesignerEvent<> nonActivationEvent;
    bool debug = false;

    void AppRated();
    void AppUnrated();

    // The reminder text: the UTC day as "yyyy-mm-dd".
    static std::string ShortDate(engine::DateTime utc);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Decide(engine::DateTime utcNow);

    Velmora::LiveOps::PendingNetworkTime time_;
};
