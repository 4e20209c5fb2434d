#pragma once
#include <memory>

namespace engine {
class AudioMixer;
class Button;
class Scene;
}  // namespace engine
struct GameContent;
class ShopItem;

// The game's mixer: a "Master" group with "Music" (music and ambience) and "Effects" under it, each with a
// volume parameter the settings' sliders move.
namespace SceneAudio {
inline constexpr const char* kMixerName = "GameMixer";
inline constexpr const char* kMasterVolume = "MasterVolume";
inline constexpr const char* kMusicVolume = "MusicVolume";
inline constexpr const char* kEffectsVolume = "EffectsVolume";
inline constexpr const char* kMusicGroup = "Music";
inline constexpr const char* kEffectsGroup = "Effects";

// Made on first use; the same one for the whole run.
std::shared_ptr<engine::AudioMixer> GameMixer();

// Starts making the game's sounds on another thread, once a run.
void PrepareSounds();
// The same for the title's music and ambience, which only a run that shows the title needs (the title
// scene makes them when it is built, if they were not started before).
void PrepareTitleSounds();
// The audio service (kept across scenes; the first scene's copy wins), the levels stored for the mixer and
// the scene's sounds. Nothing when the content is silent.
void AddSceneAudio(engine::Scene& s, const GameContent& content);
// A press of the button clicks through the scene's sounds, when it has any.
void WireButtonSound(engine::Button* button);
void WirePurchaseSound(ShopItem* item);
}  // namespace SceneAudio
