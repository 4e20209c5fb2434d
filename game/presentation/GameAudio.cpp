/*
 * Subscribes to the static events of the game while enabled and answers each with a sound.
 * Landings and misses go through instancer and the rest through the AudioManager singleton; if
 * either is absent, its sounds are left out.
 */
#include "game/presentation/GameAudio.h"

#include "game/presentation/AudioInstancer.h"
#include "game/presentation/AudioManager.h"
#include "game/rules/CoinGrantHook.h"
#include "game/rules/GameTimer.h"
#include "game/rules/PowerupBase.h"
#include "game/stacking/SandwichStackPart.h"

namespace {
void PlayOver(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(clip);
}
}  // namespace

void GameAudio::OnEnable() {
    landListener = SandwichStackPart::AddOnLandStatic(
        [this](SandwichStackPart*) {
            if (instancer) instancer->sFXLanding();
        },
        this);
    timeLostListener = GameTimer::OnTimeLostStatic.Listen(
        [this](float) {
            if (instancer) instancer->sFXmiss();
        },
        this);
    timeGainListener = GameTimer::OnTimeGainStatic.Listen([this](float) { PlayOver(bonusClip); }, this);
    powerupListener = PowerupBase::OnPowerupUsed.Listen(
        [this](PowerupManager::PowerupTypes) {
            if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFXsPowerUps(powerupClip);
        },
        this);
    coinsListener = CoinGrantHook::AddCurency.Listen(
        [this](int coins) {
            // A grant of zero or less makes no sound.
            if (coins > 0) PlayOver(coinsClip);
        },
        this);
}

void GameAudio::OnDisable() {
    // This listener is a plain id and must be removed by hand, as its callback holds this. The
    // scoped ones are reset too, so that a disabled component stays silent.
    SandwichStackPart::RemoveOnLandStatic(landListener);
    timeLostListener.Reset();
    timeGainListener.Reset();
    powerupListener.Reset();
    coinsListener.Reset();
}

void GameAudio::PlayPurchase() {
    // A direct call can arrive while the component is disabled, when its listeners are already
    // gone, so the state is checked here.
    if (isActiveAndEnabled()) PlayOver(purchaseClip);
}
