/*
 * Passes URL, as set at the press, to the engine.
 */
#include "game/services/PrivacyPolicyButton.h"

#include "engine/core/Application.h"

void PrivacyPolicyButton::OpenPrivacyPolicy() { engine::Application::OpenURL(URL); }
