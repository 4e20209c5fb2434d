#include "content/GameContent.h"

#include "content/ContentPaths.h"
#include "content/StackingGameScene.h"

GameContent RegisterGameContent() {
    GameContent content;
    content.tuning = std::make_shared<const StackingTuning>(StackingTuning::Load(ContentDataDir() / "stacking.json"));
    if (auto wallet = WalletData::Load(ContentDataDir() / "wallet.json"))
        content.wallet = std::make_shared<const WalletData>(std::move(*wallet));
    RegisterStackingGameScene(content);
    return content;
}
