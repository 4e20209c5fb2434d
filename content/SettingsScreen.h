#pragma once
#include <functional>

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

// The settings, hidden until opened: sound (mute toggles, master, music and effects levels), play
// statistics and the profile (the name signed in with, sign out / sign in). Everything is stored in the
// preference store and holds at once; the stored mutes hold from the scene's start, opened or not. onClose
// runs when the player leaves.
engine::GameObject* AddSettingsScreen(engine::Scene& s, engine::Transform* canvas, std::function<void()> onClose);
