#pragma once
#include <vector>

#include "platform/sdl/audio/MixVoices.h"

namespace platform {

// How far the audio thread's playhead may stray from the game's before the game's wins: more than the
// audio runs ahead (a device buffer or two) plus a frame, less than anyone hears as a restart.
inline constexpr double kResyncDriftSeconds = 0.1;

// Hands the audio thread the voices the game wants now (`wanted`, from SnapshotVoices) and keeps what it
// has already played (`playing`). A wanted voice the audio thread is playing (same source and clip, within
// the drift of the game's position) keeps the audio thread's position, end and gain ramp, so it runs on
// without a jump. Any other wanted voice takes the game's position, except one the game started this frame
// (no further in than `frameSeconds` of play), which starts at its first sample so no attack is cut.
// Voices the game no longer wants are dropped.
std::vector<MixVoice> ResyncVoices(const std::vector<MixVoice>& playing, std::vector<MixVoice> wanted,
                                   int outputRate, float frameSeconds);

}  // namespace platform
