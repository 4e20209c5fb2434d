#include "content/GameContent.h"

#include <memory>

#include "content/ContentPaths.h"
#include "content/StackingGameScene.h"

void RegisterGameContent() {
    auto tuning = std::make_shared<const StackingTuning>(StackingTuning::Load(ContentDataDir() / "stacking.json"));
    RegisterStackingGameScene(tuning);
}
