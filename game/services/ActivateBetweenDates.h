#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/storage/DateTime.h"
#include "game/services/RecurringTimeInterval.h"

namespace Velmora::LiveOps {

// Shows each listed object only while the launch date (local network time) lies in its window, and the
// default object exactly when none of them is shown. Evaluated on creation, and again on each
// UpdateObjectEnables, always against the date read when the behaviour was made.
class ActivateBetweenDates : public engine::Behaviour {
public:
    struct ObjectIntervals {
        engine::Ref<engine::GameObject> sceneObject;
        RecurringTimeInterval timeInterval;
    };

    std::vector<ObjectIntervals> enableObjects;
    engine::Ref<engine::GameObject> defaultObject;

    ActivateBetweenDates();

    void UpdateObjectEnables();
    engine::DateTime CurrentDate() const { return currentDate; }

protected:
    void Awake() override;

private:
    engine::DateTime currentDate;
};

}  // namespace Velmora::LiveOps
