#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/TextLabel.h"
#include "platform/analytics/AnalyticsFile.h"

// The statistics screen: the player's games summed up from their own analytics files, with a note when
// "Keep play statistics" is off.
class PlayStatisticsView : public engine::Behaviour {
public:
    // Reads the files; the screen reads them once, as it opens.
    std::function<platform::AnalyticsFile::Contents()> read;
    engine::Ref<engine::TextLabel> gamesPlayed, bestHeight, averageHeight, partsPerGame, timePerGame;
    engine::Ref<engine::TextLabel> note;  // says why the figures are empty

    void Start() override;
};
